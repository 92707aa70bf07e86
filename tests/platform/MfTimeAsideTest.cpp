// The time set aside also leaves out the whiles in which the program did not run, once: a stop
// (to its continue) and a wait for a processor in a script's time, none of one inside time
// already set aside, and the first figure of the wait only as the mark the next ones are told
// from.
#include "platform/clock/MfTimeAside.h"
#include "platform/clock/MfRunPauses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

std::chrono::nanoseconds sWaited{};

// The time set aside while body runs and the time it took, on the clock the scopes read.
std::pair<McCoarseClock::duration, McCoarseClock::duration> AsideIn(const std::function<void()>& body)
{
    const McCoarseClock::time_point start = McCoarseClock::now();
    const McCoarseClock::duration before = McTimeAside::Total(start);
    body();
    const McCoarseClock::time_point end = McCoarseClock::now();
    return {McTimeAside::Total(end) - before, end - start};
}

} // namespace

TEST(TimeAside, LeavesOutEachWhileTheProgramDidNotRunOnce)
{
    MrSetWaitingToRunSource([] { return sWaited; });
    // Each scope reads the wait as it starts and ends.
    const auto mark = [] { const McTimeAside reading; };
    const auto wait = [] {
        std::this_thread::sleep_for(50ms);
        sWaited += 1h;
    };
    const struct {
        const char* what;
        std::chrono::nanoseconds waitedBefore;
        std::function<void()> body;
        bool leftOut;
    } rows[] = {
        {"kept waiting, from a figure of 0", 0ns,
         [&] {
             mark();
             wait();
         },
         true},
        {"a first figure after none", -1ns,
         [&] {
             mark();
             sWaited = 1h;
             std::this_thread::sleep_for(50ms);
         },
         false},
        {"kept waiting in a short while set aside", 5h,
         [&] {
             mark();
             {
                 const McTimeAside aside;
                 sWaited += 1h;
             }
             std::this_thread::sleep_for(50ms);
         },
         false},
        {"stopped", 0ns,
         [&] {
             std::this_thread::sleep_for(50ms);
             std::raise(SIGCONT);
         },
         true},
        {"stopped in a while set aside", 0ns,
         [&] {
             const McTimeAside aside;
             std::this_thread::sleep_for(50ms);
             std::raise(SIGCONT);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        sWaited = row.waitedBefore;
        const auto [aside, took] = AsideIn(row.body);
        EXPECT_LE(aside, took) << "left out twice";
        if (row.leftOut)
            EXPECT_LT(took - aside, 25ms) << "the while was counted";
        else
            EXPECT_GE(took - aside, 40ms) << "a while that ran was left out";
    }
    MrSetWaitingToRunSource({});
}
