/*
 * Builds a hit target from a model file and ties it to a boss. The first call loads the art, gives
 * it the boss's skeleton, builds a collision model from its mesh and appends the mask to the
 * boss's list; the second points the mask at the bone's entry in the boss's matrix list. That
 * entry must exist by the second call, or the mask gets a null transform.
 */
#include "Character/Bosses/GfBossTarget.h"

#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterArchiveScope.h"
#include "Character/Looks/GfMask.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfModelHierarchy.h"

#include <memory>
#include <vector>

namespace {

// The bone's rest position in model space, concatenated from the root down; zero without the
// hierarchy or the bone.
McVector RestPosition(const GcCharacter& boss, const McModelHierarchy* hierarchy, McIdentifier bone)
{
    // The hierarchy is indexed in the bone order from before reordering, hence this index and not
    // the GetBoneIndex that GrAttachBossTarget uses for the matrix list.
    const MtULong index = boss.GetPreReorderBoneIndex(bone);
    if (!hierarchy || index >= hierarchy->GetNumBones() ||
        hierarchy->mRootBoneIndex >= hierarchy->GetNumBones())
        return {};
    std::vector<McFastMatrix> rest(hierarchy->GetNumBones());
    for (MtULong i = 0; i < rest.size() && i < hierarchy->mBoneHierarchyTable.size(); ++i)
        if (hierarchy->mBoneHierarchyTable[i] != McModelHierarchy::kNotInHierarchy)
            rest[i] = hierarchy->GetBoneMatrix(i);
    hierarchy->RecurseConcatinateParentsToChildren(rest.data(), hierarchy->mRootBoneIndex);
    // The translation row comes back negated: (0, 10, 2) gives (0, -10, -2), which makes the
    // collision model relative to the bone.
    return {-rest[index]._41, -rest[index]._42, -rest[index]._43};
}

} // namespace

GcMask* GrAddBossTarget(GcCharacter& boss, McIdentifier target, McIdentifier bone, bool atBone)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/characters/%.4s/Xs/%.4s", MrAsString(boss.mCharacterID).c_str(),
                MrAsString(target).c_str());
    McAutoRefPtr<McDrawableModel> model;
    {
        const CharacterArchiveScope archives(boss);
        model = McDrawableModel::Create(path.c_str());
    }
    if (!model || !model->GetMesh()) {
        __MrDebugMessageRelease("Boss %s: no hit target model %s", boss.mName.c_str(), path.c_str());
        return nullptr;
    }
    const McAutoRefPtr<GcMask> mask = new GcMask;
    mask->mask = model;
    mask->name = target;
    mask->mCharacterID = boss.mControllerID;
    McAutoRefPtr<McModelHierarchy> hierarchy = boss.mpModel ? boss.mpModel->GetModelHierarchy() : nullptr;
    if (hierarchy)
        model->SetModelHierarchy(hierarchy);
    const McVector offset = atBone ? RestPosition(boss, hierarchy, bone) : McVector{};
    mask->mColModel = std::make_unique<GcCollisionModel>(*model->GetMesh(), true, &offset);
    boss.mMasks.push_back(mask);
    return mask;
}

void GrAttachBossTarget(GcCharacter& boss, GcMask& mask, McIdentifier bone)
{
    // The mask keeps a pointer into the matrix list itself, so it must be attached again whenever
    // that list reallocates.
    const MtULong index = boss.GetBoneIndex(bone);
    mask.mTransform = index < boss.mMatrixList.size() ? &boss.mMatrixList[index] : nullptr;
}
