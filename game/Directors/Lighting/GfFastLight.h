#pragma once
// The game's light description: a device light record with point, directional, spot and
// ambient set-ups, an on/off switch and an intensity. The colours in the record are what
// the device receives; mBaseColor is the colour before the intensity.

#include "platform/d3d/MfD3D8Types.h"
#include "render/MfFastColor.h"
#include "render/MfFastLight.h"
#include "render/MfFastVector.h"

class GcFastLight {
public:
    GcFastLight() = default;
    explicit GcFastLight(unsigned char type) { SetType(type); }
    virtual ~GcFastLight() = default;

    // 1 point, 2 directional, 3 spot; any other value leaves the type as it is.
    virtual void SetType(unsigned char type);
    virtual unsigned char GetType() const;
    virtual void SetPosDir(McFastVector vector);
    virtual McFastVector GetPosDir() const;
    // Diffuse, specular and the base colour become the colour; the intensity is not applied.
    virtual void SetColor(McFastColor colour);
    virtual McFastColor GetColor() const { return mBaseColor; }
    virtual void SetNearAttenuation(float, float) {}
    virtual float GetNearAttenStart() const { return -1.0f; }
    virtual float GetNearAttenEnd() const { return -1.0f; }
    // A point light takes the range rule with the end as its range.
    virtual void SetFarAttenuation(float start, float end);
    virtual float GetFarAttenStart() const { return -1.0f; }
    virtual float GetFarAttenEnd() const;

    // Each set-up clears the record first; the switch and the intensity stay.
    void SetPointLight(const McFastColor& colour, const McFastVector& position, float range);
    void SetDirectionalLight(const McFastColor& colour, const McFastVector& direction);
    void SetSpotLight(const McFastColor& colour, const McFastVector& position, const McFastVector& direction,
                      float inner, float outer, float range, bool degrees);
    void SetAmbientLight(const McFastColor& colour);
    void SetPosDir(McFastVector position, McFastVector direction);
    McFastVector GetPos() const;
    McFastVector GetDir() const;
    void SetActive(bool active) { mActive = active; }
    bool IsActive() const { return mActive; }
    // Diffuse and specular become the base colour with all four channels times the value.
    void SetIntensity(float intensity);

    D3DLIGHT8 mLight{};
    bool mActive = true;
    float mIntensity = 1.0f;
    McFastColor mBaseColor;

private:
    void SetRange(float range);
    void SetColours(const McFastColor& colour);
};
