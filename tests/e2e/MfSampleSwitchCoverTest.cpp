// The frames of an area switch as the game draws them: the frame of the pass that loads the new
// area is black all over, and the same transition that covered the screen then takes the black
// away bit by bit (a fade or one of the six wipes, chosen at random), so that the new area shows
// whole only once it ends. A wipe half way off leaves a frame half black by design.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using Group = GcCollisionPhysicsGroup;

// At this size the drawn frame fills the window.
constexpr int kWidth = 640, kHeight = 480;
constexpr unsigned long kRequestFrame = 100;
// Uncovering takes 0.7 s on the fixed step of 1/150 s: 105 frames; the middle one is looked at.
constexpr unsigned long kHalfWay = 52;

// The share of the frame's lower three quarters (below the HUD's face and texts, which are
// drawn over the cover) that is black.
double BlackShare(const McTestPicture& shot)
{
    std::size_t black = 0, all = 0;
    for (unsigned y = shot.mHeight / 4; y < shot.mHeight; ++y)
        for (unsigned x = 0; x < shot.mWidth; ++x, ++all) {
            const std::uint8_t* p = &shot.mRGBA[(std::size_t(y) * shot.mWidth + x) * 4];
            black += p[0] < 8 && p[1] < 8 && p[2] < 8;
        }
    return all ? double(black) / double(all) : 0.0;
}

TEST(SampleSwitchCover, TheNewAreaIsUncoveredFromFullBlackByTheTransitionThatCoveredIt)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    MrRunInChild([] {
        setenv("QUARVINE_AUDIO", "null", 1);
        const McIdentifier next(MrFourCC("are2"));
        unsigned long uncovering = 0;
        int style = -1;
        double atSwitch = -1.0, halfWay = -1.0, atEnd = -1.0;
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                if (frames == kRequestFrame)
                    Group::SwitchAreaWithTransition(next);
                if (frames <= kRequestFrame)
                    return;
                // Each grab shows the frame the pass before this one drew.
                const auto black = [] {
                    McTestPicture shot;
                    EXPECT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
                    return BlackShare(shot);
                };
                if (!uncovering && Group::sFadeState == Group::kFadeIn) {
                    uncovering = frames;
                    style = Group::sScreenTrans->mStyle;
                    EXPECT_EQ(GcAreaDirector::sCurAreaID, next);
                    atSwitch = black();
                } else if (uncovering && frames == uncovering + kHalfWay) {
                    halfWay = black();
                } else if (uncovering && Group::sFadeState == Group::kNoFade) {
                    atEnd = black();
                    GcGame::QuitGame();
                }
            },
            false, kWidth, kHeight);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        std::printf("style %d: black %.3f at the switch, %.3f half way, %.3f at the end\n", style, atSwitch,
                    halfWay, atEnd);
        ASSERT_NE(uncovering, 0u) << "the switch never began to uncover";
        EXPECT_GT(atSwitch, 0.99) << "the new area showed through in the frame that loaded it";
        EXPECT_LT(atEnd, 0.02) << "the cover stayed when the transition ended";
        if (style == GcScreenTransition::kFade)
            EXPECT_LT(halfWay, 0.02) << "the fade's half-way black is see-through, not solid";
        else
            EXPECT_TRUE(halfWay > 0.3 && halfWay < 0.7)
                << "a wipe half way off covers about half: " << halfWay;
    });
}

} // namespace
