#pragma once
// The ground of a whole screen on a picture its 4:3 layout does not fill: black over the whole
// picture, drawn among the HUD's pictures (their transparent bucket) rather than at once as a
// filled rectangle is, so that every picture and text the HUD showed before the screen lies under
// it, beside the screen as well as under it, as the screen itself covers the whole picture at 640
// by 480.

#include "foundation/MfIdentifier.h"
#include "overlay/Hud/GfFilledRectangle.h"

class GcWholeScreenGround : public GcFilledRectangle {
public:
    // Over the picture width by height pixels, opaque black.
    GcWholeScreenGround(float width, float height);

    int Render(McRenderNode* node) override;
};

// Puts a ground over the game's picture on the HUD, shown, when the whole layout leaves bars
// beside it, and returns its identifier; kNoIdentifier, putting up nothing, when the layout fills
// the picture.
McIdentifier GrShowWholeScreenGround();
