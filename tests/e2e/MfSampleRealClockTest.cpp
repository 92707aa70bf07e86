// The sample as a player plays it: on the wall clock its script chooses, headless, as fast as the
// machine runs its frames and at ten frames a second, through the round of McRealClockRound: the
// opening scene's fade, the ball's rest and a switch through the gates with each style of the
// screen transition.
#include "bench/MfFrameLimit.h"
#include "tests/e2e/MfRealClockRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <string>

namespace {

struct MtRate {
    const char* mName;
    double mFramesPerSecond; // 0: no limit
};

void PrintTo(const MtRate& rate, std::ostream* out)
{
    *out << rate.mName;
}

class SampleRealClock : public testing::TestWithParam<MtRate> {};

TEST_P(SampleRealClock, TheOpeningFadeLiftsTheBallComesToRestAndASwitchOfEachStyleEnds)
{
    const MtRate rate = GetParam();
    MrRunInChild([&rate] {
        setenv("QUARVINE_AUDIO", "null", 1);
        MtRealClockRound found;
        McRealClockRound round(found);
        McFrameLimit limit(rate.mFramesPerSecond > 0.0 ? 1.0 / rate.mFramesPerSecond : 0.0);
        const int result = MrRunSampleOnTheWallClock(
            false,
            [&](unsigned long frames) {
                limit.Wait(frames);
                round.Frame(frames);
            },
            320, 240, true);
        const double wall = limit.Since();
        std::printf("%s: %lu frames in %.1f s of the wall's (%.0f a second), %.1f s played, %d switches\n",
                    rate.mName, found.mFrames, wall, double(found.mFrames) / wall, found.mPlayed,
                    found.mSwitchesAsked);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(found.mFade, "") << "the opening scene's fade";
        EXPECT_EQ(found.mBall, "") << "the ball";
        for (int style = 0; style < kTransitionStyles; ++style)
            EXPECT_EQ(found.mSwitches[style], "") << "the switch with the " << MrTransitionStyleName(style);
    });
}

INSTANTIATE_TEST_SUITE_P(Rates, SampleRealClock,
                         testing::Values(MtRate{"Unlimited", 0.0}, MtRate{"TenASecond", 10.0}),
                         [](const testing::TestParamInfo<MtRate>& info) {
                             return std::string(info.param.mName);
                         });

} // namespace
