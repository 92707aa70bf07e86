#pragma once
// The machine's stack of 1000 values. Every access is checked: a push on a full stack, or
// a take or a look below the cells of the running call, is the script error.

#include "script/osi/MfOSIVariant.h"

class McOSIStack {
public:
    static constexpr int kSize = 1000;

    McOSIStack() = default;
    McOSIStack(const McOSIStack&) = delete;
    McOSIStack& operator=(const McOSIStack&) = delete;

    // The stack takes over the value's payload (and disposes it when there is no room).
    void Push(const McOSIVariant& value)
    {
        if (mTopOfStack == mStack + kSize)
            Overflow(value);
        *mTopOfStack++ = value;
    }
    // With dispose false the caller takes over the payload.
    McOSIVariant Pop(bool dispose)
    {
        if (mTopOfStack == mFloor)
            Underflow();
        --mTopOfStack;
        if (dispose)
            mTopOfStack->Dispose();
        return *mTopOfStack;
    }
    // The cell n places below the top (1 is the top cell).
    McOSIVariant& Peek(int n)
    {
        if (n < 1 || n > mTopOfStack - mFloor)
            Underflow();
        return mTopOfStack[-n];
    }
    // Frame cell index, counted from the frame pointer.
    McOSIVariant& Frame(int index)
    {
        if (index < 0 || index >= mTopOfStack - mFramePtr)
            BadFrameIndex();
        return mFramePtr[index];
    }
    int Depth() const { return int(mTopOfStack - mFloor); }

    void PushInto(int n, const McOSIVariant& value);
    void Insert(int n, const McOSIVariant& value);
    void PushIntoFrame(int index, const McOSIVariant& value);
    // The frame starts above the nearest return frame or stack bottom below the top.
    void FindFrame();

    McOSIVariant mStack[kSize];
    MtUInt16 mContextDepth = 0;
    McOSIVariant* mTopOfStack = mStack;
    McOSIVariant* mFramePtr = mStack;
    // First cell of the running call from native code; nothing below it may be taken.
    McOSIVariant* mFloor = mStack;

private:
    [[noreturn]] static void Overflow(McOSIVariant value);
    [[noreturn]] static void Underflow();
    [[noreturn]] static void BadFrameIndex();
};
