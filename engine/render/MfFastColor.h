#pragma once
// An RGBA colour of four floats in the layout of the device's colour value, nominally 0 to 1
// (nothing clamps them).

#include "platform/d3d/MfD3D8Types.h"

class McFastColor {
public:
    // Opaque white.
    McFastColor() : mColor{1.0f, 1.0f, 1.0f, 1.0f} {}
    // Each byte times the float nearest 1/255, so 255 gives 1.0.
    McFastColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
    // A packed A8R8G8B8 colour; the engine passes only 0, which gives (0, 0, 0, 0).
    explicit McFastColor(std::uint32_t packed);
    McFastColor(float r, float g, float b, float a) : mColor{r, g, b, a} {}
    McFastColor(const McFastColor& other) = default;
    McFastColor& operator=(const McFastColor& other) = default;
    virtual ~McFastColor() = default;

    D3DCOLORVALUE mColor;
};
