// The sample hero's figure against the game's standing height: the motion system keeps a
// character its ground offset over the ground, and the boots reach that far below the root, so
// that the hero stands on the ground (and on its shadow) rather than over it.
#include "Character/Motion/GfMotionSystem.h"
#include "tools/sample/MfSampleFigure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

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

} // namespace
