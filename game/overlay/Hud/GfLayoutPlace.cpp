#include "overlay/Hud/GfLayoutPlace.h"

#include "Area/GfGame.h"
#include "overlay/Fonts/GfTextLayoutScale.h"

#include <algorithm>

namespace {

constexpr float kLayoutWidth = 640.0f;
constexpr float kLayoutHeight = 480.0f;

} // namespace

MtLayoutPlace GrLayoutPlace(MeLayoutStand stand, float width, float height)
{
    if (stand == MeLayoutStand::kWhole) {
        const float scale = std::min(width / kLayoutWidth, height / kLayoutHeight);
        return {(width - kLayoutWidth * scale) * 0.5f, (height - kLayoutHeight * scale) * 0.5f, scale};
    }
    // The texts' scale makes the layout as wide as the picture up to the shape of 16:9 and
    // narrower beyond it, and taller than the picture at every shape wider than 4:3.
    const float scale = GrTextLayoutScale(width, height);
    if (stand == MeLayoutStand::kFoot)
        return {width * 0.5f, height, scale, kLayoutWidth * 0.5f, kLayoutHeight};
    return {width - kLayoutWidth * scale, (height - kLayoutHeight * scale) * 0.5f, scale};
}

MtLayoutPlace GrLayoutPlace(MeLayoutStand stand)
{
    return GrLayoutPlace(stand, GcGame::GetResolutionWidth(), GcGame::GetResolutionHeight());
}
