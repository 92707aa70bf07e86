#pragma once
// A named stack of contexts; its top is the provider's current context. The game switches
// what the controls mean by switching a provider's current context.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfSharedConstants.h"

#include <vector>

class McContextProvider : public MxReferenceCountable {
public:
    McContextProvider(McIdentifier id, MtULong depth) : mId(id), mDepth(depth) {}

    // Makes context the current one, keeping the previous below it; a full stack raises
    // kStackFull.
    void Push(McIdentifier context);
    // Replaces the current context (pushes onto an empty stack) and returns the one it
    // replaced, kNoContext when there was none.
    McIdentifier SetCurrent(McIdentifier context);
    // The top of the stack, or kNoContext for an empty stack.
    McIdentifier GetCurrent() const { return mContextStack.empty() ? kNoContext : mContextStack.back(); }

    McIdentifier mId;
    MtULong mDepth;
    std::vector<McIdentifier> mContextStack;
};
