/*
 * Flattens a built octree into one byte buffer in two stages. First it gives each node record,
 * then each neighbour table, then each triangle array its offset; afterwards it fills the buffer,
 * turning pointers into those offsets. Since the offsets are settled before a byte is written, a
 * record can refer to a node stored later. The tree is only read.
 */
#include "Object/Octree/GfOctreeImageWriter.h"

#include "Object/Octree/GfOctreeImageLayout.h"
#include "base/MfError.h"
#include "foundation/MfLittleEndian.h"

#include <cstring>
#include <limits>
#include <unordered_map>

namespace {

void StoreFloat(MtUInt8* at, float value)
{
    std::memcpy(at, &value, sizeof value);
}

void StorePoint(MtUInt8* at, const McPoint3d& p)
{
    StoreFloat(at, p.mX);
    StoreFloat(at + 4, p.mY);
    StoreFloat(at + 8, p.mZ);
}

void StoreTriangle(MtUInt8* at, const GcPolyNC& poly)
{
    using namespace GcOctreeImageLayout;
    StorePoint(at + kPolyNormal, McPoint3d(poly.mNormal.mX, poly.mNormal.mY, poly.mNormal.mZ));
    StoreFloat(at + kPolyDistance, poly.mDistance);
    StoreFloat(at + kPolyAngle, poly.mAngle);
    for (int k = 0; k < 3; ++k)
        StorePoint(at + kPolyPoints + 12 * k, poly.mPoints[k]);
    StorePoint(at + kPolyColor, poly.mColor);
    MrStoreLE32(at + kPolyMaterial, poly.mMaterialID);
    at[kPolyFirst] = poly.mFirst ? 1 : 0;
}

} // namespace

std::vector<MtUInt8> GrWriteOctreeImage(const GcSurfaceOctNode& root)
{
    using namespace GcOctreeImageLayout;
    // Node records first, level by level from the root.
    std::vector<const GcSurfaceOctNode*> nodes{&root};
    // Goes by index because push_back may move the vector's storage. The vector is its own queue:
    // children land behind the nodes already waiting, which gives the level order.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& child : nodes[i]->mChildren)
            if (child)
                nodes.push_back(child.get());
    std::unordered_map<const GcSurfaceOctNode*, MtUInt64> offsets;
    // Counted in 64 bits so that the sum cannot wrap before the check against the 32-bit limit. A
    // root with eight leaf children ends its records at 28 + 9 * 76 = 712.
    MtUInt64 end = kHeaderSize;
    for (const GcSurfaceOctNode* node : nodes) {
        offsets[node] = end;
        end += kNodeSize;
    }
    std::unordered_map<const GcSurfaceOctNode*, MtUInt64> tables;
    for (const GcSurfaceOctNode* node : nodes) {
        // A node without a table keeps offset 0 in its record. If the eight children above have
        // tables and the root none, the triangle arrays start at 712 + 8 * 24 = 904.
        if (node->mAdjacent) {
            tables[node] = end;
            end += kNeighbourTableSize;
        }
    }
    std::unordered_map<const GcSurfaceOctNode*, MtUInt64> arrays;
    for (const GcSurfaceOctNode* node : nodes) {
        if (node->mPolyList && node->mPolyList->mSize > 0) {
            // The record's count is a signed 16-bit field, so a larger one would read back as
            // negative.
            if (node->mPolyList->mSize > MtULong(std::numeric_limits<MtInt16>::max()))
                MrThrow(kOutOfRange);
            arrays[node] = end;
            end += MtUInt64(kPolySize) * node->mPolyList->mSize;
        }
    }
    if (end > std::numeric_limits<MtULong>::max())
        MrThrow(kOutOfRange);

    // The zero fill supplies the header, the null offsets and the fields that are never stored,
    // such as the count of a node without triangles.
    std::vector<MtUInt8> image(end, 0);
    auto offsetOf = [&offsets](const GcSurfaceOctNode* node) {
        // 0 is free to mean none because the header occupies it. A neighbour that is not reachable
        // from the root makes at() throw.
        return node ? MtULong(offsets.at(node)) : 0u;
    };
    for (const GcSurfaceOctNode* node : nodes) {
        MtUInt8* record = image.data() + offsets[node];
        const MtUInt16 octant = MtUInt16(node->mOctant);
        std::memcpy(record + kNodeOctant, &octant, 2);
        const auto array = arrays.find(node);
        if (array != arrays.end()) {
            const MtUInt16 count = MtUInt16(node->mPolyList->mSize);
            std::memcpy(record + kNodeNumPolys, &count, 2);
            MrStoreLE32(record + kNodePolys, MtULong(array->second));
            MtUInt8* at = image.data() + array->second;
            // The walk ends at the null link, not at the count, so mSize must equal the chain's
            // length for the records to fit the space reserved.
            for (const GcPolyNode* item = node->mPolyList->mFirst; item; item = item->mNext, at += kPolySize)
                StoreTriangle(at, item->mPoly);
        }
        for (int o = 0; o < 8; ++o)
            MrStoreLE32(record + kNodeChildren + 4 * o, offsetOf(node->mChildren[o].get()));
        const auto table = tables.find(node);
        if (table != tables.end()) {
            MrStoreLE32(record + kNodeAdjacent, MtULong(table->second));
            for (int side = 0; side < 6; ++side)
                MrStoreLE32(image.data() + table->second + 4 * side, offsetOf((*node->mAdjacent)[side]));
        }
        record[kNodeIsLeaf] = node->mIsLeaf ? 1 : 0;
        StorePoint(record + kNodeMin, node->mMin);
        StorePoint(record + kNodeMax, node->mMax);
    }
    return image;
}
