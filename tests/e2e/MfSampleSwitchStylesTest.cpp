// The gate switch in each of the transition's seven styles, on the fixed steps of 1/150, 1/400 and
// 1/4000 s and on the wall clock as fast as the machine runs the game: each switch covers the
// screen with the hero's input off, changes the area while covered, uncovers it again and gives
// the hero its input back. The program runs inside the test (in a child process of its own),
// headless; a switch that the game's clock runs 20 s into without ending fails the run.
#include "Area/GfGame.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Group = GcCollisionPhysicsGroup;
using T = GcScreenTransition;

// Game seconds a switch may take: two halves of 0.7 s and the load, many times over.
constexpr double kLongestSwitch = 20.0;

McIdentifier HeroInput()
{
    return GcGame::sRuk ? GcGame::sRuk->GetInputState() : kNoIdentifier;
}

// What one switch has shown so far.
struct McSwitchSeen {
    McIdentifier mFrom;
    double mStart = 0.0;
    bool mCovering = false;
    bool mInputOffWhileCovering = true;
    bool mChangedWhileCovered = false;
    bool mUncovering = false;
};

// Frames a second of the fixed step; 0 for the wall clock.
class SampleSwitchStyles : public testing::TestWithParam<unsigned> {};

TEST_P(SampleSwitchStyles, EachStyleCoversChangesTheAreaUncoversAndGivesTheHeroItsInputBack)
{
    const unsigned rate = GetParam();
    MrRunInChild([rate] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const McIdentifier normal(MrFourCC("ninp")), none(MrFourCC("none"));
        McGateRound round(0);
        MtUInt8 style = T::kFade;
        McSwitchSeen seen;
        bool running = false;
        std::string stuck;
        const auto hook = [&](unsigned long frames) {
            const double now = gProcessManager->mTime;
            if (!running) {
                if (!round.Settled(frames))
                    return;
                if (style == T::kRandomStyle) {
                    GcGame::QuitGame();
                    return;
                }
                Group::sFadeStyle = style;
                seen = {GcAreaDirector::sCurAreaID, now};
                round.Switch(frames);
                running = true;
                return;
            }
            SCOPED_TRACE(testing::Message() << "style " << int(style));
            if (Group::sFadeState == Group::kFadeOut) {
                seen.mCovering = true;
                EXPECT_EQ(Group::sScreenTrans->mStyle, style);
                seen.mInputOffWhileCovering &= HeroInput() == none;
            } else if (Group::sFadeState == Group::kFadeIn && !seen.mUncovering) {
                seen.mUncovering = true;
                seen.mChangedWhileCovered = GcAreaDirector::sCurAreaID != seen.mFrom;
            } else if (Group::sFadeState == Group::kNoFade && !sSpinMask && HeroInput() == normal) {
                EXPECT_TRUE(seen.mCovering) << "never covered";
                EXPECT_TRUE(seen.mInputOffWhileCovering) << "the hero could move while covering";
                EXPECT_TRUE(seen.mUncovering) << "never uncovered";
                EXPECT_TRUE(seen.mChangedWhileCovered) << "the area did not change while covered";
                running = false;
                ++style;
                return;
            }
            if (now - seen.mStart > kLongestSwitch) {
                stuck = "style " + std::to_string(style) + " stuck in fade state " +
                        std::to_string(int(Group::sFadeState)) + ", input " +
                        (HeroInput() == none ? "none" : "other");
                GcGame::QuitGame();
            }
        };
        const int result =
            rate ? MrRunSampleAtRate(rate, hook) : MrRunSampleOnTheWallClock(false, hook, 320, 240);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(stuck, "");
        EXPECT_EQ(style, T::kRandomStyle) << "switches seen through: " << int(style);
        EXPECT_EQ(round.Switches(), int(style) + (stuck.empty() ? 0 : 1));
    });
}

INSTANTIATE_TEST_SUITE_P(Clocks, SampleSwitchStyles, testing::Values(150u, 400u, 4000u, 0u),
                         [](const testing::TestParamInfo<unsigned>& clock) {
                             return clock.param ? "Step1Of" + std::to_string(clock.param)
                                                : std::string("WallClock");
                         });

} // namespace
