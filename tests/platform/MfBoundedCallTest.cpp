// A call waited on for a bound: one that returns in time is waited for and leaves no thread; one
// that does not is left running, counted until it returns, and then its late step takes what it
// made; the process's end does not wait on one left running.
#include "platform/process/MfBoundedCall.h"
#include "tests/support/MfCallsLeftRunning.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>
#include <unistd.h>

using namespace std::chrono_literals;

TEST(BoundedCall, OneThatReturnsInTimeIsWaitedForAndItsLateStepIsNotRun)
{
    int made = 0;
    bool late = false;
    EXPECT_TRUE(MrCallWithin(
        30s, [&] { made = 42; }, [&] { late = true; }));
    EXPECT_EQ(made, 42) << "the caller sees what the call made";
    EXPECT_FALSE(late);
    EXPECT_EQ(MrCallsLeftRunning(), 0);
    EXPECT_EQ(MrEndPastCallsLeftRunning(7), 7) << "with none left running the code comes back";
}

TEST(BoundedCall, OnePastItsBoundIsLeftRunningUntilItReturnsAndItsLateStepTakesWhatItMade)
{
    struct Shared {
        std::promise<void> release;
        std::shared_future<void> released = release.get_future().share();
        int made = 0;
        int takenLate = 0;
    };
    auto shared = std::make_shared<Shared>();
    const auto start = std::chrono::steady_clock::now();
    const bool inTime = MrCallWithin(
        100ms,
        [shared] {
            shared->released.wait();
            shared->made = 42;
        },
        [shared] { shared->takenLate = shared->made; });
    EXPECT_GE(std::chrono::steady_clock::now() - start, 100ms) << "the bound was not waited";
    EXPECT_FALSE(inTime);
    EXPECT_EQ(MrCallsLeftRunning(), 1);
    shared->release.set_value();
    ASSERT_TRUE(MrNoCallLeftRunning()) << "the call was counted on after it returned";
    EXPECT_EQ(shared->takenLate, 42) << "the late step did not take what the call made";
}

// In a process of its own: the call never returns. What standard output holds in its buffer (it
// goes to the pipe the test reads, so it is buffered whole) is written out; an exit handler, which
// could wait on the call, is not run.
TEST(BoundedCall, TheProcessEndsWithItsCodePastACallLeftRunning)
{
    EXPECT_EXIT(
        {
            std::fflush(stdout);
            ::dup2(STDERR_FILENO, STDOUT_FILENO);
            std::atexit([] { std::fputs("exit handlers ran", stderr); });
            MrCallWithin(10ms, [] { std::this_thread::sleep_for(1h); });
            std::fputs("held in the buffer", stdout);
            MrEndPastCallsLeftRunning(7);
            std::fputs(" and returned", stderr);
            std::exit(0);
        },
        ::testing::ExitedWithCode(7),
        ::testing::AllOf(::testing::HasSubstr("held in the buffer"),
                         ::testing::Not(::testing::HasSubstr("ran")),
                         ::testing::Not(::testing::HasSubstr("returned"))));
}
