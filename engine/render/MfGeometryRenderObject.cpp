/*
 * Runs the base class's step before the geometry's and returns the base result. An empty geometry
 * pointer is allowed and leaves just the base step.
 */
#include "render/MfGeometryRenderObject.h"

MR_DEFINE_TYPE_INFO(McGeometryRenderObject, McRenderObject)

bool McGeometryRenderObject::Process(double time, double step, McRenderNode* node)
{
    const bool result = McRenderObject::Process(time, step, node);
    if (mGeometry)
        mGeometry->Update(time, step);
    return result;
}

int McGeometryRenderObject::Render(McRenderNode* node)
{
    const int result = McRenderObject::Render(node);
    if (mGeometry)
        mGeometry->Draw(true);
    return result;
}
