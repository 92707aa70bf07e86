/*
 * Swapping the top in place means switching contexts uses up no depth.
 */
#include "foundation/MfContextProvider.h"

#include "base/MfError.h"

void McContextProvider::Push(McIdentifier context)
{
    if (mContextStack.size() >= mDepth)
        MrThrow(kStackFull);
    mContextStack.push_back(context);
}

McIdentifier McContextProvider::SetCurrent(McIdentifier context)
{
    if (mContextStack.empty()) {
        // With a depth of zero, even this first push raises kStackFull.
        Push(context);
        return kNoContext;
    }
    const McIdentifier previous = mContextStack.back();
    mContextStack.back() = context;
    return previous;
}
