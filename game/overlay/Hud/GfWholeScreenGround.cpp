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
    // The layout stands centred: its bars come in pairs, each as wide as its place's offset from
    // the top left. One narrower than half a pixel shows nothing.
    constexpr float kHalfPixel = 0.5f;
    const MtLayoutPlace place = GrLayoutPlace(MeLayoutStand::kWhole, width, height);
    if (place.mX < kHalfPixel && place.mY < kHalfPixel)
        return kNoIdentifier;
    const McAutoRefPtr<GcWholeScreenGround> ground = new GcWholeScreenGround(width, height);
    const McIdentifier id = GcHudDirector::AddFilledRectangle(*ground);
    GcHudDirector::Show(id);
    return id;
}
