#pragma once
// The drawer of one render-priority bucket: it draws the nodes deferred to the bucket, in the
// order they were deferred, and hands any node that asks again to the renderer.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfList.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfRenderNode.h"

class McRenderer;

using McRenderNodeList = McList<McAutoRefPtr<McRenderNode>>;

class McRenderListCallback : public MxReferenceCountable {
public:
    // Draws the list; the renderer empties it afterwards.
    virtual void Render(McRenderNodeList* list, McRenderer* renderer);

    // The default drawing loop: each node in order, held while it draws. Nodes appended while
    // the loop runs are drawn by it too.
    static void DrawInOrder(McRenderNodeList& list, McRenderer& renderer);
};

// Bucket 100's drawer: transparent objects, drawn after the opaque scene in the order they
// were deferred (unsorted, as the default loop draws them).
class McTransparentRenderListCallback : public McRenderListCallback {};
