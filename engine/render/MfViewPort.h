#pragma once
// One rectangle of the screen drawn with one camera node, one renderer and one scene root.
// While it draws it makes the three current; the camera node and the root are put back
// afterwards, the renderer stays current.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBoundingRect.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"

class McViewPort : public MxReferenceCountable {
public:
    // The rectangle from (x, y) to (x + width, y + height) in screen pixels.
    McViewPort(MtLong x, MtLong y, MtLong width, MtLong height, McIdentifier id);
    McViewPort(const McViewPort&) = delete;
    McViewPort& operator=(const McViewPort&) = delete;

    // Draws the viewport when it is active. Whatever a scene raises stops this viewport's
    // drawing only: the frame goes on with the next viewport.
    virtual void Render();

    McIdentifier mID;
    McBoundingRect mRect;
    McRGBAFloats mClearColor = kBlackRGBAFloats;
    // Null: the current camera node, renderer and root are used.
    McAutoRefPtr<McRenderNode> mCamera;
    McAutoRefPtr<McRenderer> mRenderer;
    McAutoRefPtr<McRenderNode> mRoot;
    bool mActive = true;
    // Clear colour and depth inside the rectangle before drawing.
    bool mClear = true;

protected:
    // Reached through Free; releases the root, the renderer and the camera node, in that order.
    ~McViewPort() override = default;
};
