#pragma once
// An action that fires by calling a member function of its owner with itself. The owner is
// not counted: an owner that goes away first removes its triggers.

#include "input/MfAction.h"

template <class T> class McCallbackAction : public McAction {
public:
    using MtCallback = void (T::*)(const McAction* action);

    McCallbackAction(McIdentifier id, MtUInt8 mask, T* owner, MtCallback callback)
        : McAction(id, mask), mOwner(owner), mCallback(callback)
    {
    }

    void Fire(McTrigger* trigger) override
    {
        mTrigger = trigger;
        (mOwner->*mCallback)(this);
    }

    T* mOwner;
    MtCallback mCallback;
};
