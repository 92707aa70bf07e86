/*
 * Builds the sample hero and creature as lists of axis-aligned blocks, and paints the skin picture
 * that goes with each figure. A block names a cell of the skin by number, and the skin functions
 * list their colours in that same numbering, so a figure and its skin have to change together. The
 * hero's shadow figure starts from the hero's finished blocks and adds a flat patch at the soles.
 * Nothing is kept between calls: each function returns fresh data.
 */
#include "tools/sample/MfSampleFigure.h"

#include "tools/formats/MfTGAWriter.h"

#include <cmath>
#include <functional>

namespace {

// The skin is 64 x 64 pixels, four cells of 16 pixels each way, so it has room for cells 0 to 15.
constexpr int kCell = 16, kCells = 4, kSize = kCell * kCells;

// A skin of flat cells, some of them painted over by `paint` (cell, x, y inside the cell; 0 keeps
// the flat colour).
std::vector<MtUInt8> Skin(const std::vector<MtULong>& colours,
                          const std::function<MtULong(int, int, int)>& paint)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            // Cells count along the rows: pixel (40, 20) gives 1 * 4 + 2 = 6, the hero's face, and
            // reaches paint as (8, 4) within that cell.
            const int cell = (y / kCell) * kCells + x / kCell;
            const MtULong painted = paint(cell, x % kCell, y % kCell);
            // Cells beyond the colour list come out opaque grey instead of reading past its end.
            pixels.push_back(
                painted ? painted
                        : (std::size_t(cell) < colours.size() ? colours[std::size_t(cell)] : 0xFF808080u));
        }
    return MrBuildTGA(kSize, kSize, pixels);
}

bool In(int x, int y, int x0, int y0, int x1, int y1)
{
    // Both corners are included, so 3, 5, 5, 7 covers nine pixels and equal corners cover one.
    return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}

// The order is the index into the skin's colour list: a cell inserted here needs its colour at the
// same place there.
enum HeroCell { kTrousers, kBoots, kTunic, kBelt, kSkinTone, kHair, kHeroFace };
enum CreatureCell { kHide, kBelly, kLegs, kHorn, kSpikes, kCreatureFace };

// The game keeps a character 0.15 over the ground under it (its motion system's ground offset):
// the hero's figure reaches that far below its root, so that its boots stand on the ground.
constexpr float kGroundOffset = 0.15f;

} // namespace

std::vector<MtFigureBlock> MrSampleHeroFigure()
{
    // The front faces -y: the boots reach out to -0.24 and the back hair sits at +0.30. The belt
    // stands 0.02 proud of the tunic so that it isn't hidden inside it.
    std::vector<MtFigureBlock> blocks = {
        {0, {-0.30f, -0.13f, 0.15f}, {-0.06f, 0.13f, 1.25f}, kTrousers},
        {0, {0.06f, -0.13f, 0.15f}, {0.30f, 0.13f, 1.25f}, kTrousers},
        {0, {-0.32f, -0.24f, 0.0f}, {-0.04f, 0.16f, 0.35f}, kBoots},
        {0, {0.04f, -0.24f, 0.0f}, {0.32f, 0.16f, 0.35f}, kBoots},
        {1, {-0.38f, -0.20f, 1.20f}, {0.38f, 0.20f, 2.20f}, kTunic},
        {1, {-0.40f, -0.22f, 1.22f}, {0.40f, 0.22f, 1.36f}, kBelt},
        {1, {-0.58f, -0.12f, 1.30f}, {-0.40f, 0.12f, 2.15f}, kTunic},
        {1, {0.40f, -0.12f, 1.30f}, {0.58f, 0.12f, 2.15f}, kTunic},
        {1, {-0.57f, -0.10f, 1.10f}, {-0.41f, 0.10f, 1.30f}, kSkinTone},
        {1, {0.41f, -0.10f, 1.10f}, {0.57f, 0.10f, 1.30f}, kSkinTone},
        {2, {-0.10f, -0.10f, 2.20f}, {0.10f, 0.10f, 2.36f}, kSkinTone},
        {2, {-0.26f, -0.26f, 2.34f}, {0.26f, 0.24f, 2.90f}, kSkinTone, kHeroFace},
        {2, {-0.29f, -0.20f, 2.84f}, {0.29f, 0.29f, 3.05f}, kHair},
        {2, {-0.29f, 0.22f, 2.45f}, {0.29f, 0.30f, 2.90f}, kHair},
    };
    // Both ends move, so sizes stay the same: the soles go from 0 to -0.15, the hair's top from
    // 3.05 to 2.90.
    for (MtFigureBlock& block : blocks) {
        block.mMin[2] -= kGroundOffset;
        block.mMax[2] -= kGroundOffset;
    }
    return blocks;
}

