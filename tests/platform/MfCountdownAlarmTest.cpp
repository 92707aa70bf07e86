// The alarm that ends a countdown: once after its time, on the thread that set it, without
// cutting short the call it comes in; a child made by fork sets its own.
#include "platform/clock/MfCountdownAlarm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <string>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace std::chrono_literals;

TEST(CountdownAlarm, RingsOnceAfterItsTime)
{
    volatile std::sig_atomic_t countdown = 100;
    ASSERT_TRUE(MrSetCountdownAlarm(countdown, 2ms));
    EXPECT_TRUE(MrCountdownAlarmSet());
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(countdown, 0);
    EXPECT_FALSE(MrCountdownAlarmSet());
    countdown = 100;
    std::this_thread::sleep_for(20ms);
    EXPECT_EQ(countdown, 100) << "it rang twice";

    // The parent's alarm, still to ring, is not the child's.
    ASSERT_TRUE(MrSetCountdownAlarm(countdown, 200ms));
    EXPECT_EXIT(
        {
            volatile std::sig_atomic_t childs = 100;
            const bool setBefore = MrCountdownAlarmSet();
            const bool set = MrSetCountdownAlarm(childs, 2ms);
            std::this_thread::sleep_for(50ms);
            std::exit(!setBefore && set && childs == 0 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(countdown, 0);
}

namespace {

// Whether the thread waits in one of the system calls: while it does, /proc gives the call's
// number, and "running" otherwise.
bool WaitsInTheSystem(pid_t thread, const std::vector<long>& calls)
{
    std::ifstream state("/proc/self/task/" + std::to_string(thread) + "/syscall");
    long number = -1;
    return state >> number && std::find(calls.begin(), calls.end(), number) != calls.end();
}

// A call that waits in the system while the alarm rings: the system calls it waits in, the
// call (given the time the alarm rings after) and what lets it end, which a watcher does once
// the alarm has rung.
struct MtCallRungIn {
    const char* mName;
    std::vector<long> mWaitsIn;
    std::function<void(std::chrono::milliseconds ring)> mCall;
    std::function<void()> mAfterTheRing;
};

// Makes the call with the alarm set to ring after ring; true when the watcher saw the thread
// wait in the call before the ring, which then fell inside the call. An alarm that never rings
// fails, after a while, rather than hangs.
bool RingsInside(const MtCallRungIn& call, std::chrono::milliseconds ring)
{
    volatile std::sig_atomic_t countdown = 100;
    const pid_t caller = gettid();
    bool waitedBeforeTheRing = false;
    if (!MrSetCountdownAlarm(countdown, ring)) {
        ADD_FAILURE() << "no alarm";
        return true;
    }
    std::thread watcher([&] {
        const auto giveUp = std::chrono::steady_clock::now() + ring + 10s;
        while (std::chrono::steady_clock::now() < giveUp) {
            const bool waits = WaitsInTheSystem(caller, call.mWaitsIn);
            // The handler's store, read from another thread.
            if (__atomic_load_n(&countdown, __ATOMIC_ACQUIRE) == 0)
                break;
            waitedBeforeTheRing = waitedBeforeTheRing || waits;
            std::this_thread::sleep_for(100us);
        }
        call.mAfterTheRing();
    });
    call.mCall(ring);
    watcher.join();
    EXPECT_EQ(countdown, 0) << call.mName;
    return waitedBeforeTheRing;
}

} // namespace

// A ring inside a call that waits does not end it early: a read of a pipe, which the system
// restarts, goes on to the data written after the ring; a sleep, which the system ends early,
// sleeps on for the rest of its time.
TEST(CountdownAlarm, TheCallItRingsInGoesOn)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    const MtCallRungIn calls[] = {
        {"a read of a pipe",
         {SYS_read},
         [&](std::chrono::milliseconds) {
             char byte = 0;
             EXPECT_EQ(::read(ends[0], &byte, 1), 1) << std::strerror(errno);
             EXPECT_EQ(byte, 'x');
         },
         [&] { ASSERT_EQ(::write(ends[1], "x", 1), 1); }},
        {"a sleep, as the engine's waits make it",
         {SYS_nanosleep, SYS_clock_nanosleep},
         [](std::chrono::milliseconds ring) {
             const auto start = std::chrono::steady_clock::now();
             std::this_thread::sleep_for(2 * ring + 50ms);
             EXPECT_GE(std::chrono::steady_clock::now() - start, 2 * ring + 50ms);
         },
         [] {}},
    };
    for (const MtCallRungIn& call : calls) {
        // A loaded machine may ring before the call waits: the alarm is then set later.
        bool inside = false;
        for (auto ring = 10ms; !inside && ring <= 1280ms; ring *= 2)
            inside = RingsInside(call, ring);
        EXPECT_TRUE(inside) << call.mName << ": the alarm never rang while it waited";
    }
    ::close(ends[0]);
    ::close(ends[1]);
}
