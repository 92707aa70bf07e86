#pragma once
// One thing a control makes happen. Each processing of its trigger steps it through start,
// continuous and end, and it fires when the new state is in its mask: a key can act on
// press, while held or on release.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class McTrigger;

// Single bits, so that a fire mask can combine them.
enum MeActionState : MtUInt8 {
    kEnd = 1,
    kStart = 2,
    kContinuous = 4,
};

class McAction : public MxReferenceCountable {
public:
    McAction(McIdentifier id, MtUInt8 mask) : mID(id), mMask(mask) {}

    // Steps the state (on: end to start to continuous; off: to end) and calls Fire once, after
    // the step, when the new state's bit is in the mask. Off while already ended does nothing.
    virtual void IsRequested(McTrigger* trigger, bool on);
    // Records the trigger; derived actions act, reading mState.
    virtual void Fire(McTrigger* trigger) { mTrigger = trigger; }

    McIdentifier mID;
    double mTime = 0.0;
    MeActionState mState = kEnd;
    MtUInt8 mMask;
    // The trigger of the latest Fire; not owned.
    McTrigger* mTrigger = nullptr;
};
