// Ten minutes each of play headless, on the fixed time step: the recorded play-through looped
// (its first pass goes through the three areas; the keys then play on in the arena), and the hero
// sent through the gates round the level's three areas, a second of play in each. The engine's
// pool, the C library's heap in use and the process's resident memory are sampled each minute;
// after the first minute none may grow. Prints the samples as a figure for the record.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/MfMemory.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <malloc.h>
#include <string>
#include <vector>

namespace {

constexpr int kMinutes = 10;
// Room for what the first minute does not yet reach (a cache that fills later, a page of the
// C library's heap), far below what a per-frame or per-switch leak gives in nine minutes (a
// hundred bytes kept a switch come to a quarter of a megabyte).
constexpr MtULong kPoolSlack = 64 * 1024;
constexpr std::size_t kHeapSlack = 64 * 1024;
constexpr long kResidentSlackKiB = 8 * 1024;

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

std::size_t HeapInUse()
{
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

struct MtSample {
    unsigned long frames;
    int switches;
    MtULong poolInUse;
    std::size_t heapInUse;
    long residentKiB;
};

class McMinuteSamples {
public:
    // True once another minute has passed since the last sample.
    bool Due() const
    {
        const auto minutes =
            std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - mStart);
        return minutes.count() >= long(mSamples.size()) + 1;
    }
    // True once the last sample is taken.
    bool Take(unsigned long frames, int switches)
    {
        mSamples.push_back(
            {frames, switches, kArenaSize - MrTotalOfFreeBlocks(), HeapInUse(), ResidentKiB()});
        return mSamples.size() == kMinutes;
    }

    void PrintAndCheck() const
    {
        ASSERT_EQ(mSamples.size(), std::size_t(kMinutes));
        for (std::size_t minute = 0; minute < mSamples.size(); ++minute) {
            const MtSample& s = mSamples[minute];
            std::printf(
                "minute %zu: %lu frames, %d area switches, engine pool %u bytes in use, heap %zu bytes "
                "in use, resident %ld KiB\n",
                minute + 1, s.frames, s.switches, unsigned(s.poolInUse), s.heapInUse, s.residentKiB);
        }
        const MtSample& first = mSamples[0];
        for (std::size_t minute = 1; minute < mSamples.size(); ++minute) {
            const MtSample& s = mSamples[minute];
            EXPECT_LE(s.poolInUse, first.poolInUse + kPoolSlack) << "minute " << minute + 1;
            EXPECT_LE(s.heapInUse, first.heapInUse + kHeapSlack) << "minute " << minute + 1;
            EXPECT_LE(s.residentKiB, first.residentKiB + kResidentSlackKiB) << "minute " << minute + 1;
        }
    }

    void CheckSwitchesEachMinute() const
    {
        for (std::size_t minute = 0; minute < mSamples.size(); ++minute)
            EXPECT_GT(mSamples[minute].switches, minute == 0 ? 0 : mSamples[minute - 1].switches)
                << "no area switch in minute " << minute + 1;
    }

private:
    std::chrono::steady_clock::time_point mStart = std::chrono::steady_clock::now();
    std::vector<MtSample> mSamples;
};

void LoopThePlayThrough()
{
    McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
    setenv("QUARVINE_AUDIO", "null", 1);
    McMinuteSamples samples;
    McIdentifier area = GcAreaDirector::sCurAreaID;
    int switches = 0;
    const int result = MrRunSampleHere(
        false,
        [&](unsigned long frames) {
            if (GcAreaDirector::sCurAreaID != area) {
                area = GcAreaDirector::sCurAreaID;
                ++switches;
            }
            if (samples.Due() && samples.Take(frames, switches)) {
                GcGame::QuitGame();
                return;
            }
            keys.Play(frames % (keys.Last() + 1));
        },
        true);
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    samples.PrintAndCheck();
}

void GoRoundTheGates()
{
    setenv("QUARVINE_AUDIO", "null", 1);
    McMinuteSamples samples;
    McGateRound round(150);
    const int result = MrRunSampleHere(false, [&](unsigned long frames) {
        if (!round.Settled(frames))
            return;
        // Each area holds its own share of memory: the samples are taken in the first.
        if (round.Switches() % McGateRound::kAreas == 0 && samples.Due() &&
            samples.Take(frames, round.Switches())) {
            GcGame::QuitGame();
            return;
        }
        round.Switch(frames);
    });
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    samples.PrintAndCheck();
    samples.CheckSwitchesEachMinute();
}

} // namespace

TEST(LongPlay, TenMinutesOfTheLoopedPlayThroughKeepMemoryFlat)
{
    MrRunInChild(LoopThePlayThrough);
}

TEST(LongPlay, TenMinutesOfAreaSwitchesKeepMemoryFlat)
{
    MrRunInChild(GoRoundTheGates);
}
