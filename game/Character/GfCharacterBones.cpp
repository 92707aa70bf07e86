// The look-ups of a character's bone by name: its hierarchy bone, and its place in the bone
// list once the animation pass has put the list in skin order.
#include "Character/GfCharacter.h"

#include <algorithm>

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
    if (i == kNoBone || !mMatrixMapTable || mMatrixMapTable[i] < 0 ||
        MtULong(mMatrixMapTable[i]) >= mNumMatrices)
        return kNoBone;
    return MtULong(mMatrixMapTable[i]);
}

bool GcCharacter::GetBonePosition(McIdentifier bone, McPoint3d* at) const
{
    const MtULong i = GetBoneIndex(bone);
    if (i == kNoBone || !mMatrixList)
        return false;
    const McFastMatrix& m = mMatrixList[i];
    *at = {m._41, m._42, m._43};
    return true;
}
