#include <gtest/gtest.h>

#include "base/MfError.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfMouseDriver.h"
#include "platform/input/MfCursor.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"

#include <cmath>

namespace {

// The headless screen is 640 by 480: its centre is (320, 240).
class CursorMouseDriverTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetVideoBackend(MeVideoBackend::kNull);
        MrFeedMouseButtonCount(3);
        SetCursorPos(320, 240);
    }

    // One frame in which the user moved the cursor by (dx, dy) from where the driver left it.
    bool Frame(McMouseDriver& driver, int dx, int dy)
    {
        MrFeedMouseMotion(dx, dy);
        mTime += 0.016;
        driver.GoCacheYourself(mTime);
        return driver.GetElement(kTwoAxisCntrl1)->HasInput();
    }

    double mTime = 1.0;
};

// Movement is measured from the centre, but whether there is input is decided against the
// reading before.
TEST_F(CursorMouseDriverTest, MovementFromTheCentre)
{
    McMouseDriver driver;
    EXPECT_EQ(driver.mCenterX, 320);
    EXPECT_EQ(driver.mCenterY, 240);
    McInputElement* movement = driver.GetElement(kTwoAxisCntrl1);
    struct Step {
        int dx, dy;
        bool input;
        float x, y;
    };
    const Step steps[] = {
        {0, 0, false, 0.0f, 0.0f},                       // at rest
        {0, 0, false, 0.0f, 0.0f},                       // still at rest
        {10, -5, true, 10.0f / 640, 5.0f / 480},         // right and up
        {10, -5, false, 0.0f, 0.0f},                     // the same reading again
        {0, 0, true, 0.0f, 0.0f},                        // the first frame after the motion stops
        {-640, 480, true, -320.0f / 640, -239.0f / 480}, // held at the screen's edge
    };
    for (const Step& s : steps) {
        EXPECT_EQ(Frame(driver, s.dx, s.dy), s.input) << s.dx << " " << s.dy;
        EXPECT_EQ(movement->GetAxisValue(1), s.x) << s.dx << " " << s.dy;
        EXPECT_EQ(movement->GetAxisValue(2), s.y) << s.dx << " " << s.dy;
        // The cursor is back at the centre after every reading.
        POINT cursor{};
        GetCursorPos(&cursor);
        EXPECT_EQ(cursor.x, 320);
        EXPECT_EQ(cursor.y, 240);
    }
}

TEST_F(CursorMouseDriverTest, ButtonsAsTheMouseHasThem)
{
    struct Case {
        int count;
        bool left, right, middle;
    };
    for (Case c : {Case{5, true, true, true}, Case{3, true, true, true}, Case{2, true, true, false},
                   Case{1, true, false, false}, Case{0, false, false, false}}) {
        MrFeedMouseButtonCount(c.count);
        McMouseDriver driver;
        EXPECT_EQ(driver.GetElement(kButton1) != nullptr, c.left) << c.count;
        EXPECT_EQ(driver.GetElement(kButton2) != nullptr, c.right) << c.count;
        EXPECT_EQ(driver.GetElement(kButton3) != nullptr, c.middle) << c.count;
        EXPECT_NE(driver.GetElement(kTwoAxisCntrl1), nullptr);
    }

    // SDL numbers its buttons 1 left, 2 middle, 3 right.
    MrFeedMouseButtonCount(3);
    McMouseDriver driver;
    const struct {
        int sdlButton;
        McIdentifier element;
    } buttons[] = {{1, kButton1}, {3, kButton2}, {2, kButton3}};
    for (const auto& b : buttons) {
        McInputElement* element = driver.GetElement(b.element);
        Frame(driver, 0, 0);
        EXPECT_FALSE(element->HasInput());
        MrFeedMouseButton(b.sdlButton, true);
        Frame(driver, 0, 0);
        EXPECT_TRUE(element->HasInput());
        EXPECT_EQ(element->GetAxisValue(1), 1.0f);
        // Within the frame the value stays; the release shows in the next one.
        MrFeedMouseButton(b.sdlButton, false);
        EXPECT_TRUE(element->HasInput());
        Frame(driver, 0, 0);
        EXPECT_FALSE(element->HasInput());
    }

    const McCatchMessage refused = MrGuard([&] { driver.RegisterInterruptInputCallback(nullptr); });
    EXPECT_EQ(refused.mError, McError(MrFourCCSigned("nimf")));
}

} // namespace
