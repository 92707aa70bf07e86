// The sample hero's figure against the game's standing height: the motion system keeps a
// character its ground offset over the ground, and the boots reach that far below the root, so
// that the hero stands on the ground (and on its shadow) rather than over it; and its shadow
// model.
#include "Character/Motion/GfMotionSystem.h"
#include "tools/sample/MfSampleFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

TEST(SampleHeroFigure, TheBootsReachDownToTheGroundUnderTheStandingHero)
{
    const McAutoRefPtr<GcMotionSystem> motion =
        new GcMotionSystem(McIdentifier(MrFourCC("fenu")), PHYSICS_CHARACTER);
    motion->SetupMoveable(0.5f, 0.8f, true, false, false, 30.0f);
    float lowest = std::numeric_limits<float>::max();
    for (const MtFigureBlock& block : MrSampleHeroFigure())
        lowest = std::min(lowest, block.mMin[2]);
    EXPECT_FLOAT_EQ(lowest, -motion->mGroundOffset);
}

// The shadow model casts the body's silhouette over a flat round patch at the soles: every
// block of the figure, and round the root blocks lying on the ground, reaching a unit from it.
TEST(SampleHeroFigure, TheShadowIsTheFigureOverARoundPatchOnTheGround)
{
    const std::vector<MtFigureBlock> figure = MrSampleHeroFigure();
    const std::vector<MtFigureBlock> shadow = MrSampleHeroShadowFigure();
    ASSERT_GT(shadow.size(), figure.size());
    float soles = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < figure.size(); ++i) {
        EXPECT_EQ(shadow[i].mMin, figure[i].mMin) << "block " << i;
        EXPECT_EQ(shadow[i].mMax, figure[i].mMax) << "block " << i;
        soles = std::min(soles, figure[i].mMin[2]);
    }
    for (std::size_t i = figure.size(); i < shadow.size(); ++i) {
        const MtFigureBlock& patch = shadow[i];
        EXPECT_EQ(patch.mBone, 0) << "block " << i;
        EXPECT_FLOAT_EQ(patch.mMin[2], soles) << "block " << i;
        EXPECT_LT(patch.mMax[2] - patch.mMin[2], 0.05f) << "block " << i;
        EXPECT_NEAR(std::hypot(patch.mMax[0], patch.mMax[1]), 1.1f, 1e-5f) << "block " << i;
        EXPECT_FLOAT_EQ(patch.mMin[0], -patch.mMax[0]) << "block " << i;
        EXPECT_FLOAT_EQ(patch.mMin[1], -patch.mMax[1]) << "block " << i;
    }
}

} // namespace
