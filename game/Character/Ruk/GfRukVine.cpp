// The hero's vine step: Fenu's left hand catches a vine, the hero hangs on the vine's hold
// matrix, and once the jump key has let go the vine's swing carries the hero off. A hero put
// elsewhere leaves the vine at once.
#include "Character/Ruk/GfRuk.h"

#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"

#include <cmath>
#include <utility>

namespace {

constexpr McIdentifier kFenu{MrFourCC("fenu")};
constexpr McIdentifier kLetGoAnimation{MrFourCC("l020")};
constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kPi = 3.1415927f;
const McIdentifier kLeftHandBone = MrHashString(McFixedStringTemplate<31>("Bip01_L_Hand"));

} // namespace

void GcRuk::HandleVine(double time, double step)
{
    if (mCharacterID != kFenu)
        return;
    GcModelDirector::PreProcessVines(time, step);
    if (!mMoveInterpreter)
        return;

    // Without a hand bone, or with the pose left at the vine it was put off, nothing is caught; a
    // hero already on a vine still hangs and lets go.
    McPoint3d hand;
    const float caught = !std::exchange(mPoseAtVine, false) && GetBonePosition(kLeftHandBone, &hand)
                             ? GcModelDirector::GrabVine(hand, mMoveInterpreter->GetForwardVector(), mVineID)
                             : 0.0f;
    GcVine* vine = GcModelDirector::GetVine(mVineID);
    if (std::fabs(caught) > 0.00001f) {
        mOrientOffset = caught;
        if (mMotionSystem) {
            mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
            mMotionSystem->mMS_Flags &= ~GcMotionSystem::kActive;
        }
        mVineHolderMatrix = vine ? vine->GetHoldMatrix() : nullptr;
        mMoveInterpreter->ForceAnim(kVineSlot);
    } else if (mVineHolderMatrix) {
        // The hold matrix lives in the vine: a vine that is gone lets the hero drop rather
        // than leave it holding freed memory.
        mVineHolderMatrix = vine ? vine->GetHoldMatrix() : nullptr;
        if (!mVineHolderMatrix && mMotionSystem)
            mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
    } else if (mVineID != kNoIdentifier) {
        McVector swing;
        if (vine) {
            vine->GetSwingMotion(swing);
            vine->Release();
        }
        mVineID = kNoIdentifier;
        if (mMotionSystem)
            mMotionSystem->SetVelocity(swing.mX, swing.mY, swing.mZ);
        mMoveInterpreter->mSplitAnimationID = kLetGoAnimation;
        mMoveInterpreter->mSplitTime = -1.0;
    }
}

void GcRuk::OrientOnVine(float turn)
{
    GcVine* vine = GcModelDirector::GetVine(mVineID);
    if (vine)
        vine->SetOrientation(vine->mEulerAngles.mY * kRadiansToDegrees + kPi * turn);
}

void GcRuk::LeaveVine()
{
    if (DropVine() && mMoveInterpreter)
        mMoveInterpreter->ForceAnim(kIdleSlot);
}

bool GcRuk::DropVine()
{
    if (mVineID == kNoIdentifier)
        return false;
    if (GcVine* vine = GcModelDirector::GetVine(mVineID))
        vine->Release();
    mVineID = kNoIdentifier;
    mVineHolderMatrix = nullptr;
    mPoseAtVine = true;
    if (mMotionSystem) {
        mMotionSystem->SetVelocity(0.0f, 0.0f, 0.0f);
        mMotionSystem->mMS_Flags |= GcMotionSystem::kActive;
    }
    return true;
}
