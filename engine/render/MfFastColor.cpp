/*
 * Turns byte colours into floats by scaling each channel.
 */
#include "render/MfFastColor.h"

namespace {
constexpr float kByteToFloat = 1.0f / 255.0f;
}

McFastColor::McFastColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
    : mColor{r * kByteToFloat, g * kByteToFloat, b * kByteToFloat, a * kByteToFloat}
{
}

// Alpha is the top byte, then red, green and blue: 0x80FF0000 gives red 1.0 and alpha about 0.502.
McFastColor::McFastColor(std::uint32_t packed)
    : McFastColor(static_cast<unsigned char>(packed >> 16), static_cast<unsigned char>(packed >> 8),
                  static_cast<unsigned char>(packed), static_cast<unsigned char>(packed >> 24))
{
}
