#pragma once
// A rectangle of the HUD filled with four corner colours blended across it: corner 0 at
// (x1, y1), 1 at (x2, y1), 2 at (x2, y2), 3 at (x1, y2). It draws at once, never deferred;
// with its alpha channel on the corner alphas decide the coverage.

#include "foundation/MfRGBABytes.h"
#include "overlay/Hud/GfRectangle.h"
#include "render/MfFastMatrix.h"
#include "script/osi/MfOSIClassName.h"

class GcFilledRectangle : public GcRectangle {
public:
    // (0, 0) to (640, 480), opaque black.
    GcFilledRectangle();

    // An index of 4 or more changes nothing.
    void SetVertexColor(MtULong index, MtRGBABytes colour);
    void SetColor(MtRGBABytes colour) override;
    void SetPosition(float x1, float y1, float x2, float y2) override;
    void SetOffset(float dx, float dy);

    int Render(McRenderNode* node) override;

    static constexpr int kCorners = 4;
    bool mDoAlphaChannel = false;
    MtULong mVertexColors[kCorners] = {0xFF000000u, 0xFF000000u, 0xFF000000u, 0xFF000000u};
    McFastMatrix mScale;
    McFastMatrix mRotate;
    McFastMatrix mTranslate;

private:
    // The matrices from the corners and the Z depth now.
    void Refresh();
};

OSI_SCRIPT_CLASS(GcFilledRectangle);
// Keeps the script class "GcFilledRectangle" in a static link.
void GrLinkFilledRectangleScript();
