#pragma once
// The process that drives all keyboard, mouse and joystick input: at priority 0, first in
// every frame, it lets every input driver take the frame's time stamp and then runs the
// trigger pass, so every action of the frame fires inside it.

#include "foundation/MfIdentifier.h"
#include "foundation/MfProcess.h"

class McInputDriver;

class GcControllerProcess : public McProcess {
public:
    // Never asks to be run again in the same frame.
    bool Process(double time, double step) override;
};

// The driver that controller 'cnt1' to 'cnt9' names: its one-based position in the input
// manager's list ('cnt1' is the keyboard). Null for any other identifier or a position
// past the list.
McInputDriver* GrChooseDriver(McIdentifier controller);
