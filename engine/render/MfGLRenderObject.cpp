/*
 * Runs the base render first and returns its result; without a current renderer the display object
 * is simply not drawn.
 */
#include "render/MfGLRenderObject.h"

#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

MR_DEFINE_TYPE_INFO(McGLRenderObject, McRenderObject)

int McGLRenderObject::Render(McRenderNode* node)
{
    const int result = McRenderObject::Render(node);
    if (McRenderer* renderer = McRendererDirector::sCurrentRenderer)
        renderer->RenderObject(mDisplayObject);
    return result;
}
