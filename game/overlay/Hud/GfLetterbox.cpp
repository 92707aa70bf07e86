#include "overlay/Hud/GfLetterbox.h"

#include "overlay/Hud/GfLayoutPlace.h"

namespace {

// Where the band of the lines under the view begins in the 640 by 480 layout: their first
// stands at 380.
constexpr float kLinesBandTop = 360.0f;

} // namespace

MtLong GrLetterboxHeight(float width, float height)
{
    if (width * 3.0f <= height * 4.0f)
        return MtLong(MtUInt16(width * 0.0625f * 9.0f));
    // On a wider picture a 16:9 band would reach into the lines' band, or past the foot.
    return MtLong(GrLayoutPlace(MeLayoutStand::kFoot, width, height).Y(kLinesBandTop));
}
