#pragma once
// The bone hierarchy of a skinned model, read from the ".bhd" file beside it: every bone's
// parent and bind matrix, and the inverses of the bind matrices. Hierarchies are cached by
// name and shared. After an animation wrote one matrix per bone, PostConcatinateBoneMatricies
// and then RecurseConcatinateParentsToChildren from the root turn them into the matrices the
// model's draw applies to its bones: M[i] = A[i] x B[i] x M[parent].
//
// The ".bhd" file, little-endian: N (32-bit); N parent entries (32-bit: the parent's index,
// the bone's own index for the root, 0xFFFFFFFF for a bone outside the hierarchy); N bind
// matrices of twelve floats, row by row, the fourth column (0, 0, 0, 1) not stored.

#include "base/MfTypes.h"
#include "foundation/MfAutoPtr.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfFastMatrix.h"

#include <map>
#include <string>
#include <vector>

class McModelHierarchy : public MxReferenceCountable {
public:
    // Parent entry of a bone that is not part of the hierarchy.
    static constexpr MtULong kNotInHierarchy = 0xFFFFFFFF;
    // mRootBoneIndex of a hierarchy without a self-parented bone (or not loaded).
    static constexpr MtULong kNoRootBone = 0xFFFFFFFF;

    static McAutoRefPtr<McModelHierarchy> Create(const char* name);
    // Empties the cache; hierarchies still held live on.
    static void FlushCache();

    McModelHierarchy() = default;

    // Reads name + ".bhd". 0, or all ones (the hierarchy stays unloaded) when the file is
    // empty, missing or shorter than its bone count needs.
    virtual MtULong Load(const char* name);
    virtual MtULong GetNumBones() const { return mNumBones; }
    // Bone indices must be below GetNumBones().
    virtual const McFastMatrix& GetBoneMatrix(MtULong bone) const { return mMatrixList[bone]; }
    virtual const McFastMatrix& GetInverseBoneMatrix(MtULong bone) const { return mInverseMatrixList[bone]; }

    // matrices[i] = matrices[i] x bind matrix i, for every bone in the hierarchy.
    void PostConcatinateBoneMatricies(McFastMatrix* matrices) const;
    // Depth first from parent, children in ascending order: matrices[i] = matrices[i] x
    // matrices[parent of i]. A parent that is not a bone (kNoRootBone) changes nothing.
    void RecurseConcatinateParentsToChildren(McFastMatrix* matrices, MtULong parent) const;

    bool mIsLoaded = false;
    MtULong mNumBones = 0;
    MtULong mRootBoneIndex = kNoRootBone;
    std::vector<McFastMatrix> mMatrixList;
    // Set for the bones that belong to the hierarchy; the others hold the identity.
    std::vector<McFastMatrix> mInverseMatrixList;
    std::vector<MtULong> mBoneHierarchyTable;

    // The cache by exact name; exists between MrInitModelHierarchy(false) and (true).
    static McAutoPtr<std::map<std::string, McAutoRefPtr<McModelHierarchy>>> mHierarchyMap;

private:
    void Recurse(McFastMatrix* matrices, MtULong parent, MtULong depth) const;
};

// The hierarchy cache's init function: starting makes an empty cache, stopping drops it.
void MrInitModelHierarchy(bool stop);
