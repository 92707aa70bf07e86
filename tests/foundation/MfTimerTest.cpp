#include "foundation/MfTimer.h"

#include "foundation/MfProcessManager.h"
#include "platform/clock/MfTimeGetTime.h"

#include <gtest/gtest.h>

namespace {

class Timer : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetTimeSource([this] { return mNow; });
        McProcessManager::UseRealDeltaTime(false);
        gProcessManager = &mManager;
    }
    void TearDown() override
    {
        gProcessManager = nullptr;
        McProcessManager::UseRealDeltaTime(false);
        MrSetTimeSource({});
    }
    DWORD mNow = 5000;
    McProcessManager mManager;
};

} // namespace

TEST_F(Timer, TheClockIsRealOrTheGameTime)
{
    mManager.mTime = 12.5;
    EXPECT_EQ(MrGetSeconds(true), 5.0);
    EXPECT_EQ(MrGetSeconds(false), 12.5);
    mNow = 7000; // game time stands still within a frame
    EXPECT_EQ(MrGetSeconds(false), 12.5);
    // Real time switched on: the game time goes on from where it stood, with the real clock from
    // the next frame, inside a frame too, but there no further than the step a stalled frame takes.
    McProcessManager::UseRealDeltaTime(true);
    EXPECT_EQ(MrGetSeconds(false), 12.5);
    mManager.Process();
    const double frame = mManager.mTime;
    EXPECT_NEAR(frame, 12.5 + McProcessManager::GetRealDeltaTime(), 1e-9);
    mNow = 7010;
    EXPECT_NEAR(MrGetSeconds(false), frame + 0.01, 1e-9);
    mNow = 7250;
    EXPECT_NEAR(MrGetSeconds(false), frame + 0.016666000708937645, 1e-9);
    McProcessManager::UseRealDeltaTime(false);
    EXPECT_EQ(MrGetSeconds(false), frame);
    gProcessManager = nullptr;
    EXPECT_EQ(MrGetSeconds(false), 7.25);
}

TEST_F(Timer, IntervalsOfGameTime)
{
    McTimer timer;
    timer.Stop(); // without a start: nothing
    EXPECT_EQ(timer.mCycles, 0);

    mManager.mTime = 1.0;
    timer.Start();
    mManager.mTime = 1.5;
    timer.Stop();
    timer.Stop(); // a second stop counts nothing
    mManager.mTime = 2.0;
    timer.Start();
    mManager.mTime = 2.25;
    timer.Stop();
    EXPECT_EQ(timer.mCycles, 2);
    EXPECT_EQ(timer.mDuration, 0.25);
    EXPECT_EQ(timer.mPeek, 0.5);
    EXPECT_EQ(timer.mDurationTotal, 0.75);

    timer.Reset("render");
    timer.Reset(nullptr); // keeps the name
    EXPECT_STREQ(timer.mName, "render");
    EXPECT_EQ(timer.mCycles, 0);
    EXPECT_TRUE(timer.mActive);
    timer.Start(); // active already: the statistics are not cleared again
    timer.Stop();
    EXPECT_EQ(timer.mCycles, 1);
    EXPECT_EQ(timer.mDuration, 0.0); // an interval inside one frame
}
