/*
 * Fills and reads a device light record through the engine's own type numbers. The stored type
 * decides which fields the position and attenuation calls touch, so SetType has to come first; on
 * a record without a point or directional type those calls change nothing.
 */
#include "render/MfFastLight.h"

#include <cmath>

McFastVector MrNormalizedFastVector(const McFastVector& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // Dividing by a zero length would give NaNs, so the zero vector is returned instead.
    if (length == 0.0f)
        return {};
    return {v.x / length, v.y / length, v.z / length};
}

void McFastLight::SetType(unsigned char type)
{
    if (type == kFastLightPoint)
        mLight.Type = D3DLIGHT_POINT;
    else if (type == kFastLightDirectional)
        mLight.Type = D3DLIGHT_DIRECTIONAL;
}

unsigned char McFastLight::GetType() const
{
    switch (mLight.Type) {
    case D3DLIGHT_POINT:
        return kFastLightPoint;
    case D3DLIGHT_DIRECTIONAL:
        return kFastLightDirectional;
    default:
        return kFastLightUnknown;
    }
}

void McFastLight::SetPosDir(McFastVector vector)
{
    if (mLight.Type == D3DLIGHT_POINT) {
        mLight.Position = {vector.x, vector.y, vector.z};
    } else if (mLight.Type == D3DLIGHT_DIRECTIONAL) {
        const McFastVector d = MrNormalizedFastVector(vector);
        mLight.Direction = {d.x, d.y, d.z};
    }
}

McFastVector McFastLight::GetPosDir() const
{
    if (mLight.Type == D3DLIGHT_POINT)
        return {mLight.Position.x, mLight.Position.y, mLight.Position.z};
    if (mLight.Type == D3DLIGHT_DIRECTIONAL)
        return {mLight.Direction.x, mLight.Direction.y, mLight.Direction.z};
    return {};
}

void McFastLight::SetColor(McFastColor colour, float intensity)
{
    const D3DCOLORVALUE& c = colour.mColor;
    // The intensity is not stored apart, so GetColor returns the scaled colour: red 0.5 at
    // intensity 2 reads back as 1.0.
    mLight.Diffuse = mLight.Specular = {c.r * intensity, c.g * intensity, c.b * intensity, c.a * intensity};
}

McFastColor McFastLight::GetColor() const
{
    const D3DCOLORVALUE& d = mLight.Diffuse;
    return {d.r, d.g, d.b, d.a};
}

void McFastLight::SetFarAttenuation(float, float end)
{
    if (mLight.Type != D3DLIGHT_POINT)
        return;
    // With factors 1, 0, 0 the light keeps full strength at every distance up to Range, where it
    // stops; the start distance is ignored.
    mLight.Attenuation0 = 1.0f;
    mLight.Attenuation1 = 0.0f;
    mLight.Attenuation2 = 0.0f;
    mLight.Range = end;
}
