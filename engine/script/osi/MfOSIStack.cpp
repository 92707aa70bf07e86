/*
 * Edits cells in the middle of the script stack and finds the frame of the running function. Cells
 * are plain copies of type and word, so an old payload is disposed before its cell is overwritten.
 */
#include "script/osi/MfOSIStack.h"

#include "script/osi/MfOSIError.h"

void McOSIStack::PushInto(int n, const McOSIVariant& value)
{
    McOSIVariant& cell = Peek(n);
    cell.Dispose();
    cell = value;
}

// Opens a gap below the top n cells by moving them up one, starting from the top so that none is
// overwritten before it is copied. With a b c and n = 2 the stack becomes a v b c; n = 0 acts as a
// push.
void McOSIStack::Insert(int n, const McOSIVariant& value)
{
    if (n < 0 || n > Depth())
        Underflow();
    if (mTopOfStack == mStack + kSize)
        Overflow(value);
    for (McOSIVariant* p = mTopOfStack; p != mTopOfStack - n; --p)
        p[0] = p[-1];
    mTopOfStack[-n] = value;
    ++mTopOfStack;
}

void McOSIStack::PushIntoFrame(int index, const McOSIVariant& value)
{
    McOSIVariant& cell = Frame(index);
    cell.Dispose();
    cell = value;
}

void McOSIStack::FindFrame()
{
    // p ends one cell above the marker, which is the top itself when the frame is still empty.
    McOSIVariant* p = mTopOfStack;
    while (p != mStack && p[-1].type != kOSIReturnFrame && p[-1].type != kOSIStackBottom)
        --p;
    mFramePtr = p;
}

void McOSIStack::Overflow(McOSIVariant value)
{
    // The caller has already handed the payload over, so it is freed here before the error is
    // raised.
    value.Dispose();
    MrOSIError("Stack overflow");
}

void McOSIStack::Underflow()
{
    MrOSIError("Stack underflow");
}

void McOSIStack::BadFrameIndex()
{
    MrOSIError("Reference to a variable outside the frame");
}
