// The follow mode's look input and the turn it makes: the mouse, or the camera keys under the
// keyboard preset, turns the hero (or the character carrying it, or the vine it hangs on) and
// tilts the camera.

#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"

#include <cmath>

namespace {

constexpr float kRadiansToDegrees = 57.29578f;
constexpr float kHalfTurn = 180.0f;

} // namespace

GcZorvCamera::GtLookInput GcZorvCamera::ReadLookInput()
{
    GtLookInput look;
    if (sCameraUseMouse) {
        MtUInt16 buttons = 0;
        GcMouseDriver::GetMouseData(look.horizontal, look.vertical, buttons);
        return look;
    }
    if (mKeyFlags & kKeyUp)
        look.vertical = -kLookKeyInput;
    else if (mKeyFlags & kKeyDown)
        look.vertical = kLookKeyInput;
    if (mKeyFlags & kKeyRight)
        look.horizontal = kLookKeyInput;
    else if (mKeyFlags & kKeyLeft)
        look.horizontal = -kLookKeyInput;
    if (mKeyFlags == kKeyCentre)
        mPitch = 0.0f;
    return look;
}

bool GcZorvCamera::TurnVine(float horizontal)
{
    GcRuk& hero = *GcGame::sRuk;
    if (!hero.mVineHolderMatrix || horizontal == 0.0f)
        return false;
    hero.OrientOnVine(horizontal * mMouseSensitivity * kVineTurnPerLookUnit);
    return true;
}

void GcZorvCamera::TurnHero(float horizontal, double step)
{
    GcRuk& hero = *GcGame::sRuk;
    if (horizontal == 0.0f)
        return;
    GcCharacter& turned = hero.mHolderObj ? *hero.mHolderObj : static_cast<GcCharacter&>(hero);
    if (!turned.mMoveInterpreter)
        return;

    const float heading = turned.mMoveInterpreter->mEulerAngles.mY * kRadiansToDegrees;
    // An amount per frame: the step only enters the cap.
    float turn = horizontal * mMouseSensitivity * kTurnPerLookUnit;
    if (mLimitTurnRate) {
        const auto limit = float(double(mMaxTurnRate) * step);
        if (std::fabs(turn) > limit)
            turn = turn >= 0.0f ? limit : -limit;
    }
    // At the end of the range the input drives towards, the heading goes over to the other end
    // and this frame's turn is dropped.
    float turnedTo;
    if (horizontal > 0.0f)
        turnedTo = heading > -kHalfTurn ? heading + turn : kHalfTurn;
    else
        turnedTo = heading < kHalfTurn ? heading + turn : -kHalfTurn;
    turned.SetOrientation(turnedTo);
    turned.mMoveInterpreter->UpdateForwardVector();
}
