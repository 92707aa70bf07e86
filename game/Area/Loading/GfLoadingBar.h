#pragma once
// The loading bar an area load shows: a row of green progress dots over a red track of sixteen,
// in the game's font, above the loading picture, for as long as the bar stands. The load runs
// inside one pass of the frame loop, so every report renders a frame on the spot, and takes the
// window's events (MrTakeWindowEvents).

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"

class GcScreenTransition;
class McTextObject;

class GcLoadingBar {
public:
    static constexpr MtUInt16 kFullBar = 16;

    // Puts the bar on the HUD of a screen of the given size, laid out for 640 by 480 and placed
    // as a whole screen is, centred: the picture, then the empty track, then the empty progress,
    // each shown. The fonts and the picture are read from the disk or the art archive, never
    // from the current block archive.
    GcLoadingBar(float width, float height);
    // Takes the bar down: the track, the progress and the picture leave the HUD in that order;
    // then the black-out, if any, ends and the transition's rectangles go.
    ~GcLoadingBar();
    GcLoadingBar(const GcLoadingBar&) = delete;
    GcLoadingBar& operator=(const GcLoadingBar&) = delete;

    // Puts up a screen transition that stands as long as the bar; with blackOut it blacks the
    // screen out behind the bar meanwhile.
    void AddTransition(bool blackOut);

    // Puts step dots (none for 0 or above 16) in the progress text, sixteen in the track text
    // below step 16, and renders one frame of the primary screen.
    void Step(MtUInt16 step) const;
    // Renders one frame of the primary screen, the bar as it stands.
    void Frame() const;

private:
    void PutUp(float width, float height);
    void TakeDown();

    McAutoRefPtr<McTextObject> mProgress;
    McAutoRefPtr<McTextObject> mTrack;
    McIdentifier mPictureID = kNoIdentifier;
    McIdentifier mTrackID = kNoIdentifier;
    McIdentifier mProgressID = kNoIdentifier;
    McAutoRefPtr<GcScreenTransition> mTransition;
    bool mBlackOut = false;
};
