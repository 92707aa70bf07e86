// The four ways the animation pass puts the root bone into the world: on the bone of a
// character that carries it, hanging from a vine by the left hand, under AI input from the move
// interpreter alone, and freely with the swim attitude of one hero.
#include "Character/GfCharacter.h"

#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "platform/d3d/MfD3DMath.h"

#include <cmath>

namespace {

constexpr float kHalfPi = 1.5707963705062866f;
constexpr McIdentifier kSwimmingHero{MrFourCC("vyra")};

void MultiplyBy(McFastMatrix& m, const D3DMATRIX& by)
{
    // The new matrix goes on the right, so each call acts after the transforms already in m; the
    // order of calls in the placement methods matters.
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, by);
}

void Rotate(McFastMatrix& m, void (*make)(D3DMATRIX&, float), float angle)
{
    D3DMATRIX rotation;
    make(rotation, angle);
    MultiplyBy(m, rotation);
}

void MultiplyByScale(McFastMatrix& m, float scale)
{
    D3DMATRIX s;
    D3DUtil_SetIdentityMatrix(s);
    // The fourth diagonal element stays 1, so only the three axes are scaled.
    s._11 = s._22 = s._33 = scale;
    MultiplyBy(m, s);
}

void ClearTranslation(McFastMatrix& m)
{
    m._41 = m._42 = m._43 = 0.0f;
}

void Translate(McFastMatrix& m, const McPoint3d& by)
{
    // Added straight to the translation row, so the offset is not turned or scaled by what m
    // already holds.
    m._41 += by.mX;
    m._42 += by.mY;
    m._43 += by.mZ;
}

} // namespace

void GcCharacter::PlaceCarried(McFastMatrix& root) const
{
    // The root's own offset must go before the holder's matrix is applied, or the character would
    // sit beside the carrying bone. mHolderMatrix has to be set.
    ClearTranslation(root);
    Rotate(root, D3DUtil_SetRotateXMatrix, kHalfPi);
    MultiplyBy(root, mHolderMatrix->mMatrix);
}

void GcCharacter::PlaceOnVine(McFastMatrix& root, const McPoint3d& grip)
{
    float angle = mOrientOffset;
    // A quarter turn either way is the resting angle. Otherwise each call adds 15 degrees,
    // whatever the frame time: from 0, six calls reach the rest angle. Past half a turn the angle
    // wraps, so 170 degrees goes to 185 and is stored as -175.
    const bool atRest =
        float(std::fabs(angle - kHalfPi)) <= 0.00001f || float(std::fabs(angle + kHalfPi)) <= 0.00001f;
    if (!atRest) {
        angle = mOrientOffset = angle + 0.2617994f;
        if (angle >= 3.1415927f)
            angle = mOrientOffset = angle - 6.2831855f;
    }
    Rotate(root, D3DUtil_SetRotateYMatrix, angle);
    ClearTranslation(root);
    MultiplyBy(root, mVineHolderMatrix->mMatrix);
    // The grip is added after the vine bone's matrix, so it shifts the result in world axes.
    Translate(root, grip);
}

void GcCharacter::PlaceUnderAI(McFastMatrix& root) const
{
    const GcMoveInterpreter& interpreter = *mMoveInterpreter;
    const McPoint3d angles = interpreter.mEulerAngles;
    // Scale, then Z, X and Y turns, then position: the position comes last so that neither scale
    // nor turns move it.
    MultiplyByScale(root, interpreter.mScale);
    Rotate(root, D3DUtil_SetRotateZMatrix, angles.mZ);
    Rotate(root, D3DUtil_SetRotateXMatrix, angles.mX);
    Rotate(root, D3DUtil_SetRotateYMatrix, angles.mY);
    Translate(root, interpreter.mPosition);
}

void GcCharacter::PlaceFree(McFastMatrix& root, double dt)
{
    const GcCharacterMoveInterpreter& interpreter = *mMoveInterpreter;
    const McPoint3d angles = interpreter.mEulerAngles;
    const bool swimming =
        mCharacterID == kSwimmingHero &&
        (interpreter.IsPlayingForceable(kSwimSlot, 1) || interpreter.IsPlayingForceable(kSwimStrokeSlot, 1) ||
         interpreter.IsPlayingForceable(kDolphinDiveSlot, 1));
    if (swimming) {
        // Without a camera the look is level along +Z, which gives no pitch below.
        McVector look = GcGame::sCamera ? GcGame::sCamera->GetLookAtVector() : McVector(0.0f, 0.0f, 1.0f);
        look.Normalize(0.00001f);
        // The pitch follows the height of the look vector: 0 when level, a quarter turn when
        // straight up or down.
        if (mMotionSystem && !(mMotionSystem->mMS2_Flags & 0x4000))
            Rotate(root, D3DUtil_SetRotateXMatrix, float(double(look.mY) * -1.5707963705062866));
        // A stored heading of 999 or more counts as no previous heading, so no roll is made from
        // it.
        if (mLastEulerRotY < 999.0) {
            float raw = float((double(mLastEulerRotY) - double(angles.mY)) * 40.0 * dt);
            if (raw > 0.35)
                raw = 0.35f;
            else if (raw < -0.35)
                raw = -0.35f;
            // Averaging with the last roll eases the lean in. A turn of 0.5 radians at dt 0.02
            // gives 0.4, cut to 0.35; from a last roll of 0 the result is 0.175, and 0.2625 on the
            // next equal step.
            const float roll = float((double(raw) + double(mLastRoll)) * 0.5);
            Rotate(root, D3DUtil_SetRotateZMatrix, kHalfPi * roll);
            mLastRoll = roll;
        }
        // Stored even when no roll was made, so the next swimming frame has a heading to compare
        // with.
        mLastEulerRotY = angles.mY;
    }
    if (interpreter.mScale != 1.0f)
        MultiplyByScale(root, interpreter.mScale);
    root.RotateY(angles.mY);
    root.RotateX(angles.mX);
    root.RotateZ(angles.mZ);
    Translate(root, interpreter.mPosition);
}
