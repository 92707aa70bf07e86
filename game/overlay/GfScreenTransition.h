#pragma once
// The screen's fades: four filled rectangles on the HUD, registered when the transition is made
// and none of them shown.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class GcScreenTransition : public MxReferenceCountable {
public:
    GcScreenTransition();

    // True shows the first rectangle as opaque black over the whole screen; false hides it.
    void BlackOut(bool on);
    // Removes the four rectangles from the HUD.
    void CleanUp();

    static constexpr int kRectangles = 4;
    McIdentifier mRectangles[kRectangles];
};
