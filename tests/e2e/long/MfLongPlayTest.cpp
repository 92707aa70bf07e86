// The recorded play-through looped for ten minutes headless, on the fixed time step: the hero
// walks, jumps, hangs on the vine and switches areas again and again. The engine's pool and the
// process's resident memory are sampled each minute; after the first minute neither may grow.
// Prints the samples as a figure for the record.
#include "Area/GfGame.h"
#include "foundation/MfMemory.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMinutes = 10;
// Room for what the first minute does not yet reach (a cache that fills later, a page of the
// C library's heap), far below what a per-frame or per-switch leak gives in nine minutes.
constexpr MtULong kPoolSlack = 64 * 1024;
constexpr long kResidentSlackKiB = 8 * 1024;

long ResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

struct MtSample {
    unsigned long frames;
    MtULong poolInUse;
    long residentKiB;
};

void LongPlay()
{
    McReplayKeys keys(std::string(QUARVINE_FIXTURES) + "/e2e/replay-keys.txt");
    setenv("QUARVINE_AUDIO", "null", 1);
    std::vector<MtSample> samples;
    const auto start = std::chrono::steady_clock::now();
    const int result = MrRunSampleHere(
        false,
        [&](unsigned long frames) {
            const auto minutes =
                std::chrono::duration_cast<std::chrono::minutes>(std::chrono::steady_clock::now() - start);
            if (minutes.count() >= long(samples.size()) + 1) {
                samples.push_back({frames, kArenaSize - MrTotalOfFreeBlocks(), ResidentKiB()});
                if (samples.size() == kMinutes) {
                    GcGame::QuitGame();
                    return;
                }
            }
            keys.Play(frames % (keys.Last() + 1));
        },
        true);
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
    ASSERT_EQ(samples.size(), std::size_t(kMinutes));
    for (std::size_t minute = 0; minute < samples.size(); ++minute)
        std::printf("minute %zu: %lu frames, engine pool %u bytes in use, resident %ld KiB\n", minute + 1,
                    samples[minute].frames, unsigned(samples[minute].poolInUse), samples[minute].residentKiB);
    for (std::size_t minute = 1; minute < samples.size(); ++minute) {
        EXPECT_LE(samples[minute].poolInUse, samples[0].poolInUse + kPoolSlack) << "minute " << minute + 1;
        EXPECT_LE(samples[minute].residentKiB, samples[0].residentKiB + kResidentSlackKiB)
            << "minute " << minute + 1;
    }
}

} // namespace

TEST(LongPlay, TenMinutesOfTheLoopedPlayThroughKeepMemoryFlat)
{
    MrRunInChild(LongPlay);
}
