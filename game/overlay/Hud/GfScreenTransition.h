#pragma once
// The screen's fades and wipes: four filled rectangles on the HUD, registered when the
// transition is made and none of them shown. A user starts a transition and advances it once
// per frame, reading back the state it reports: covering, covered (for one call), uncovering,
// idle. Rectangle 0 is the fade's black and the first wipe panel, rectangle 2 the second panel
// of the two-sided wipes; rectangles 1 and 3 are the panels' soft edges, black fading to clear.
// A duration of zero or less finishes each half in one call.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class GcScreenTransition : public MxReferenceCountable {
public:
    enum GeTransitionStyle : MtUInt8 {
        kFade = 0,
        kWipeRight = 1,
        kWipeLeft = 2,
        kWipeDown = 3,
        kWipeUp = 4,
        kWipeVert = 5,
        kWipeHoriz = 6,
        kRandomStyle = 7,
    };
    enum GeTransitionState : MtUInt8 {
        kTransitionIn = 0,
        kTransitionOut = 1,
        kTransitionCovered = 2,
        kTransitionIdle = 3,
    };

    GcScreenTransition();

    // Arms the transition: seconds per half, the style (kRandomStyle picks one of the others)
    // and the state to start from. Shows nothing yet.
    void StartTransition(double duration, MtUInt8 style, MtUInt8 state);
    // Advances the transition by one frame of step seconds and returns its state. From idle it
    // sets the covering up; full cover is reported as covered by the call after it is reached,
    // and the call after that begins uncovering.
    int Process(double step);

    // True shows the first rectangle as opaque black over the whole screen; false hides it.
    void BlackOut(bool on);
    // Removes the four rectangles from the HUD.
    void CleanUp();

    static constexpr int kRectangles = 4;
    McIdentifier mRectangles[kRectangles];
    MtUInt8 mAlpha = 0;
    // How far the wipe panels still are from full cover, in pixels, signed like their start.
    float mOffset = 0.0f;
    // The soft edges' width in pixels: 100 of the 640 by 480 layout, as large as the picture
    // holds the whole layout.
    float mEdgeWidth = 0.0f;
    double mDuration = 0.0;
    // Seconds the current half has run: the fade's alpha follows it, and a wipe's half is over
    // with the step after it reaches the duration.
    double mElapsed = 0.0;
    MtUInt8 mStyle = kFade;
    MtUInt8 mState = kTransitionIdle;
    bool mStarted = false;

private:
    void ProcessFade(double step);
    void ProcessWipe(double step);
};
