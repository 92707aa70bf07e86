// The player opens the status screen of the sample with Tab and closes it with Tab again: the
// program runs inside the test (in a child process of its own) on the fixed time step, headless.
#include "Area/GfGame.h"
#include "Area/GfStatusScreen.h"
#include "Directors/GfHudDirector.h"
#include "platform/input/MfInputEvents.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

namespace {

// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kFirstPress = 300;
constexpr unsigned long kSettle = 5;
constexpr int kTab = 43; // SDL's scancode

} // namespace

TEST(SampleStatus, TabOpensTheStatusScreenAndClosesItAgain)
{
    MrRunInChild([] {
        std::size_t before = 0;
        bool opened = false, closed = false;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (frames == kFirstPress) {
                EXPECT_FALSE(GcStatusScreen::mInventoryShown);
                before = GcHudDirector::sMainHudNode->size();
                MrFeedKey(kTab, true);
            } else if (frames == kFirstPress + 1) {
                MrFeedKey(kTab, false);
            } else if (frames == kFirstPress + kSettle) {
                opened = GcStatusScreen::mInventoryShown;
                EXPECT_EQ(GcStatusScreen::mCurrRuk, 4) << "the sample's hero is Fenu";
                EXPECT_GT(GcHudDirector::sMainHudNode->size(), before + 10);
                MrFeedKey(kTab, true);
            } else if (frames == kFirstPress + kSettle + 1) {
                MrFeedKey(kTab, false);
            } else if (frames == kFirstPress + 2 * kSettle) {
                closed = !GcStatusScreen::mInventoryShown;
                EXPECT_EQ(GcHudDirector::sMainHudNode->size(), before);
                GcGame::QuitGame();
            }
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly";
        EXPECT_TRUE(opened) << "Tab did not open the status screen";
        EXPECT_TRUE(closed) << "Tab did not close the status screen";
    });
}
