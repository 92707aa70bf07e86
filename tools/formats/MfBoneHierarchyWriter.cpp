/*
 * Serialises a skeleton as separate arrays, the count, then all parents, then all matrices, so
 * with two bones the matrices start at 4 + 2 * 4 = 12.
 */
#include "tools/formats/MfBoneHierarchyWriter.h"

#include "foundation/MfLittleEndian.h"

#include <cstring>

std::vector<MtUInt8> MrWriteBoneHierarchy(const std::vector<McBoneData>& bones)
{
    std::vector<MtUInt8> file(4 + 52 * bones.size());
    MrStoreLE32(file.data(), MtULong(bones.size()));
    MtUInt8* parents = file.data() + 4;
    MtUInt8* matrices = parents + 4 * bones.size();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        MrStoreLE32(parents + 4 * i, bones[i].mParent);
        // The floats are copied in host byte order, which matches the file on a little-endian
        // host.
        std::memcpy(matrices + 48 * i, bones[i].mMatrix.data(), 48);
    }
    return file;
}
