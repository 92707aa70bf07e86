#include "overlay/Hud/GfFilledRectangle.h"

#include "overlay/Hud/GfHudQuad.h"
#include "render/MfRenderer.h"

int GcFilledRectangle::Render(McRenderNode*)
{
    MrDrawHudQuad(mLeft, mTop, mRight, mBottom, 0.0f, nullptr, mColour);
    return McRenderer::kDone;
}
