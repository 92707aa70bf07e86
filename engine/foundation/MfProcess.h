#pragma once
// A per-frame process of the frame scheduler. Process receives the game time and the step
// (seconds) and answers true when it finished its work for this frame, false when it is not
// ready yet and wants to be called again later in the same frame.

#include "foundation/MfReferenceCountable.h"
#include "foundation/MfStateStamp.h"

class McProcess : public MxReferenceCountable, public MxStateStamp {
public:
    virtual bool Process(double time, double delta) = 0;

    // Set when the process is removed: it is not started again, even in the frame it was
    // removed in.
    bool mSkipMe = false;
};
