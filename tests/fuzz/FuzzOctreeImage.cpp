// An octree image from arbitrary bytes: the load either refuses it or takes it, and then casts
// through it stay inside the image and end.
#include "Object/Octree/GfSurfaceOctree.h"
#include "base/MfError.h"

#include <cstring>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 0xFFFFFFFFu)
        return 0;
    // The image gets a block of its own so reads past its end are caught.
    std::shared_ptr<MtUInt8> image(new MtUInt8[size ? size : 1], std::default_delete<MtUInt8[]>());
    if (size)
        std::memcpy(image.get(), data, size);
    try {
        const McPoint3d offset(1.5f, -2.0f, 0.25f);
        GcSurfaceOctree tree(image, MtULong(size), &offset);
        const GcOctNodeView root = tree.Node(tree.mRoot);
        const McPoint3d centre = (root.Min() + root.Max()) * 0.5f;
        const McPoint3d ends[] = {root.Min(), root.Max(), centre + McPoint3d(40, -3, 1),
                                  centre + McPoint3d(0, -50, 0),
                                  McPoint3d(root.Min().mX, root.Max().mY, centre.mZ)};
        for (const McPoint3d& end : ends) {
            McPoint3d hit;
            tree.CastRay(centre, end, &hit);
            tree.CastRay(end, centre, &hit);
        }
    } catch (const McCatchMessage& error) {
        if (error.mError != kFileBad)
            std::abort();
    }
    return 0;
}
