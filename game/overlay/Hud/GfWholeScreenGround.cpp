#include "overlay/Hud/GfWholeScreenGround.h"

#include "Area/GfGame.h"
#include "Directors/GfHudDirector.h"
#include "overlay/Hud/GfLayoutPlace.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

GcWholeScreenGround::GcWholeScreenGround(float width, float height)
{
    SetPosition(0.0f, 0.0f, width, height);
}

int GcWholeScreenGround::Render(McRenderNode* node)
{
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (renderer && renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    return GcFilledRectangle::Render(node);
}

McIdentifier GrShowWholeScreenGround()
{
    const float width = GcGame::GetResolutionWidth(), height = GcGame::GetResolutionHeight();
    const MtLayoutRect area =
        GrLayoutPlace(MeLayoutStand::kWhole, width, height).Rect({0.0f, 0.0f, 640.0f, 480.0f});
    // A bar narrower than half a pixel shows nothing.
    constexpr float kHalfPixel = 0.5f;
    if (area.mLeft < kHalfPixel && area.mTop < kHalfPixel && area.mRight > width - kHalfPixel &&
        area.mBottom > height - kHalfPixel)
        return kNoIdentifier;
    const McAutoRefPtr<GcWholeScreenGround> ground = new GcWholeScreenGround(width, height);
    const McIdentifier id = GcHudDirector::AddFilledRectangle(*ground);
    GcHudDirector::Show(id);
    return id;
}
