// The two bone-name tables of characters and the look-ups of a bone by name.
#include "Character/GfCharacter.h"

#include "foundation/MfFixedString.h"

#include <cstdio>

namespace {

McIdentifier Hash(const char* name)
{
    return MrHashString(McFixedStringTemplate<31>(name));
}

std::array<McIdentifier, GcCharacter::kMaxBones> BipedBones()
{
    static const char* const kNames[] = {
        "Bip01",
        "Bip01_Pelvis",
        "Bip01_Spine",
        "Bip01_Spine1",
        "Bip01_Spine2",
        "Bip01_Spine3",
        "Bip01_R_Thigh",
        "Bip01_L_Thigh",
        "Bip01_R_Calf",
        "Bip01_L_Calf",
        "Bip01_R_Foot",
        "Bip01_L_Foot",
        "Bip01_R_Clavicle",
        "Bip01_L_Clavicle",
        "Bip01_R_UpperArm",
        "Bip01_L_UpperArm",
        "Bip01_R_Forearm",
        "Bip01_L_Forearm",
        "Bip01_R_Hand",
        "Bip01_L_Hand",
        "Bip01_Neck",
        "Bip01_Neck1",
        "Bip01_Head",
        "Bip01_R_Finger0",
        "Bip01_L_Finger0",
        "Bip01_R_Finger1",
        "Bip01_L_Finger1",
        "Bip01_R_Finger2",
        "Bip01_L_Finger2",
        "Bip01_R_Finger3",
        "Bip01_L_Finger3",
        "Bip01_R_Finger4",
        "Bip01_L_Finger4",
        "Bip01_R_Finger01",
        "Bip01_L_Finger01",
        "Bip01_R_Finger11",
        "Bip01_L_Finger11",
        "Bip01_R_Finger21",
        "Bip01_L_Finger21",
        "Bip01_R_Finger31",
        "Bip01_L_Finger31",
        "Bip01_R_Finger41",
        "Bip01_L_Finger41",
        "Bip01_R_Finger02",
        "Bip01_L_Finger02",
        "Bip01_R_Finger12",
        "Bip01_L_Finger12",
        "Bip01_R_Finger22",
        "Bip01_L_Finger22",
        "Bip01_R_Finger32",
        "Bip01_L_Finger32",
        "Bip01_R_Finger42",
        "Bip01_L_Finger42",
        "Bip01_R_Toe0",
        "Bip01_L_Toe0",
        "Bip01_R_Toe1",
        "Bip01_L_Toe1",
        "Bip01_R_Toe2",
        "Bip01_L_Toe2",
        "Bip01_R_Toe01",
        "Bip01_L_Toe01",
        "Bip01_R_Toe11",
        "Bip01_L_Toe11",
        "Bip01_R_Toe21",
        "Bip01_L_Toe21",
        "Bip01_R_Toe3",
        "Bip01_L_Toe3",
        "Bip01_R_Toe31",
        "Bip01_L_Toe31",
        "Bip01_R_Toe4",
        "Bip01_L_Toe4",
        "Bip01_R_Toe41",
        "Bip01_L_Toe41",
    };
    static_assert(std::size(kNames) == 73);
    std::array<McIdentifier, GcCharacter::kMaxBones> table;
    MtULong i = 0;
    for (const char* name : kNames)
        table[i++] = Hash(name);
    for (int k = 0; k <= 18; ++k) {
        char name[16];
        std::snprintf(name, sizeof(name), "MiscBone%d", k);
        table[i++] = Hash(name);
    }
    for (const char* name : {"Bip01_Tail4", "Bip01_Tail3", "Bip01_Tail2", "Bip01_Neck4", "Bip01_Neck3",
                             "Bip01_Neck2", "Bip01_Tail", "Bip01_Tail1"})
        table[i++] = Hash(name);
    return table;
}

std::array<McIdentifier, GcCharacter::kMaxBones> NonBipedBones()
{
    std::array<McIdentifier, GcCharacter::kMaxBones> table;
    table.fill(kNoIdentifier);
    table[0] = Hash("root");
    for (int k = 1; k <= 59; ++k) {
        char name[16];
        std::snprintf(name, sizeof(name), "Dummy%02d", k);
        table[k] = Hash(name);
    }
    return table;
}

} // namespace

const std::array<McIdentifier, GcCharacter::kMaxBones> GcCharacter::mBones = BipedBones();
const std::array<McIdentifier, GcCharacter::kMaxBones> GcCharacter::mNonBipBones = NonBipedBones();

MtULong GcCharacter::GetPreReorderBoneIndex(McIdentifier bone) const
{
    if (!mpModel)
        return kNoBone;
    const McAutoRefPtr<McModelHierarchy> hierarchy = mpModel->GetModelHierarchy();
    const MtULong count = hierarchy ? std::min(hierarchy->GetNumBones(), kMaxBones) : 0;
    for (MtULong i = 0; i < count; ++i)
        if (mBones[i] == bone || mNonBipBones[i] == bone)
            return i;
    return kNoBone;
}

MtULong GcCharacter::GetBoneIndex(McIdentifier bone) const
{
    const MtULong i = GetPreReorderBoneIndex(bone);
    if (i >= mMatrixMapTable.size() || mMatrixMapTable[i] < 0 ||
        MtULong(mMatrixMapTable[i]) >= mMatrixList.size())
        return kNoBone;
    return MtULong(mMatrixMapTable[i]);
}
