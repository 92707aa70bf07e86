/*
 * Stores an outline's corners, colour and depth, and builds its four edges from them each time it
 * is rendered. The setters touch no renderer, so a change shows at the next Render. Swapped
 * corners still give the same outline.
 */
#include "overlay/Hud/GfRectangle.h"

#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

McRGBAFloats GrColourOf(MtRGBABytes colour)
{
    constexpr float kByte = 1.0f / 255.0f;
    return McRGBAFloats(float(colour.mRed) * kByte, float(colour.mGreen) * kByte, float(colour.mBlue) * kByte,
                        float(colour.mAlpha) * kByte);
}

GcRectangle::GcRectangle() : McBoundingRect(McPoint2d(0.0f, 0.0f), McPoint2d(0.0f, 0.0f)) {}

GcRectangle::GcRectangle(const McBoundingRect& rect, const McRGBAFloats& colour, float zDepth)
    : McBoundingRect(rect), mColor(colour), mZDepth(zDepth)
{
}

void GcRectangle::SetPosition(float x1, float y1, float x2, float y2)
{
    mMin = McPoint2d(x1, y1);
    mMax = McPoint2d(x2, y2);
}

void GcRectangle::SetColor(MtRGBABytes colour)
{
    mColor = GrColourOf(colour);
}

bool GcRectangle::Process(double, double, McRenderNode* node)
{
    node->RecordWorldMatrix();
    return true;
}

int GcRectangle::Render(McRenderNode*)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!renderer)
        return McRenderer::kDone;
    const float x1 = mMin.mX, y1 = mMin.mY, x2 = mMax.mX, y2 = mMax.mY, z = mZDepth;
    // Each pair of points is one line, so every corner appears twice: left, bottom, right and top
    // edge in turn.
    McPoint3d edges[8] = {{x1, y1, z}, {x1, y2, z}, {x1, y2, z}, {x2, y2, z},
                          {x2, y2, z}, {x2, y1, z}, {x2, y1, z}, {x1, y1, z}};
    // Alpha is forced to 1 because the default colour has alpha 0.
    renderer->DrawLines(edges, 8, McRGBAFloats(mColor.mRed, mColor.mGreen, mColor.mBlue, 1.0f), mWidth);
    return McRenderer::kDone;
}
