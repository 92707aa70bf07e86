#pragma once
// Places an object at screen pixel coordinates (x right, y down from the top-left corner):
// the screen centre becomes the origin, one pixel one unit, y up, depth 0. The screen size is
// the one its creator passed; no screen state is read.

#include "foundation/MfPoint2d.h"
#include "render/MfTransformation.h"

class McHUDTransformation : public McTransformation {
public:
    MR_DECLARE_TYPE_INFO(McHUDTransformation)

    McHUDTransformation(MtLong screenWidth = 0, MtLong screenHeight = 0);

    McMatrix& GetLocalMatrix(McMatrix& out) const override;
    McMatrix& TransformMatrix(McMatrix& m) const override;

    void SetScreenPosition(const McPoint2d& position) { mScreenPosition = position; }

    McPoint2d mScreenCentre;
    McPoint2d mScreenPosition;
};
