#pragma once
// The mouse as an input driver, read through the system cursor rather than DirectInput:
// each frame the cursor's offset from the screen centre is the movement (one two-axis
// element, a fraction of the screen per frame), and the cursor goes back to the centre.
// The left, right and middle buttons are button elements, as many as the mouse has.
// The game reads its mouse through GcMouseDriver; whoever makes one of these registers it
// with the input manager to have it stamped each frame.

#include "input/MfInputDriver.h"

class McMouseDriver : public McInputDriver {
public:
    // Measures the screen and makes the elements; a failure leaves as McCatchMessage.
    McMouseDriver();

    // Takes the stamp, reads the cursor and puts it back at the centre. A cursor that
    // cannot be read leaves everything as it was.
    void GoCacheYourself(const double& time) override;
    // Movement has input when the reading differs from the one before; a button while down.
    bool QueryElement(McInputDriverElement* element) override;
    void RegisterInterruptInputCallback(MtInterruptInputCallback) override { RefuseInterruptInput(); }

    float mCursorX = 0.0f;
    float mCursorY = 0.0f;
    float mLastCursorX = 0.0f;
    float mLastCursorY = 0.0f;
    // The latest reading from the centre: right and up positive.
    float mDeltaX = 0.0f;
    float mDeltaY = 0.0f;
    MtLong mCenterX = 0;
    MtLong mCenterY = 0;
    float mScreenWidth = 0.0f;
    float mScreenHeight = 0.0f;
};
