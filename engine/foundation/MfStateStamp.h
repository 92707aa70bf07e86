#pragma once
// The frame parity a process was last completed in: a process is due when its stamp equals
// the current frame's parity, and completing it flips its stamp to the other parity.

enum MeStateStamp : signed char { kNeverProcess = -1, kDoneToggle1 = 1, kDoneToggle2 = 0 };

class MxStateStamp {
public:
    MeStateStamp mStateStamp = kDoneToggle1;
};
