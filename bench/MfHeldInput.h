#pragma once
// A key or mouse button a benchmark holds while a condition of its own holds, fed through the
// input stand-in only when that changes, so that meanwhile it leaves the key to others.

#include "platform/input/MfInputEvents.h"

class McHeldInput {
public:
    // An SDL scancode, or with `button` an SDL mouse button.
    McHeldInput(int code, bool button) : mCode(code), mButton(button) {}

    void Hold(bool down)
    {
        if (down == mDown)
            return;
        mDown = down;
        if (mButton)
            MrFeedMouseButton(mCode, down);
        else
            MrFeedKey(mCode, down);
    }

private:
    int mCode;
    bool mButton;
    bool mDown = false;
};
