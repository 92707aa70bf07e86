// One character carrying another, and scaling.
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"

namespace {

McIdentifier BoneName(const char* name)
{
    return MrHashString(McFixedStringTemplate<32>(name));
}

} // namespace

// Ties the character to a bone of its holder, and ReleaseHolder undoes the tie. Nothing is changed
// until the holder and bone are both known to exist, so a failed call leaves an earlier hold in
// place.
void GcCharacter::SetHolder(McIdentifier holderID, McIdentifier, McIdentifier bone)
{
    auto* holder = dynamic_cast<GcCharacter*>(GcModelDirector::Get(holderID));
    MtULong index = kNoBone;
    if (holder) {
        // A zero bone means the default: "Bip01" first, then "root". A bone the caller named has
        // no fallback.
        index = holder->GetBoneIndex(bone == McIdentifier(0) ? BoneName("Bip01") : bone);
        if (index == kNoBone && bone == McIdentifier(0))
            index = holder->GetBoneIndex(BoneName("root"));
    }
    // Only an existing holder's bone can carry the character.
    if (!holder || index == kNoBone || holder->mMatrixList.empty()) {
        __MrDebugMessageRelease("%s: no holder %u with that bone", mName.c_str(),
                                unsigned(holderID.mIdentifier));
        return;
    }
    // Before standing still: letting go sets the motion going.
    DropVine();
    mHolderObj = holder;
    // Points into the holder's own list, so Animate sees the bone move without a new look-up.
    // Reallocating that list while the character is held would leave the pointer dangling.
    mHolderMatrix = &holder->mMatrixList[index];
    if (mMotionSystem)
        mMotionSystem->SetupStationary();
    const GcMoveInterpreter& carrier = *holder->mMoveInterpreter;
    mMoveInterpreter->SetPosition(carrier.mPosition, false);
    // Converts radians to degrees: a holder's yaw of 1.5708 becomes 90.
    mMoveInterpreter->SetOrientation(57.29578f * carrier.mEulerAngles.mY);
    // Each side must ignore the other, or the two overlapping bodies would collide while one
    // carries the other.
    mMoveInterpreter->AddIgnoreCollisionsWith(holderID);
    holder->mMoveInterpreter->AddIgnoreCollisionsWith(mControllerID);
    // When the kCont1 character is the one carried, a holder under AI is switched to normal input;
    // ReleaseHolder gives it back to the AI.
    if (mControllerID == kCont1) {
        if (holder->GetInputState() == kAIInput)
            holder->SetInputState(kNormalInput);
        holder->mMoveInterpreter->ForceAnim(kIdleSlot);
    }
    holder->mHeldTarget = this;
    if (holder->mMotionSystem)
        holder->mMotionSystem->mLocalGravity = 60.8f;
}

void GcCharacter::ReleaseHolder()
{
    GcCharacter* holder = mHolderObj;
    if (!holder)
        return;
    // Once this is null, Animate stops placing the root on the holder's bone.
    mHolderMatrix = nullptr;
    mMoveInterpreter->RemoveIgnoreCollisionsWith(holder->mControllerID);
    holder->mMoveInterpreter->RemoveIgnoreCollisionsWith(mControllerID);
    // A kCont1 holder keeps its input state; any other goes back to AI and idles.
    if (holder->mControllerID != kCont1) {
        holder->SetInputState(kAIInput);
        holder->AIIdle();
    }
    if (holder->mMotionSystem)
        holder->mMotionSystem->mLocalGravity = 9.8f;
    holder->mHeldTarget = nullptr;
    mHolderObj = nullptr;
    // SetHolder left the motion stationary, so it is set up to move again with the body's own
    // radius.
    SetupMoveable(BodyRadius(), 0.8f, true, false, false, 30.0f);
    mMoveInterpreter->ForceAnim(kIdleSlot);
}
