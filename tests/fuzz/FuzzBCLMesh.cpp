// A ".bcl" collision mesh from arbitrary bytes: the reader refuses it or reads only inside it,
// and an octree built from what it read answers casts.
#include "Object/Octree/GfBCLMesh.h"
#include "Object/Octree/GfSurfaceOctree.h"
#include "base/MfError.h"

#include <cstdlib>
#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // A block of its own, so a read past its end is caught.
    const std::unique_ptr<MtUInt8[]> bytes(new MtUInt8[size ? size : 1]);
    if (size)
        std::memcpy(bytes.get(), data, size);
    try {
        const GcBCLMesh mesh(bytes.get(), MtULong(size));
        auto* list = new GcPolyList;
        McPoint3d min(-50, -50, -50), max(50, 50, 50);
        for (MtULong t = 0; t < mesh.TriangleCount(); ++t)
            list->Insert(GcPoly(mesh.Corner(t, 0), mesh.Corner(t, 1), mesh.Corner(t, 2), mesh.Material(t)));
        GcSurfaceOctree tree(list, min, max);
        McPoint3d hit;
        tree.CastRay(McPoint3d(1, 40, 1), McPoint3d(1, -40, 1), &hit);
    } catch (const McCatchMessage& error) {
        if (error.mError != kFileBad)
            std::abort();
    }
    return 0;
}
