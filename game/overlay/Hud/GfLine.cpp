/*
 * Keeps a segment's two ends and its colour, and hands them to the current renderer when rendered.
 * The setters only store; Process records the node's world matrix and always reports ready.
 * Without a current renderer nothing is drawn, yet Render still returns kDone.
 */
#include "overlay/Hud/GfLine.h"

#include "overlay/Hud/GfRectangle.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

GcLine::GcLine() : McBoundingCube(McPoint3d(0.0f, 0.0f, 0.0f), McPoint3d(0.0f, 0.0f, 0.0f)) {}

void GcLine::SetPosition(float x1, float y1, float z1, float x2, float y2, float z2)
{
    mMin = McPoint3d(x1, y1, z1);
    mMax = McPoint3d(x2, y2, z2);
}

void GcLine::SetColor(MtRGBABytes colour)
{
    mColor = GrColourOf(colour);
}

bool GcLine::Process(double, double, McRenderNode* node)
{
    node->RecordWorldMatrix();
    return true;
}

int GcLine::Render(McRenderNode*)
{
    if (McRenderer* renderer = McRendererDirector::sCurrentRenderer)
        renderer->DrawLine(&mMin, &mMax, mColor, mWidth);
    return McRenderer::kDone;
}
