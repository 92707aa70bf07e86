// Going from area to area and back keeps the engine's pool flat: the program runs inside the test
// (in a child process of its own), headless on the fixed step, and the hero is sent through the
// gate of each sample area into the next, round the level's three areas and back to the first,
// each time through the covered screen that saves the game, loads the new area and places the
// hero. After a few rounds to warm up, the pool in use on the return to the first area stays
// where it was.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfMemory.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using Group = GcCollisionPhysicsGroup;

// The gates lead from are1 to are2, are3 and, once the arena's boss is beaten, back to are1.
constexpr int kAreas = 3;
constexpr int kWarmUpTrips = 3;
constexpr int kRoundTrips = 25;
// Frames each area plays after its transition has ended.
constexpr unsigned long kStay = 40;
// Room for what is made once after the warm-up (about 1 kB); a hundred bytes kept a switch
// goes past it.
constexpr MtULong kSlack = 4096;

TEST(SampleAreaSwitch, RoundTripsThroughTheGateKeepTheEnginePoolFlat)
{
    MrRunInChild([] {
        const McIdentifier first(MrFourCC("are1")), arena(MrFourCC("are3")), gate(MrFourCC("tp01"));
        std::vector<MtULong> inUse;
        unsigned long nextRequest = kStay;
        int switches = 0;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (Group::sFadeState != Group::kNoFade || sSpinMask || frames < nextRequest)
                return;
            if (switches % kAreas == 0) {
                if (GcAreaDirector::sCurAreaID != first) {
                    ADD_FAILURE() << "not back in are1 after " << switches << " switches";
                    GcGame::QuitGame();
                    return;
                }
                inUse.push_back(kArenaSize - MrTotalOfFreeBlocks());
                if (inUse.size() == kWarmUpTrips + kRoundTrips + 1) {
                    GcGame::QuitGame();
                    return;
                }
            }
            // The arena's gate leads on once its boss is beaten: opened here as the defeat opens it.
            if (GcAreaDirector::sCurAreaID == arena)
                Group::TurnOnNextArea(gate, first);
            // As the hero's crossing of the gate asks for it.
            Group::sNewArea = gate;
            Group::SpinMask(0.7f);
            ++switches;
            nextRequest = frames + kStay;
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        ASSERT_EQ(inUse.size(), std::size_t(kWarmUpTrips + kRoundTrips + 1));
        std::printf("engine pool in use: %u bytes after %d rounds, %u after %d more\n",
                    unsigned(inUse[kWarmUpTrips]), kWarmUpTrips, unsigned(inUse.back()), kRoundTrips);
        EXPECT_LE(inUse.back(), inUse[kWarmUpTrips] + kSlack)
            << "grew over " << kAreas * kRoundTrips << " switches";
    });
}

} // namespace
