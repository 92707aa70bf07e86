// Going from area to area and back keeps memory flat: the program runs inside the test (in a
// child process of its own), headless on the fixed step, and the hero is sent through the gates
// round the level's three areas and back to the first. After a few rounds to warm up, the engine's
// pool in use and the registry of tweakable values (each vine registers its place as it is built)
// stay where they were on each return to the first area.
#include "Area/GfGame.h"
#include "Area/GfTweak.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfMemory.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kWarmUpTrips = 3;
constexpr int kRoundTrips = 25;
// Room for what is made once after the warm-up (about 1 kB); a hundred bytes kept a switch
// goes past it.
constexpr MtULong kSlack = 4096;

struct MtReturn {
    MtULong poolInUse;
    MtUInt16 tweakEntries;
};

TEST(SampleAreaSwitch, RoundTripsThroughTheGateKeepTheEnginePoolAndTheTweakablesFlat)
{
    MrRunInChild([] {
        const McIdentifier first(MrFourCC("are1"));
        McGateRound round(40);
        std::vector<MtReturn> returns;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (!round.Settled(frames))
                return;
            if (round.Switches() % McGateRound::kAreas == 0) {
                if (GcAreaDirector::sCurAreaID != first) {
                    ADD_FAILURE() << "not back in are1 after " << round.Switches() << " switches";
                    GcGame::QuitGame();
                    return;
                }
                returns.push_back({kArenaSize - MrTotalOfFreeBlocks(), GcTweak::GetTextCount()});
                if (returns.size() == kWarmUpTrips + kRoundTrips + 1) {
                    GcGame::QuitGame();
                    return;
                }
            }
            round.Switch(frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_EQ(returns.size(), std::size_t(kWarmUpTrips + kRoundTrips + 1));
        const MtReturn& warm = returns[kWarmUpTrips];
        std::printf("engine pool in use: %u bytes after %d rounds, %u after %d more\n",
                    unsigned(warm.poolInUse), kWarmUpTrips, unsigned(returns.back().poolInUse), kRoundTrips);
        EXPECT_LE(returns.back().poolInUse, warm.poolInUse + kSlack)
            << "grew over " << McGateRound::kAreas * kRoundTrips << " switches";
        EXPECT_GT(warm.tweakEntries, 2) << "the sample's vines are tweakable";
        EXPECT_EQ(returns.back().tweakEntries, warm.tweakEntries)
            << "a vine built again takes its entries back";
    });
}

} // namespace
