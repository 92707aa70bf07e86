#pragma once
// The game's light: a scene object that hands its device light record to the next free light
// slot each time the render pass reaches it, and animates by its style once per processed frame
// (so every period counts frames, not seconds).

#include "Directors/Lighting/GfFastLight.h"
#include "Directors/Lighting/GfLightStyle.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfVector.h"
#include "render/MfPointLight.h"
#include "render/MfRenderObject.h"
#include "script/osi/MfOSIClassName.h"

class GcLight : public McRenderObject, public GcFastLight {
public:
    // Point light of any style; an intensity above 0.9 shines 1.2 times brighter. The
    // attenuation follows from the range alone.
    GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& position, GeLightStyle style,
            MeAttenuationAlgorithm attenuation, float range);
    // Directional light, brightened as the point light.
    GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& direction);
    // Spot light: angles in degrees; intensity capped at 1, a negative one becomes -1.9.
    GcLight(const McRGBAFloats& colour, float intensity, const McPoint3d& position, const McVector& direction,
            float inner, float outer, float range);
    // Ambient light: adds its colour to every lit surface.
    explicit GcLight(const McRGBAFloats& colour);

    // One step of the style while the light is on; always true.
    bool Process(double time, double step, McRenderNode* node) override;
    // Takes a device light slot while on; always -1.
    int Render(McRenderNode* node) override;

    // Orbit and sine lights: a period of 2 pi per that many frames, radius and height about the
    // hero. A period of 0 (or not finite) is refused.
    void SetOrbit(float period, float radius, float height);
    void SetPosition(const McPoint3d& position);
    McPoint3d GetPosition() const;

    void Flicker();
    void Orbit();
    void Sine();
    void Sword();
    void Lightning();
    void Projectile();

    static constexpr float kTwoPi = 6.2831855f;

    GeLightStyle mStyle = kLS_Constant;
    McIdentifier mID = kNoIdentifier;
    MtUInt16 mFrameCounter = 0;
    bool mFlashOn = false;
    float mAngleStep = 0.0f;
    float mAngle = 0.0f;
    float mAngle2 = 0.0f;
    float mRadius = 0.0f;
    float mHeight = 0.0f;

    // The strike point that every lightning light shares.
    static McPoint3d sStrikePoint;

    // One draw of the game's random channel 0, and its absolute value times 2^-31, in [0, 1).
    static MtLong Draw();
    static float Fraction();
};

OSI_SCRIPT_CLASS(GcLight);
