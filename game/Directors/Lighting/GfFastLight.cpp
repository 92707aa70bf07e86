/*
 * Fills and reads a Direct3D 8 light record. The type stored in the record decides which fields
 * the position, direction and attenuation methods touch, so it has to be set before them. The
 * complete set-ups start from an empty record, while the single setters change the one that is
 * there. The base colour is kept apart from the record's colours so that the intensity can be
 * changed repeatedly.
 */
#include "Directors/Lighting/GfFastLight.h"

namespace {

constexpr float kDegreesToRadians = 0.017453292f;

D3DVECTOR ToD3D(const McFastVector& v)
{
    return {v.x, v.y, v.z};
}

McFastVector FromD3D(const D3DVECTOR& v)
{
    return {v.x, v.y, v.z};
}

} // namespace

void GcFastLight::SetType(unsigned char type)
{
    if (type == kFastLightPoint)
        mLight.Type = D3DLIGHT_POINT;
    else if (type == kFastLightDirectional)
        mLight.Type = D3DLIGHT_DIRECTIONAL;
    else if (type == kFastLightSpot)
        mLight.Type = D3DLIGHT_SPOT;
}

unsigned char GcFastLight::GetType() const
{
    switch (mLight.Type) {
    case D3DLIGHT_POINT:
        return kFastLightPoint;
    case D3DLIGHT_DIRECTIONAL:
        return kFastLightDirectional;
    case D3DLIGHT_SPOT:
        return kFastLightSpot;
    default:
        return kFastLightUnknown;
    }
}

void GcFastLight::SetPosDir(McFastVector vector)
{
    // A spot light needs both a position and a direction, so this form leaves it unchanged; the
    // overload with two vectors serves it.
    if (mLight.Type == D3DLIGHT_POINT)
        mLight.Position = ToD3D(vector);
    else if (mLight.Type == D3DLIGHT_DIRECTIONAL)
        mLight.Direction = ToD3D(MrNormalizedFastVector(vector));
}

McFastVector GcFastLight::GetPosDir() const
{
    if (mLight.Type == D3DLIGHT_POINT)
        return FromD3D(mLight.Position);
    if (mLight.Type == D3DLIGHT_DIRECTIONAL)
        return FromD3D(mLight.Direction);
    // A spot light also ends here; GetPos and GetDir return its two vectors separately.
    return {};
}

void GcFastLight::SetColours(const McFastColor& colour)
{
    mLight.Diffuse = mLight.Specular = colour.mColor;
    mBaseColor = colour;
}

void GcFastLight::SetColor(McFastColor colour)
{
    SetColours(colour);
}

// Direct3D's factor 1 / (A0 + A1 d) is then 0.15 r / d: 1 at 0.15 r, 0.15 at the range.
void GcFastLight::SetRange(float range)
{
    // The test also keeps the division away from zero. A range of 20 gives Attenuation1 = 1/3, so
    // the factor is 1 at distance 3 and 0.15 at 20; closer than 3 it exceeds 1.
    if (range > 0.0f) {
        mLight.Attenuation0 = 0.0f;
        mLight.Attenuation1 = float(1.0 / (0.15 * double(range)));
        mLight.Range = range;
    } else {
        // A range of zero or less means no fading with distance, out to 10000 units.
        mLight.Attenuation0 = 1.0f;
        mLight.Attenuation1 = 0.0f;
        mLight.Range = 10000.0f;
    }
}

void GcFastLight::SetFarAttenuation(float, float end)
{
    if (mLight.Type != D3DLIGHT_POINT)
        return;
    SetRange(end);
    // SetRange does not touch the quadratic term, and the record is not cleared here as it is in
    // SetPointLight, so an earlier value would otherwise remain.
    mLight.Attenuation2 = 0.0f;
}

float GcFastLight::GetFarAttenEnd() const
{
    return mLight.Type == D3DLIGHT_POINT ? mLight.Range : -1.0f;
}

void GcFastLight::SetPointLight(const McFastColor& colour, const McFastVector& position, float range)
{
    mLight = {};
    mLight.Type = D3DLIGHT_POINT;
    SetColours(colour);
    mLight.Position = ToD3D(position);
    SetRange(range);
}

void GcFastLight::SetDirectionalLight(const McFastColor& colour, const McFastVector& direction)
{
    mLight = {};
    mLight.Type = D3DLIGHT_DIRECTIONAL;
    SetColours(colour);
    // Stored as given, whereas SetPosDir normalises the direction first.
    mLight.Direction = ToD3D(direction);
}

void GcFastLight::SetSpotLight(const McFastColor& colour, const McFastVector& position,
                               const McFastVector& direction, float inner, float outer, float range,
                               bool degrees)
{
    mLight = {};
    mLight.Type = D3DLIGHT_SPOT;
    SetColours(colour);
    mLight.Position = ToD3D(position);
    mLight.Direction = ToD3D(direction);
    // Direct3D expects both cone angles in radians, so an outer angle of 90 degrees becomes about
    // 1.571.
    mLight.Theta = degrees ? inner * kDegreesToRadians : inner;
    mLight.Phi = degrees ? outer * kDegreesToRadians : outer;
    mLight.Falloff = 1.0f;
    mLight.Attenuation0 = 1.0f;
    mLight.Attenuation1 = 0.0f;
    // With constant attenuation the light does not fade with distance but stops at the range; an
    // argument of 10 lets it reach 30 units.
    mLight.Range = 3.0f * range;
}

void GcFastLight::SetAmbientLight(const McFastColor& colour)
{
    mLight = {};
    // Direct3D 8 has no ambient light type, so a directional light carries the colour in Ambient
    // while diffuse and specular stay black. GetType therefore reports it as directional.
    mLight.Type = D3DLIGHT_DIRECTIONAL;
    mLight.Ambient = colour.mColor;
    mBaseColor = colour;
    mLight.Attenuation0 = 1.0f;
    mLight.Attenuation1 = 0.0f;
    mLight.Range = 10000.0f;
}

void GcFastLight::SetPosDir(McFastVector position, McFastVector direction)
{
    if (mLight.Type == D3DLIGHT_POINT) {
        mLight.Position = ToD3D(position);
    } else if (mLight.Type == D3DLIGHT_SPOT) {
        mLight.Position = ToD3D(position);
        mLight.Direction = ToD3D(MrNormalizedFastVector(direction));
    } else if (mLight.Type == D3DLIGHT_DIRECTIONAL) {
        mLight.Direction = ToD3D(MrNormalizedFastVector(direction));
    }
}

McFastVector GcFastLight::GetPos() const
{
    if (mLight.Type == D3DLIGHT_POINT || mLight.Type == D3DLIGHT_SPOT)
        return FromD3D(mLight.Position);
    return {};
}

McFastVector GcFastLight::GetDir() const
{
    if (mLight.Type == D3DLIGHT_SPOT || mLight.Type == D3DLIGHT_DIRECTIONAL)
        return FromD3D(mLight.Direction);
    return {};
}

void GcFastLight::SetIntensity(float intensity)
{
    mIntensity = intensity;
    const D3DCOLORVALUE& c = mBaseColor.mColor;
    // Scaled from the base colour and not from the current diffuse, so calls do not build up:
    // setting 0.5 twice turns 0.8 into 0.4 both times.
    mLight.Diffuse = mLight.Specular = {c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity};
}
