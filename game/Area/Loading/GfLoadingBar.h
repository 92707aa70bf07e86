#pragma once
// The loading bar an area load shows: a row of progress dots over a track of sixteen. The load
// runs inside one pass of the frame loop, so every report renders a frame on the spot.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"

class McTextObject;

class GcLoadingBar {
public:
    static constexpr MtUInt16 kFullBar = 16;

    // The bar draws into the two texts, which its owner shows.
    GcLoadingBar(McTextObject* progress, McTextObject* track);

    // Puts step dots (none for 0 or above 16) in the progress text, sixteen in the track text
    // below step 16, and renders one frame of the primary screen.
    void Step(MtUInt16 step) const;
    // Renders one frame of the primary screen, the bar as it stands.
    void Frame() const;

private:
    McAutoRefPtr<McTextObject> mProgress;
    McAutoRefPtr<McTextObject> mTrack;
};
