// The hero's decoy: a second drawing of the hero's own model, left where the hero stood and
// playing its idle move, at which every targeteer aims until it has faded away.
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGameUtils.h"
#include "Character/GfCharacterArchiveScope.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>
#include <string>

namespace {

// The bone's name as the slot tables spell it: spaces become underscores.
McIdentifier SlotNameOf(const char* boneName)
{
    // At most 255 characters of the name are used. "Bip01 L Hand" is hashed as "Bip01_L_Hand".
    std::string name(boneName, std::min<std::size_t>(std::char_traits<char>::length(boneName), 255));
    std::replace(name.begin(), name.end(), ' ', '_');
    return McIdentifier(MrHashString(_McBaseString(name.c_str())));
}

} // namespace

void GcRuk::ActivateIllusion()
{
    // A standing decoy is left as it is. One that is already fading passes this test and is
    // brought back below.
    if ((mIllusionModel && !mDeactivate) || !mMoveInterpreter)
        return;
    const McIdentifier idle = mMoveInterpreter->mForceableAnims[kIdleSlot];
    // Stays in scope until the function returns, so it spans the loading of both the model and the
    // animation.
    CharacterArchiveScope archive(*this);
    if (!mIllusionModel) {
        InitializeIllusionModel();
        // Without a model there is nothing to draw, fade or remove: no decoy.
        if (!mIllusionModel)
            return;
        McFixedStringTemplate<64> path;
        path.Format("Root/Data/characters/%.4s/Anims/", MrAsString(mCharacterID).c_str());
        mIllusionZirivuv = new GcZorvZirivuv(path.c_str());
        mIllusionZirivuv->LoadAnimation(mControllerID, idle);
    } else {
        // The fading decoy keeps its model, matrices and animation. Clearing the flag stops
        // FadeDecoy before it can remove them.
        mIllusionModel->SetTransparency(1.0f);
        mDeactivate = false;
    }
    mIllusionZirivuv->SwitchAnimation(idle, false, true);
    mIllusionPosition = mMoveInterpreter->mPosition;
    // The record gets the address of the decoy's own position, not the mover's, so the aim stays
    // behind when the hero walks off. RealDeactivateIllusion resets the same record.
    if (GcTargetObject* record = GcCandidateTargetsArray::GetRukTarget())
        record->SetCollisionCenter(&mIllusionPosition, this);
    mIllusionOrientation = mMoveInterpreter->mEulerAngles;
    // The hero turns half transparent. FadeDecoy later adds 0.025 a call while the decoy loses
    // 0.05, so both finish after about 20 calls: the decoy from 1.0 to 0, the hero from 0.5 to
    // 1.0.
    mTrans = 0.5f;
}

void GcRuk::InitializeIllusionModel()
{
    // Emptied first, so a failed load or a model without a hierarchy leaves no entries of an
    // earlier decoy behind.
    mIllusionMatrixList.clear();
    mIllusionMatrixMapTable.clear();
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/characters/%.4s/Xs/%s", MrAsString(mCharacterID).c_str(), mName.c_str());
    mIllusionModel = McDrawableModel::Create(path.c_str());
    if (!mIllusionModel)
        return;
    mIllusionModel->Optimize(McGraphicsDriver::mpContext);
    const McAutoRefPtr<McModelHierarchy> hierarchy = mIllusionModel->GetModelHierarchy();
    if (!hierarchy)
        return;
    std::vector<McIdentifier> boneNames;
    for (MtULong j = 0; j < mIllusionModel->GetNumDXBones(); ++j) {
        const char* name = mIllusionModel->GetBoneName(j);
        // A nameless bone still takes a place, because the position in this list is used below as
        // the model's bone index.
        boneNames.push_back(name ? SlotNameOf(name) : kNoIdentifier);
    }
    // Slots for which the model has no bone keep -1, so a user of the table must test for it
    // before indexing.
    mIllusionMatrixMapTable.assign(kNumBoneSlots, -1);
    for (std::size_t s = 0; s < kNumBoneSlots; ++s) {
        const auto match = std::find_if(boneNames.begin(), boneNames.end(), [s](McIdentifier name) {
            // Either of the slot's two names will do. The first matching bone wins: a match at
            // position 7 stores 7.
            return name == mBones[s] || name == mNonBipBones[s];
        });
        if (match != boneNames.end())
            mIllusionMatrixMapTable[s] = MtLong(match - boneNames.begin());
    }
    mIllusionMatrixList.resize(hierarchy->GetNumBones());
}

// Returns a reference, not a copy: the decoy's place while its model exists, even during the fade,
// otherwise the mover's current position. With neither, it is the stored decoy position, whatever
// it last held.
const McPoint3d& GcRuk::GetIllusionPosition() const
{
    if (mIllusionModel || !mMoveInterpreter)
        return mIllusionPosition;
    return mMoveInterpreter->mPosition;
}
