// The per-frame animation steps of the light styles.
#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "foundation/MfRandom.h"

#include <cmath>
#include <cstdlib>

// Written by a lightning light as it enters a long pause and read by any such light when it next
// flashes, so their flashes gather at one point.
McPoint3d GcLight::sStrikePoint;

namespace {

const McFastColor gBaseColor(0.0f, 0.0f, 0.5f, 0.0f);
const McFastColor gOffColor(0.0f, 0.0f, 0.05f, 0.0f);

// Holds are counted down before they are tested: a drawn hold of 0 or below would wrap the
// 16-bit counter and freeze the light for some 65,000 frames, so it lasts one frame instead.
MtUInt16 Hold(MtLong remainder)
{
    // A remainder has the sign of the draw, so Draw() % 5 runs from -4 to 4; this makes it a hold
    // of 1 to 4 frames.
    const MtLong frames = std::labs(remainder);
    return MtUInt16(frames == 0 ? 1 : frames);
}

bool HeroPosition(McPoint3d& at)
{
    if (!GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return false;
    at = GcGame::sRuk->mMoveInterpreter->mPosition;
    return true;
}

// Past a full turn the angle starts again at exactly 0.
void Advance(float& angle, float step)
{
    angle += step;
    if (angle > GcLight::kTwoPi)
        angle = 0.0f;
}

} // namespace

MtLong GcLight::Draw()
{
    return MrRandom(McIdentifier(0));
}

float GcLight::Fraction()
{
    // Converted to double before the sign is dropped, since negating the smallest long would
    // overflow. A draw of 1073741824 gives 0.5.
    return float(std::fabs(double(Draw())) * (1.0 / 2147483648.0));
}

void GcLight::SetOrbit(float period, float radius, float height)
{
    // Other styles have no orbit, and a period of 0 would make the division below infinite.
    if ((mStyle != kLS_Orbit && mStyle != kLS_Sine) || period == 0.0f || !std::isfinite(period))
        return;
    mAngleStep = kTwoPi / period;
    mRadius = radius;
    mHeight = height;
    // Orbit lights start at a random point of the circle, so several do not move as one: with a
    // period of 60 the step is about 0.105, and a fraction of 0.25 starts the light a quarter turn
    // in. Sine lights start at 0, which keeps their two angles in step.
    if (mStyle == kLS_Orbit)
        mAngle = mAngleStep * (std::fabs(period) * Fraction());
    else
        mAngle = mAngle2 = 0.0f;
}

void GcLight::Flicker()
{
    if (--mFrameCounter != 0)
        return;
    mFrameCounter = Hold(Draw() % 5);
    // Moves the intensity by up to 0.2 either way and keeps it within 0.4 and 1.3: from 1.2, a
    // fraction of 0.9 adds 0.16 and the result is cut to 1.3.
    const float value = mIntensity + (0.4f * Fraction() - 0.2f);
    SetIntensity(value < 0.4f ? 0.4f : value > 1.3f ? 1.3f : value);
}

void GcLight::Orbit()
{
    McPoint3d centre;
    if (!HeroPosition(centre))
        return;
    Advance(mAngle, mAngleStep);
    GcFastLight::SetPosDir(McFastVector{centre.mX + mRadius * std::cos(mAngle), centre.mY + mHeight,
                                        centre.mZ + mRadius * std::sin(mAngle)});
}

void GcLight::Sine()
{
    McPoint3d centre;
    if (!HeroPosition(centre))
        return;
    mAngle += mAngleStep;
    // The second angle turns at half speed and drives x, while the first drives z. When z has
    // finished one period x is only halfway, so the path is a crossing curve that takes about two
    // periods to close.
    mAngle2 += mAngleStep * 0.5f;
    if (mAngle > kTwoPi)
        mAngle = 0.0f;
    if (mAngle2 > kTwoPi)
        mAngle2 = 0.0f;
    GcFastLight::SetPosDir(McFastVector{centre.mX + mRadius * std::cos(mAngle2), centre.mY + mHeight,
                                        centre.mZ + mRadius * std::sin(mAngle)});
}

// Without a hero, or a hero without the finger bone, the light stays where it is.
void GcLight::Sword()
{
    McPoint3d hand;
    if (!GcGame::sRuk ||
        !GcGame::sRuk->GetBonePosition(McIdentifier(MrHashString("Bip01_R_Finger01")), &hand))
        return;
    GcFastLight::SetPosDir(McFastVector{hand.mX, hand.mY, hand.mZ});
}

void GcLight::Lightning()
{
    // Alternates between a lit hold and a dark one; the counter holds the frames left, and the
    // light changes only when it reaches 0.
    if (--mFrameCounter != 0)
        return;
    if (mFlashOn) {
        GcFastLight::SetColor(gOffColor);
        SetIntensity(0.01f);
        // A remainder of 1 to 3 gives a short dark hold of 1 to 6 frames, after which the light
        // flashes again without picking a new strike point itself. A remainder of 0 or below,
        // which includes every negative draw, ends the burst.
        if (Draw() % 4 > 0) {
            mFrameCounter = Hold(Draw() % 7);
        } else {
            // A pause of 25 to 300 frames, never 0, so Hold is not needed. The next strike point
            // lies within 1000 of the origin in x and z, at a height of 200 to 1000.
            mFrameCounter = MtUInt16(std::labs(Draw() % 276) + 25);
            const float x = float(std::labs(Draw() % 2001) - 1000);
            const float y = float(std::labs(Draw() % 801) + 200);
            const float z = float(std::labs(Draw() % 2001) - 1000);
            sStrikePoint = {x, y, z};
        }
        mFlashOn = false;
    } else {
        GcFastLight::SetColor(gBaseColor);
        SetIntensity(2.0f);
        GcFastLight::SetPosDir(McFastVector{sStrikePoint.mX, sStrikePoint.mY, sStrikePoint.mZ});
        mFrameCounter = Hold(Draw() % 6);
        mFlashOn = true;
    }
}

void GcLight::Projectile()
{
    // Here the counter counts up: from 0 the light shimmers for eight steps, and the ninth hides
    // it. It stays registered after that.
    if (mFrameCounter >= 8) {
        GcLightDirector::Hide(mID);
        return;
    }
    // The remainder runs from -30 to 30, so the intensity lies between 0.7 and 1.3.
    SetIntensity(1.0f - 0.01f * float(Draw() % 31));
    ++mFrameCounter;
}
