#pragma once
// A view port of the game: an engine view port that makes, owns and shows its own game camera.
// The camera hangs in the view port's camera node, which is also registered with the camera
// director under the view port's identifier and runs every frame at priority 3; the view port
// goes on the primary screen as it is made.

#include "base/MfTypes.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfRGBABytes.h"
#include "render/MfViewPort.h"
#include "script/osi/MfOSIClassName.h"

class GcZorvCamera;

class GcViewPort : public McViewPort {
public:
    // The rectangle (x, y) to (x + width, y + height); the camera looks from (0, 0, 6000) at the
    // origin with a field of view of 72 degrees, the aspect width / height, near plane 0.01 and
    // the graphics options' draw distance. No renderer and no scene root: the current ones
    // draw.
    GcViewPort(MtLong x, MtLong y, MtLong width, MtLong height, McIdentifier id);

    // Moves the rectangle and gives the camera the new aspect. A height that is not positive,
    // or an aspect that is not a finite positive number, leaves the camera as it was.
    void SetBoxSize(MtLong x, MtLong y, MtLong width, MtLong height);
    // The camera node's game camera; not counted.
    GcZorvCamera* GetCamera() const;

    // The script class's own operations.
    void SetBoundingRect(MtLong x, MtLong y, MtLong width, MtLong height);
    // Red in the top byte, alpha in the lowest.
    void SetColor(MtULong color);
    // Each channel times 255, truncated, its low 8 bits.
    MtRGBABytes GetColor() const;
    void SetVisible(bool visible) { mActive = visible; }
    bool GetVisible() const { return mActive; }
    void SetClear(bool clear) { mClear = clear; }
    bool GetClear() const { return mClear; }
    // Drawn last (front) or first (back) on the primary screen, and visible.
    void MoveViewToFront();
    void MoveViewToBack();

protected:
    ~GcViewPort() override = default;
};

OSI_SCRIPT_CLASS(GcViewPort);
