/*
 * Paints the ground, wall, sky, water and plant pictures pixel by pixel and returns each as TGA
 * bytes. They all draw on one position hash: used raw it gives grain and a shade for each block,
 * and blended between lattice points it gives patches, clouds, ripples and leaves. The value then
 * picks a place between two colours. Nothing is kept between calls, and each picture uses its own
 * seeds so that the patterns differ.
 */
#include "tools/sample/MfSampleTextures.h"

#include "tools/formats/MfTGAWriter.h"

#include <algorithm>
#include <cmath>

namespace {

// A repeatable value in [0, 1) for a pixel, so that the pictures are the same on every build.
float Hash(int x, int y, int seed)
{
    MtULong h = MtULong(x) * 374761393u + MtULong(y) * 668265263u + MtULong(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    // Sixteen bits over 65536 keep the result below 1: the largest is 65535 / 65536.
    return float((h ^ (h >> 16)) & 0xFFFF) / 65536.0f;
}

// Smooth noise that wraps every `period` pixels, so that a tile joins its neighbours.
float Noise(float x, float y, int period, int seed)
{
    // x and y are in lattice cells and so is the period: a caller that divides its pixels by 8
    // passes its size over 8.
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const float fx = x - float(x0), fy = y - float(y0);
    const auto at = [&](int i, int j) {
        // The second modulo brings negative indices into range: with a period of 8, -1 becomes 7.
        return Hash(((i % period) + period) % period, ((j % period) + period) % period, seed);
    };
    // The weights flatten out at 0 and 1, so no crease shows where two cells meet.
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float top = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * sx;
    const float bottom = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

// Blends each colour channel from a at t = 0 to b at t = 1. The result is opaque whatever alpha a
// and b carry, so clear pixels can't come from here.
MtULong Mix(MtULong a, MtULong b, float t)
{
    t = std::clamp(t, 0.0f, 1.0f);
    MtULong out = 0xFF000000u;
    for (int shift : {0, 8, 16}) {
        const float ca = float((a >> shift) & 0xFF), cb = float((b >> shift) & 0xFF);
        out |= MtULong(std::lround(ca + (cb - ca) * t)) << shift;
    }
    return out;
}

// Darkens toward black; a factor above 1 is clamped and gives the colour itself.
MtULong Scale(MtULong colour, float factor)
{
    return Mix(0xFF000000u, colour, factor);
}

} // namespace

std::vector<MtUInt8> MrSampleGroundTexture(MtULong light, MtULong dark)
{
    constexpr int kSize = 64;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float patches = Noise(float(x) / 8.0f, float(y) / 8.0f, kSize / 8, 1);
            // Halving y gives two rows the same value, so the grain forms short upright strokes.
            const float blades = Hash(x, y / 2, 2);
            // The weight stays between 0.075 and 0.975, so neither colour is reached in full.
            pixels.push_back(Mix(dark, light, 0.25f + 0.55f * patches + 0.35f * (blades - 0.5f)));
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

std::vector<MtUInt8> MrSampleWallTexture(MtULong tone)
{
    constexpr int kSize = 64, kRow = 16, kBlock = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const int row = y / kRow;
            // Odd rows move by half a block, 16 pixels. The wrap at kSize keeps a block that
            // crosses the picture's edge whole: in row 1, x = 48 gives 0 and x = 0 gives 16, both
            // in the same block.
            const int shifted = (x + (row % 2) * kBlock / 2) % kSize;
            const bool mortar = y % kRow < 2 || shifted % kBlock < 2;
            const int block = row * 4 + shifted / kBlock;
            const float shade = 0.75f + 0.25f * Hash(block, 0, 3) + 0.12f * (Hash(x, y, 4) - 0.5f);
            pixels.push_back(mortar ? Scale(tone, 0.35f) : Scale(tone, shade));
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

std::vector<MtUInt8> MrSampleSkyTexture()
{
    constexpr int kWidth = 64, kHeight = 128, kHorizon = 96;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            // The hills' outline: two waves of different lengths, wrapping across the width.
            const float angle = 6.2831853f * float(x) / float(kWidth);
            // Whole numbers of waves, 2 and 5, make the outline meet itself at the sides; it stays
            // between rows 82 and 98.
            const float ridge =
                float(kHorizon) - 6.0f - 5.0f * std::sin(angle * 2.0f) - 3.0f * std::sin(angle * 5.0f + 1.0f);
            if (float(y) > ridge) {
                const float depth = (float(y) - ridge) / 30.0f;
                pixels.push_back(Mix(0xFF5A8070u, 0xFF2E5A3Cu,
                                     depth + 0.2f * Noise(float(x) / 4.0f, float(y) / 4.0f, 16, 5)));
                continue;
            }
            const float height = float(y) / float(kHorizon);
            // Squaring the height holds the deep blue longer: halfway to the horizon the blend is
            // only a quarter.
            MtULong sky = Mix(0xFF2F6FD0u, 0xFFBFD8F0u, height * height);
            const float cloud = Noise(float(x) / 8.0f, float(y) / 6.0f, kWidth / 8, 6);
            // None in the top rows, which the roof over the sky takes, nor near the hills.
            const float amount = std::clamp((cloud - 0.62f) * 4.0f, 0.0f, 1.0f) *
                                 std::clamp((height - 0.05f) * 10.0f, 0.0f, 1.0f) *
                                 (height < 0.85f ? 1.0f : 0.0f);
            pixels.push_back(Mix(sky, 0xFFF6F8FCu, amount));
        }
    return MrBuildTGA(kWidth, kHeight, pixels);
}

std::vector<MtUInt8> MrSampleWaterTexture()
{
    constexpr int kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float ripple = Noise(float(x) / 4.0f, float(y) / 4.0f, kSize / 4, 7);
            pixels.push_back(Mix(0xFF1E4F9Au, 0xFF6FA8E0u, ripple));
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

std::vector<MtUInt8> MrSamplePlantTexture()
{
    constexpr int kSize = 32;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // A dome on a short stem, the first row at the foot of the model's faces; the leaves
            // thin out toward its rim.
            const float dx = (float(x) - 15.5f) / 15.5f, dy = (float(y) - 19.0f) / 12.0f;
            const float rim = dx * dx + dy * dy;
            const bool stem = y < 9 && x >= 14 && x <= 17;
            const float leaf = Noise(float(x) / 3.0f, float(y) / 3.0f, kSize / 3, 11);
            // Tested first, so the stem stays unbroken in rows 7 and 8, where the dome overlaps
            // it.
            if (stem)
                pixels.push_back(0xFF5A3A1Eu);
            else if (rim <= 1.0f && leaf > 0.2f + 0.25f * rim)
                pixels.push_back(Mix(0xFF1F5A1Cu, 0xFF6DB84Au, leaf));
            else
                pixels.push_back(0x00000000u);
        }
    return MrBuildTGA(kSize, kSize, pixels);
}
