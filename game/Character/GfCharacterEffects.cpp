// The timed status effects a character can be put under, and its death.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Object/Collision/GfCollisionObject.h"
#include "Object/Events/GfEventManager.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "render/MfDrawableModel.h"

#include <cmath>

namespace {

constexpr McIdentifier kFreezeKey{MrFourCC("frez")};
constexpr McIdentifier kMaskKey{MrFourCC("mask")};

} // namespace

// Built from the controller ID, so Freeze and Shatter reach the same shell without storing a
// handle.
McIdentifier GcCharacter::FreezeID() const
{
    return GcEventManager::EventKey(mControllerID, kFreezeKey);
}

// True for a character with no input, and for a benign one under AI while its attack collisions
// are off. The effects below test this first and then change nothing.
bool GcCharacter::IgnoresEffects() const
{
    const McIdentifier input = GetInputState();
    return input == kNoInput || (input == kAIInput && mAIController && mAIController->mSLKInfo->Benign() &&
                                 !AttackCollisionActive());
}

// Moves from the character's position toward the camera by three quarters of the body radius, then
// raises the point by the lift. With a radius of 2 the shell sits 1.5 units nearer the eye. The
// move interpreter must exist, as it is read without a test.
McPoint3d GcCharacter::FreezeShellPosition(float lift) const
{
    const McPoint3d& p = mMoveInterpreter->mPosition;
    McVector d(0.0f, 0.0f, 1.0f);
    if (GcGame::sCamera) {
        const McPoint3d& eye = GcGame::sCamera->mCameraPosition;
        const McVector toEye(eye.mX - p.mX, eye.mY - p.mY, eye.mZ - p.mZ);
        const float length = std::sqrt(toEye.mX * toEye.mX + toEye.mY * toEye.mY + toEye.mZ * toEye.mZ);
        // A camera almost on top of the character gives no usable direction, so the default +Z
        // stays and the division by a near-zero length is avoided.
        if (length > 0.00001f)
            d = McVector(toEye.mX / length, toEye.mY / length, toEye.mZ / length);
    }
    const float size = BodyRadius() * 3.0f * 0.25f;
    return {p.mX + d.mX * size, p.mY + d.mY * size + lift, p.mZ + d.mZ * size};
}

const GcCollisionObject* GcCharacter::Body() const
{
    if (!mCollisionPhysics || !mCollisionPhysics->mSystemArray[0])
        return nullptr;
    return mCollisionPhysics->mSystemArray[0]->mCollisionObject;
}

float GcCharacter::BodyRadius() const
{
    // Without a collision body the radius is 0, which also shrinks the freeze shell and its offset
    // to nothing.
    const GcCollisionObject* body = Body();
    return body ? body->mRadius : 0.0f;
}

void GcCharacter::Shake(float seconds)
{
    // A shake already running is not restarted or lengthened. The time goes into mSpecialTime,
    // which Spin, Burn and Freeze also write, so the latest effect to start sets the time for all
    // of them.
    if (IgnoresEffects() || mIsShaking)
        return;
    mIsShaking = true;
    mSpecialTime = seconds;
}

void GcCharacter::Spin(float seconds, float riseRate)
{
    if (IgnoresEffects() || mIsSpinning)
        return;
    mIsSpinning = true;
    mSpinHeight = riseRate;
    mSpecialTime = seconds;
}

void GcCharacter::Burn(float seconds)
{
    if (IgnoresEffects() || mIsBurning)
        return;
    mIsBurning = true;
    mSpecialTime = seconds;
}

void GcCharacter::Freeze(float seconds)
{
    // Unlike the other timed effects there is no test for one already running, so freezing again
    // restarts the time.
    if (IgnoresEffects())
        return;
    if (mpModel)
        mpModel->SetEmissive(McFastColor(MtUInt8(0), MtUInt8(0), MtUInt8(255), MtUInt8(255)));
    mIsFrozen = true;
    mSpecialTime = seconds;
    const GcCollisionObject* body = Body();
    // The same distance FreezeShellPosition uses for its offset, so change both together. A radius
    // of 2 gives 1.5, and the sprite is made with 3 for both sizes.
    const float size = BodyRadius() * 3.0f * 0.25f;
    const McPoint3d at = FreezeShellPosition(body ? 0.5f * body->mTop : 0.0f);
    // A second freeze keeps the shell already shown; the director refuses the new one.
    const McAutoRefPtr<GcAnimSprite> shell =
        new GcAnimSprite("freeze", 2.0f * size, 2.0f * size, 16, 2, at.mX, at.mY, at.mZ,
                         "Root/data/art/spriteanims/freeze/iceshld", false, false, 0.0f, true);
    if (GcNoLightDirector::AddAnimSprite(*shell, FreezeID(), kNoIdentifier))
        GcNoLightDirector::Show(FreezeID(), kNoIdentifier);
    DeactivateAttackCollisions(McIdentifier(0));
}

// Works only on a frozen character: it clears the blue glow, removes the shell under the key
// Freeze used, and then kills. Clearing the flag first lets Animate advance time again, since a
// frozen character animates with a step of 0.
void GcCharacter::Shatter()
{
    if (IgnoresEffects() || !mIsFrozen)
        return;
    mIsFrozen = false;
    if (mpModel)
        mpModel->SetEmissive(McFastColor(MtUInt8(0), MtUInt8(0), MtUInt8(0), MtUInt8(255)));
    GcNoLightDirector::Remove(FreezeID(), kNoIdentifier);
    Kill();
}

void GcCharacter::Kill()
{
    // A second death would start the sequence over with the character listed twice.
    if (mPainfullySlowDeath >= 1.0f)
        return;
    // Marks the death as begun, which is also what the guard above tests, so it must be set for
    // later calls to be turned away.
    mPainfullySlowDeath = 1.0f;
    GcModelDirector::Hide(mControllerID, kNoIdentifier);
    // Drawn among the transparent objects while it fades.
    if (GcTransDirector::sTransNode)
        GrAttachNode(*GcTransDirector::sTransNode, this);
    // A character without a move interpreter has no position, so its mask appears one unit above
    // the origin.
    const McPoint3d& p = mMoveInterpreter ? mMoveInterpreter->mPosition : kZeroPoint3d;
    const McAutoRefPtr<GcAnimSprite> mask =
        new GcAnimSprite("inf masks", 2.0f, 2.0f, 72, 2, p.mX, p.mY + 1.0f, p.mZ,
                         "Root/data/art/spriteanims/InfectedMasks/Vask/Inf_Vask", false, false, 0.0f, false);
    mCharacterDeathMaskID = GcEventManager::EventKey(mControllerID, kMaskKey);
    // It plays once and then takes itself out of the director.
    mask->mID = mCharacterDeathMaskID;
    mask->mSelfDestruct = true;
    mask->Play(false);
    if (GcNoLightDirector::AddAnimSprite(*mask, mCharacterDeathMaskID, kNoIdentifier))
        GcNoLightDirector::Show(mCharacterDeathMaskID, kNoIdentifier);
}
