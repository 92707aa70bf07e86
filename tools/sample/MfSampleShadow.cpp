/*
 * Paints a small square of one dark grey whose alpha alone varies, returned as TGA bytes.
 */
#include "tools/sample/MfSampleShadow.h"

#include "tools/formats/MfTGAWriter.h"

#include <cmath>

std::vector<MtUInt8> MrSampleShadowTexture()
{
    constexpr int kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float r = std::hypot(float(x) - 15.5f, float(y) - 15.5f) / 16.0f;
            // Squaring r keeps the middle dark: halfway out alpha is still 0.6.
            const float alpha = r < 1.0f ? 0.8f * (1.0f - r * r) : 0.0f;
            pixels.push_back(MtULong(alpha * 255.0f) << 24 | 0x101010u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}
