// The alarm that ends a countdown: once after its time, on the thread that set it, without
// cutting short the call it comes in; a child made by fork sets its own.
#include "platform/clock/MfCountdownAlarm.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <unistd.h>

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

// A read that waits on a pipe when the alarm rings goes on to the data written later.
TEST(CountdownAlarm, TheCallItRingsInGoesOn)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::thread writer([&] {
        std::this_thread::sleep_for(50ms);
        ASSERT_EQ(::write(ends[1], "x", 1), 1);
    });
    volatile std::sig_atomic_t countdown = 100;
    ASSERT_TRUE(MrSetCountdownAlarm(countdown, 2ms));
    char byte = 0;
    EXPECT_EQ(::read(ends[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'x');
    EXPECT_EQ(countdown, 0);
    writer.join();
    ::close(ends[0]);
    ::close(ends[1]);
}
