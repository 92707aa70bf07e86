/*
 * Walks a list of deferred nodes, renders each through a counted reference and passes every code
 * other than kDone back to the renderer with its node.
 */
#include "render/MfRenderListCallback.h"

#include "render/MfRenderer.h"

void McRenderListCallback::Render(McRenderNodeList* list, McRenderer* renderer)
{
    DrawInOrder(*list, *renderer);
}

void McRenderListCallback::DrawInOrder(McRenderNodeList& list, McRenderer& renderer)
{
    for (auto it = list.begin(); it != list.end(); ++it) {
        const McAutoRefPtr<McRenderNode> node(*it);
        const int code = node->Render();
        if (code != McRenderer::kDone)
            renderer.ReRender(node, code);
    }
}
