/*
 * Turns the system cursor into relative movement and polls the mouse buttons. GoCacheYourself must
 * run first in each frame: it sets the stamp and the deltas that QueryElement works from.
 * QueryElement then refreshes an element once per stamp and answers repeated queries from the
 * values stored in it.
 */
#include "input/MfMouseDriver.h"

#include "base/MfError.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfButtonElement.h"
#include "input/MfTwoAxisElement.h"
#include "platform/input/MfCursor.h"
#include "platform/window/MfWindow.h"

#include <cmath>
#include <typeinfo>

namespace {

// Within this of zero, no reading has been taken yet.
constexpr float kNoReading = 0.00001f;

} // namespace

McMouseDriver::McMouseDriver()
{
    mFamilyType = kMouseFamily;
    MrGuard(
        [&] {
            HDC screen = GetDC(nullptr);
            const int width = GetDeviceCaps(screen, HORZRES);
            const int height = GetDeviceCaps(screen, VERTRES);
            ReleaseDC(nullptr, screen);
            mScreenWidth = float(width);
            mScreenHeight = float(height);
            mCenterX = width / 2;
            mCenterY = height / 2;

            AddElement(new McTwoAxisElement(0, this, kTwoAxisCntrl1));
            const int buttons = GetSystemMetrics(SM_CMOUSEBUTTONS);
            // A mouse that reports two buttons gets the right and left elements but no middle one.
            // The virtual-key code given here is what QueryElement later passes to
            // GetAsyncKeyState.
            if (buttons >= 3)
                AddElement(new McButtonElement(VK_MBUTTON, this, kButton3));
            if (buttons >= 2)
                AddElement(new McButtonElement(VK_RBUTTON, this, kButton2));
            if (buttons >= 1)
                AddElement(new McButtonElement(VK_LBUTTON, this, kButton1));
        },
        [](const McCatchMessage&) { return true; });
}

void McMouseDriver::GoCacheYourself(const double& time)
{
    // Taken before the cursor is read, so the buttons still refresh in a frame where GetCursorPos
    // fails.
    mStamp = time;
    POINT cursor{};
    if (!GetCursorPos(&cursor))
        return;
    mLastCursorX = mCursorX;
    mLastCursorY = mCursorY;
    mDeltaX = float(cursor.x - mCenterX);
    // Screen y grows downwards, so the subtraction is turned round to make up positive.
    mDeltaY = float(mCenterY - cursor.y);
    mCursorX = float(cursor.x);
    mCursorY = float(cursor.y);
    // Must follow the reading: the next offset is measured from the centre, and a cursor left to
    // drift would stop at the screen edge.
    SetCursorPos(mCenterX, mCenterY);
}

bool McMouseDriver::QueryElement(McInputDriverElement* element)
{
    // The exact type is compared, so an element of a derived class counts as neither movement nor
    // button.
    const bool isMovement = typeid(*element) == typeid(McTwoAxisElement);
    const bool isButton = typeid(*element) == typeid(McButtonElement);
    if (element->mStamp == mStamp) {
        // Already refreshed this frame: answer from the values stored then.
        if (isMovement) {
            const auto* movement = static_cast<const McTwoAxisElement*>(element);
            return movement->mFirstValue != 0.0f || movement->mSecondValue != 0.0f;
        }
        return isButton && element->GetAxisValue(1) != 0.0f;
    }
    element->mStamp = mStamp;
    if (isMovement) {
        auto* movement = static_cast<McTwoAxisElement*>(element);
        // Before the first reading both last values are 0. Taking the current position as the last
        // one keeps a cursor that starts at (500, 300) from counting as movement.
        if (std::fabs(mLastCursorX) <= kNoReading && std::fabs(mLastCursorY) <= kNoReading) {
            mLastCursorX = mCursorX;
            mLastCursorY = mCursorY;
        }
        if (mLastCursorX == mCursorX && mLastCursorY == mCursorY) {
            movement->mFirstValue = movement->mSecondValue = 0.0f;
            return false;
        }
        // On a 1920 by 1080 screen a cursor at (1056, 486) is 96 right of and 54 above the centre,
        // which gives 0.05 on both axes.
        movement->mFirstValue = mDeltaX / mScreenWidth;
        movement->mSecondValue = mDeltaY / mScreenHeight;
        return true;
    }
    if (isButton) {
        // The high bit tells whether the button is down now; the other bits are masked off.
        const bool down = (GetAsyncKeyState(element->mPlatformInfo) & 0x8000) != 0;
        static_cast<McButtonElement*>(element)->mFirstValue = down ? 1.0f : 0.0f;
        return down;
    }
    return false;
}