std::vector<MtFigureBlock> MrSampleHeroShadowFigure()
{
    // A thin patch at the soles: boxes whose corners stand on a circle, 15 degrees apart.
    constexpr float kThin = 0.02f, kReach = 1.1f, kRadiansPerDegree = 0.017453292f;
    // These blocks are already lowered, so only the patch below has to subtract the ground offset
    // itself.
    std::vector<MtFigureBlock> blocks = MrSampleHeroFigure();
    for (const float degrees : {15.0f, 30.0f, 45.0f, 60.0f, 75.0f}) {
        // At 15 degrees the box reaches about 1.06 by 0.28, at 75 the reverse; the five
        // overlapping boxes together approximate a disc of radius 1.1.
        const float x = kReach * std::cos(degrees * kRadiansPerDegree);
        const float y = kReach * std::sin(degrees * kRadiansPerDegree);
        blocks.push_back({0, {-x, -y, -kGroundOffset}, {x, y, kThin - kGroundOffset}, kBoots});
    }
    return blocks;
}

std::vector<MtUInt8> MrSampleHeroSkin()
{
    // The face cell repeats the skin tone, so its unpainted pixels match the neck and hands.
    const std::vector<MtULong> colours = {0xFF4A3A2Cu, 0xFF3A2414u, 0xFF2E7D32u, 0xFF8A5A20u,
                                          0xFFE8B890u, 0xFF5A3018u, 0xFFE8B890u};
    return Skin(colours, [](int cell, int x, int y) -> MtULong {
        if (cell == kTunic && (x == 7 || x == 8) && y < 10)
            return 0xFF1E5A22u; // the tunic's lacing
        if (cell != kHeroFace)
            return 0;
        // Each eye is a white 3 x 3 square with one dark pixel at its centre; the pair mirrors
        // about the cell's middle, columns 3 to 5 against 10 to 12.
        if (In(x, y, 3, 5, 5, 7) || In(x, y, 10, 5, 12, 7))
            return In(x, y, 4, 6, 4, 6) || In(x, y, 11, 6, 11, 6) ? 0xFF202040u : 0xFFFFFFFFu;
        if (In(x, y, 3, 3, 5, 3) || In(x, y, 10, 3, 12, 3))
            return 0xFF5A3018u; // brows
        if (In(x, y, 5, 11, 10, 11))
            return 0xFF9A4038u; // mouth
        return 0;
    });
}

std::vector<MtFigureBlock> MrSampleCreatureFigure()
{
    // Unlike the hero's, these blocks aren't lowered: the legs start at z 0. The belly begins in
    // front of the hide, at -0.52 against -0.48, and ends inside it, leaving no gap.
    return {
        {0, {-0.50f, -0.30f, 0.0f}, {-0.18f, 0.30f, 0.55f}, kLegs},
        {0, {0.18f, -0.30f, 0.0f}, {0.50f, 0.30f, 0.55f}, kLegs},
        {1, {-0.62f, -0.48f, 0.50f}, {0.62f, 0.48f, 1.75f}, kHide},
        {1, {-0.45f, -0.52f, 0.60f}, {0.45f, -0.45f, 1.55f}, kBelly},
        {1, {-0.80f, -0.15f, 1.10f}, {-0.62f, 0.15f, 1.50f}, kHide},
        {1, {0.62f, -0.15f, 1.10f}, {0.80f, 0.15f, 1.50f}, kHide},
        {1, {-0.10f, 0.48f, 1.20f}, {0.10f, 0.70f, 1.45f}, kSpikes},
        {1, {-0.10f, 0.48f, 0.80f}, {0.10f, 0.65f, 1.02f}, kSpikes},
        {2, {-0.50f, -0.48f, 1.75f}, {0.50f, 0.40f, 2.45f}, kHide, kCreatureFace},
        {2, {-0.10f, 0.40f, 1.95f}, {0.10f, 0.62f, 2.20f}, kSpikes},
        {2, {-0.48f, -0.10f, 2.40f}, {-0.34f, 0.06f, 2.75f}, kHorn},
        {2, {0.34f, -0.10f, 2.40f}, {0.48f, 0.06f, 2.75f}, kHorn},
    };
}

std::vector<MtUInt8> MrSampleCreatureSkin()
{
    const std::vector<MtULong> colours = {0xFF4F8A2Au, 0xFFB8C860u, 0xFF2E4A18u,
                                          0xFFE8E0C0u, 0xFF8A3020u, 0xFF4F8A2Au};
    return Skin(colours, [](int cell, int x, int y) -> MtULong {
        // Draws diagonal lines six pixels apart; the face cell has the same base colour but stays
        // unmottled.
        if (cell == kHide && (x + y) % 6 == 0)
            return 0xFF3E7020u; // mottled hide
        if (cell != kCreatureFace)
            return 0;
        if (In(x, y, 1, 2, 6, 7) || In(x, y, 9, 2, 14, 7))
            return In(x, y, 3, 4, 4, 6) || In(x, y, 11, 4, 12, 6) ? 0xFF100800u : 0xFFFFF8E0u;
        // Even columns of the top and bottom rows are teeth, six to a row, and the rest is dark.
        if (In(x, y, 2, 10, 13, 13))
            return (y == 10 || y == 13) && x % 2 == 0 ? 0xFFFFFFF0u : 0xFF300808u; // a mouth of teeth
        return 0;
    });
}
