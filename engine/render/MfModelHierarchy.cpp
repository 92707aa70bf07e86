/*
 * Reads bone hierarchies, shares them by name and combines animation matrices along the parent
 * chain. Create answers from the cache and loads a file only for a new name. For drawing, the bind
 * matrices are multiplied in first and the parents second, because a child takes over its parent's
 * finished matrix.
 */
#include "render/MfModelHierarchy.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfReleaseLog.h"
#include "platform/d3d/MfD3DMath.h"

#include <cstddef>

McAutoPtr<std::map<std::string, McAutoRefPtr<McModelHierarchy>>> McModelHierarchy::mHierarchyMap;

namespace {
const McInitFunc gInitModelHierarchy(MrInitModelHierarchy);

constexpr std::size_t kHeaderBytes = 4;
// A parent entry and twelve floats make 52 bytes, so a file with two bones needs at least 4 + 2 *
// 52 = 108 bytes.
constexpr std::size_t kBoneBytes = 4 + 12 * 4;
} // namespace

void MrInitModelHierarchy(bool stop)
{
    McModelHierarchy::mHierarchyMap =
        stop ? nullptr : new std::map<std::string, McAutoRefPtr<McModelHierarchy>>;
}

McAutoRefPtr<McModelHierarchy> McModelHierarchy::Create(const char* name)
{
    // Makes the cache for a call that comes while the init function has none in place.
    if (!mHierarchyMap)
        MrInitModelHierarchy(false);
    const auto found = mHierarchyMap->find(name);
    if (found != mHierarchyMap->end())
        return found->second;
    // A missing file is not remembered, so the next call with the name looks for it again.
    if (!MrBlockFileExists((std::string(name) + ".bhd").c_str()))
        return nullptr;
    McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
    hierarchy->Load(name);
    mHierarchyMap->emplace(name, hierarchy);
    return hierarchy;
}

void McModelHierarchy::FlushCache()
{
    if (mHierarchyMap)
        mHierarchyMap->clear();
}

MtULong McModelHierarchy::Load(const char* name)
{
    const std::string path = std::string(name) + ".bhd";
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(path.c_str(), &data, &size);
    const auto* bytes = static_cast<const MtUInt8*>(data);
    // A file too short to hold the count is taken as 0 bones here and turned away by the size test
    // below.
    const MtULong bones = bytes != nullptr && size >= kHeaderBytes ? MrLoadLE32(bytes) : 0;
    // The file must hold every bone its count announces.
    if (bytes == nullptr || size < kHeaderBytes || size - kHeaderBytes < std::size_t(bones) * kBoneBytes) {
        if (bytes != nullptr && size != 0)
            __MrDebugMessageRelease("Bone hierarchy %s is shorter than its %u bones need", path.c_str(),
                                    unsigned(bones));
        MrBlockFileRelease(data);
        return 0xFFFFFFFF;
    }

    mNumBones = bones;
    McFastMatrix identity;
    D3DUtil_SetIdentityMatrix(identity.mMatrix);
    mMatrixList.assign(bones, identity);
    mInverseMatrixList.assign(bones, identity);
    mBoneHierarchyTable.resize(bones);
    const MtUInt8* parents = bytes + kHeaderBytes;
    // The matrices follow the whole parent table: with two bones the parents start at byte 4 and
    // the matrices at byte 12.
    const MtUInt8* matrices = parents + 4 * std::size_t(bones);
    for (MtULong i = 0; i < bones; ++i) {
        mBoneHierarchyTable[i] = MrLoadLE32(parents + 4 * std::size_t(i));
        McFastMatrix& m = mMatrixList[i];
        for (int row = 0; row < 4; ++row) {
            // A stored matrix takes 48 bytes; its last row, the translation, starts at 4 * (3 * 3
            // + 0) = 36.
            for (int column = 0; column < 3; ++column)
                m.m[row][column] = MrLoadLEFloat(matrices + 48 * std::size_t(i) + 4 * (row * 3 + column));
            m.m[row][3] = row == 3 ? 1.0f : 0.0f;
        }
    }
    for (MtULong i = 0; i < GetNumBones(); ++i) {
        // If several bones name themselves as parent, the last one becomes the root.
        if (mBoneHierarchyTable[i] == i)
            mRootBoneIndex = i;
        if (mBoneHierarchyTable[i] != kNotInHierarchy)
            D3DMath_MatrixInvert(mInverseMatrixList[i].mMatrix, mMatrixList[i].mMatrix);
    }
    MrBlockFileRelease(data);
    mIsLoaded = true;
    return 0;
}

// The array must hold a matrix for each bone, since it is indexed by bone number; entries of bones
// outside the hierarchy stay as they are.
void McModelHierarchy::PostConcatinateBoneMatricies(McFastMatrix* matrices) const
{
    for (MtULong i = 0; i < GetNumBones(); ++i)
        if (mBoneHierarchyTable[i] != kNotInHierarchy)
            D3DMath_MatrixMultiply(matrices[i].mMatrix, matrices[i].mMatrix, GetBoneMatrix(i).mMatrix);
}

// The starting bone's own matrix is not changed, so it must already be final.
void McModelHierarchy::RecurseConcatinateParentsToChildren(McFastMatrix* matrices, MtULong parent) const
{
    Recurse(matrices, parent, 0);
}

// A chain of parents longer than the bone count can only be a cycle, which the file may hold
// when its table is damaged: the walk stops there.
void McModelHierarchy::Recurse(McFastMatrix* matrices, MtULong parent, MtULong depth) const
{
    // The range test also stops kNoRootBone, whose value equals kNotInHierarchy: without it, bones
    // outside the hierarchy would pass for children.
    if (parent >= GetNumBones() || depth >= GetNumBones())
        return;
    for (MtULong i = 0; i < GetNumBones(); ++i) {
        // The root is listed as its own parent and would otherwise be multiplied by itself.
        if (mBoneHierarchyTable[i] != parent || i == parent)
            continue;
        // The child is finished before its own children are visited: in a chain 0, 1, 2, bone 1
        // takes in bone 0, then bone 2 takes in the updated bone 1.
        D3DMath_MatrixMultiply(matrices[i].mMatrix, matrices[i].mMatrix, matrices[parent].mMatrix);
        Recurse(matrices, i, depth + 1);
    }
}
