// The continues the process has had, counted with the time of the last, also when a handler was
// there before, and the thread's wait for a processor, as the system tells it or a test's source.
#include "platform/clock/MfRunPauses.h"
#include "tests/support/MfStopAndContinue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sched.h>
#include <thread>

namespace {

volatile std::sig_atomic_t sOuterCalls = 0;

// In a process of its own, where a library's handler was put in first: a stop and continue, and
// a continue that finds the process running, are counted, each with its time, and the library's
// handler still hears of them.
bool CountsContinues()
{
    struct sigaction outer {};
    outer.sa_handler = [](int) { sOuterCalls = sOuterCalls + 1; };
    sigaction(SIGCONT, &outer, nullptr);
    const McContinues before = MrContinues();
    bool held = before.mCount == 0;
    for (const bool stopped : {true, false}) {
        const McCoarseClock::time_point start = McCoarseClock::now();
        if (stopped) {
            const McStopAndContinue stop(std::chrono::milliseconds(50));
            if (!stop.Ready())
                return false;
            McStopAndContinue::Stop();
        } else {
            std::raise(SIGCONT);
        }
        const McContinues after = MrContinues();
        const int counted = stopped ? 1 : 2;
        if (after.mCount != counted || after.mLast < start || after.mLast > McCoarseClock::now() ||
            (stopped && after.mLast - start < std::chrono::milliseconds(40)) || sOuterCalls != counted) {
            std::fprintf(stderr, "%s: %lld continues, %d heard by the library's handler\n",
                         stopped ? "stopped" : "running", static_cast<long long>(after.mCount),
                         int(sOuterCalls));
            held = false;
        }
    }
    return held;
}

} // namespace

TEST(RunPauses, ContinuesAreCountedWithTheTimeOfTheLast)
{
    EXPECT_EXIT(std::exit(CountsContinues() ? 0 : 1), ::testing::ExitedWithCode(0), "");
}

// The system's figure grows while the thread waits for the processor another thread holds, by
// no more than the time that went by; a test's source stands in for it until it is taken away.
TEST(RunPauses, TheWaitForAProcessorIsTheSystemsOrATestsSource)
{
    if (!std::filesystem::exists("/proc/thread-self/schedstat"))
        GTEST_SKIP() << "the system does not tell";
    cpu_set_t own{};
    ASSERT_EQ(sched_getaffinity(0, sizeof own, &own), 0);
    cpu_set_t one{};
    CPU_SET(sched_getcpu(), &one);
    ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
    std::atomic<bool> done{false};
    std::thread other([&] {
        while (!done)
            ;
    });
    const auto start = std::chrono::steady_clock::now();
    const std::chrono::nanoseconds first = MrTimeWaitingToRun();
    std::chrono::nanoseconds later = first;
    while (later <= first && std::chrono::steady_clock::now() - start < std::chrono::seconds(10))
        later = MrTimeWaitingToRun();
    const std::chrono::nanoseconds took = std::chrono::steady_clock::now() - start;
    done = true;
    other.join();
    sched_setaffinity(0, sizeof own, &own);
    EXPECT_GE(first.count(), 0);
    EXPECT_GT(later, first);
    EXPECT_LE(later - first, took);

    MrSetWaitingToRunSource([] { return std::chrono::nanoseconds(42); });
    EXPECT_EQ(MrTimeWaitingToRun().count(), 42);
    MrSetWaitingToRunSource({});
    EXPECT_GE(MrTimeWaitingToRun(), later);
}
