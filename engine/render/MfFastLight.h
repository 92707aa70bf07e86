#pragma once
// The engine's light description: a device light record behind a small interface of type,
// position or direction, colour and attenuation. The engine numbers light types 1 point and
// 2 directional; the record keeps the device's numbers.

#include "platform/d3d/MfD3D8Types.h"
#include "render/MfFastColor.h"
#include "render/MfFastVector.h"

// Engine light types as SetType takes them and GetType gives them.
constexpr unsigned char kFastLightPoint = 1;
constexpr unsigned char kFastLightDirectional = 2;
constexpr unsigned char kFastLightSpot = 3;
constexpr unsigned char kFastLightUnknown = 255;

class McFastLight {
public:
    // Every field of the record zero (so no valid light type yet).
    McFastLight() = default;
    virtual ~McFastLight() = default;

    // 1 point, 2 directional; any other value leaves the type as it is.
    virtual void SetType(unsigned char type);
    // 1 point, 2 directional, 255 anything else.
    virtual unsigned char GetType() const;
    // A point light's position, or a directional light's direction (normalised).
    virtual void SetPosDir(McFastVector vector);
    virtual McFastVector GetPosDir() const;
    // Diffuse and specular become the colour with all four channels times the intensity.
    virtual void SetColor(McFastColor colour, float intensity);
    virtual McFastColor GetColor() const;
    virtual void SetNearAttenuation(float, float) {}
    virtual float GetNearAttenStart() const { return -1.0f; }
    virtual float GetNearAttenEnd() const { return -1.0f; }
    // A point light gets constant attenuation 1 and the end as its range.
    virtual void SetFarAttenuation(float start, float end);
    virtual float GetFarAttenStart() const { return -1.0f; }
    virtual float GetFarAttenEnd() const { return -1.0f; }

    D3DLIGHT8 mLight{};
};

// A direction divided by its length; a zero vector stays zero.
McFastVector MrNormalizedFastVector(const McFastVector& v);
