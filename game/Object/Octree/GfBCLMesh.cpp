/*
 * Validates a collision mesh once, in the constructor, and afterwards decodes vertices, corners
 * and materials straight from the caller's bytes. The accessors check no ranges themselves, so the
 * caller must keep t, c and index within the counts.
 */
#include "Object/Octree/GfBCLMesh.h"

#include "base/MfError.h"
#include "foundation/MfLittleEndian.h"

namespace {
constexpr MtULong kVertexSize = 12;
constexpr MtULong kTriangleSize = 8;
} // namespace

GcBCLMesh::GcBCLMesh(const void* bytes, MtULong size) : mBytes(static_cast<const MtUInt8*>(bytes))
{
    if (size < 4)
        MrThrow(kFileBad);
    mVertexCount = MrLoadLE16(mBytes);
    // One vertex puts the triangle count at 4 + 12 = 16, so size must be at least 18.
    const MtUInt64 countAt = 4 + MtUInt64(kVertexSize) * mVertexCount;
    if (countAt + 2 > size)
        MrThrow(kFileBad);
    mTriangleCount = MrLoadLE16(mBytes + countAt);
    mTriangles = MtULong(countAt + 2);
    if (mTriangles + MtUInt64(kTriangleSize) * mTriangleCount > size)
        MrThrow(kFileBad);
    for (MtULong t = 0; t < mTriangleCount; ++t)
        for (int c = 0; c < 3; ++c) {
            // Read as signed, so a stored 0xFFFF becomes -1 and is refused.
            const auto index = MtInt16(MrLoadLE16(mBytes + mTriangles + t * kTriangleSize + 2 * MtULong(c)));
            if (index < 0 || index >= mVertexCount)
                MrThrow(kFileBad);
        }
}

McPoint3d GcBCLMesh::Vertex(MtULong index) const
{
    const MtUInt8* at = mBytes + 4 + index * kVertexSize;
    return McPoint3d(MrLoadLEFloat(at), MrLoadLEFloat(at + 4), MrLoadLEFloat(at + 8));
}

McPoint3d GcBCLMesh::Corner(MtULong t, int c) const
{
    return Vertex(MrLoadLE16(mBytes + mTriangles + t * kTriangleSize + 2 * MtULong(c)));
}

MtInt16 GcBCLMesh::Material(MtULong t) const
{
    return MtInt16(MrLoadLE16(mBytes + mTriangles + t * kTriangleSize + 6));
}
