// The look-ups of a character's bone by name: its hierarchy bone, and its place in the bone
// list once the animation pass has put the list in skin order.
#include "Character/GfCharacter.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>

// Searches both name tables, so a bone is found under either name. The result is in hierarchy
// order, which fits the matrix list only until Animate reorders it; GetBoneIndex gives the place
// afterwards.
MtULong GcCharacter::GetPreReorderBoneIndex(McIdentifier bone) const
{
    if (!mpModel)
        return kNoBone;
    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
    const MtULong count = hierarchy ? std::min(hierarchy->GetNumBones(), kNumBoneSlots) : 0;
    for (MtULong i = 0; i < count; ++i)
        if (mBones[i] == bone || mNonBipBones[i] == bone)
            return i;
    return kNoBone;
}

MtULong GcCharacter::GetBoneIndex(McIdentifier bone) const
{
    const MtULong i = GetPreReorderBoneIndex(bone);
    // The sign is tested before the cast, because -1 would become a huge unsigned index.
    if (i == kNoBone || mMatrixMapTable.empty() || mMatrixMapTable[i] < 0 ||
        MtULong(mMatrixMapTable[i]) >= mNumMatrices)
        return kNoBone;
    return MtULong(mMatrixMapTable[i]);
}

bool GcCharacter::GetBonePosition(McIdentifier bone, McPoint3d* at) const
{
    // Leaves the output untouched when it returns false. The position is the translation row of
    // the bone's matrix.
    const MtULong i = GetBoneIndex(bone);
    if (i == kNoBone || i >= mMatrixList.size())
        return false;
    const McFastMatrix& m = mMatrixList[i];
    *at = {m._41, m._42, m._43};
    return true;
}

// Keeps at most one adjustment per bone: a second call replaces the matrix instead of stacking on
// it. The index is in hierarchy order, since Animate applies adjustments before its reordering.
void GcCharacter::AdjustBoneMatrix(MtULong boneIndex, const McFastMatrix& matrix)
{
    const auto found = std::find_if(mBoneAdjustments.begin(), mBoneAdjustments.end(),
                                    [&](const _GtBoneAdjustment& a) { return a.boneIndex == boneIndex; });
    if (found != mBoneAdjustments.end())
        found->matrix = matrix;
    else
        mBoneAdjustments.push_back({matrix, boneIndex});
}

void GcCharacter::RemoveBoneMatrixAdjustment(MtULong boneIndex)
{
    const auto found = std::find_if(mBoneAdjustments.begin(), mBoneAdjustments.end(),
                                    [&](const _GtBoneAdjustment& a) { return a.boneIndex == boneIndex; });
    if (found != mBoneAdjustments.end())
        mBoneAdjustments.erase(found);
}
