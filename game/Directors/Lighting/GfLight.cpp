/*
 * Builds the game's point, directional, spot and ambient lights, animates them by style and passes
 * them to the device. Each constructor fills the light record with one of the complete set-ups
 * and, except for the ambient light, then applies an intensity. Process advances the style's
 * animation and Render claims a device slot; both skip an inactive light.
 */
#include "Directors/Lighting/GfLight.h"

#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderer.h"

namespace {

constexpr float kPointAngleStep = GcLight::kTwoPi / 50.0f;
constexpr float kSineAngleStep = GcLight::kTwoPi / 75.0f;

McFastColor FastColor(const McRGBAFloats& colour)
{
    return McFastColor(colour.mRed, colour.mGreen, colour.mBlue, colour.mAlpha);
}

McFastVector FastVector(float x, float y, float z)
{
    return McFastVector{x, y, z};
}

float Brightened(float intensity)
{
    // Only strong lights are raised: 1.0 becomes 1.2, while 0.9 stays as it is.
    return intensity > 0.9f ? intensity * 1.2f : intensity;
}

} // namespace

GcLight::GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& position, GeLightStyle style,
                 MeAttenuationAlgorithm, float range)
    : mStyle(style), mFrameCounter(style == kLS_Projectile ? 0 : 1), mAngleStep(kPointAngleStep),
      mRadius(1.5f), mHeight(3.0f)
{
    if (style == kLS_Orbit) {
        // The step is a fiftieth of a turn, so a Fraction() of 0.5 starts the light 25 steps, or
        // half a turn, along its circle.
        mAngle = mAngleStep * (50.0f * Fraction());
    } else if (style == kLS_Sine) {
        mAngleStep = kSineAngleStep;
        mRadius = 3.0f;
        mHeight = 5.0f;
    }
    SetPointLight(FastColor(colour), FastVector(position.mX, position.mY, position.mZ), range);
    // Has to follow the set-up, which writes the plain colour over diffuse and specular and
    // supplies the base colour that is scaled here.
    SetIntensity(Brightened(intensity));
}

GcLight::GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& direction)
{
    SetDirectionalLight(FastColor(colour), FastVector(direction.mX, direction.mY, direction.mZ));
    SetIntensity(Brightened(intensity));
}

GcLight::GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& position,
                 const McVector& direction, float inner, float outer, float range)
    : mStyle(kLS_Spot)
{
    SetSpotLight(FastColor(colour), FastVector(position.mX, position.mY, position.mZ),
                 FastVector(direction.mX, direction.mY, direction.mZ), inner, outer, range, true);
    SetIntensity(intensity > 1.0f ? 1.0f : intensity < 0.0f ? -1.9f : intensity);
}

GcLight::GcLight(const McRGBAFloats& colour)
{
    // No intensity is applied, since SetIntensity would add diffuse and specular light and leave
    // the ambient colour unchanged.
    SetAmbientLight(FastColor(colour));
}

bool GcLight::Process(double, double, McRenderNode*)
{
    if (!IsActive())
        return true;
    switch (mStyle) {
    case kLS_Flicker:
        Flicker();
        break;
    case kLS_Orbit:
        Orbit();
        break;
    case kLS_Lightning:
        Lightning();
        break;
    case kLS_Projectile:
        Projectile();
        break;
    case kLS_Sine:
        Sine();
        break;
    case kLS_Sword:
        Sword();
        break;
    // Styles without an animation step, such as the spot light's, stay as they were set up.
    default:
        break;
    }
    return true;
}

int GcLight::Render(McRenderNode*)
{
    if (IsActive() && McGraphicsDriver::mpDevice) {
        // The slot is requested inside the test, so an inactive light does not use one up.
        const MtULong slot = McRenderer::GetLightID();
        McGraphicsDriver::mpDevice->SetLight(slot, &mLight);
        McGraphicsDriver::mpDevice->LightEnable(slot, TRUE);
    }
    return McRenderer::kDone;
}

void GcLight::SetPosition(const McPoint3d& position)
{
    // Written whatever the light's type, unlike SetPosDir, which checks it first.
    mLight.Position = {position.mX, position.mY, position.mZ};
}

McPoint3d GcLight::GetPosition() const
{
    return {mLight.Position.x, mLight.Position.y, mLight.Position.z};
}
