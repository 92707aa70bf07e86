#pragma once
// The picture sizes the pieces laid out for 640 by 480 are checked at: the layout's own, 4:3
// larger, 5:4, 16:9 at two sizes, 16:10, far wider than 16:9 and taller than wide; and the
// rectangle a HUD sprite covers.

#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLayoutPlace.h"

#include <ostream>

struct MtLayoutSize {
    float mWidth, mHeight;
};

inline constexpr MtLayoutSize kLayoutSizes[] = {{640, 480},  {800, 600},   {1280, 1024}, {1280, 720},
                                                {1280, 800}, {1920, 1080}, {1280, 200},  {480, 640}};

inline std::ostream& operator<<(std::ostream& out, const MtLayoutSize& size)
{
    return out << size.mWidth << "x" << size.mHeight;
}

inline std::ostream& operator<<(std::ostream& out, const MtLayoutRect& r)
{
    return out << "{" << r.mLeft << ", " << r.mTop << " to " << r.mRight << ", " << r.mBottom << "}";
}

inline MtLayoutRect MrSpriteRect(const GcHudSprite& sprite)
{
    return {sprite.mOffsetX, sprite.mOffsetY, sprite.mOffsetX + 2.0f * sprite.mHalfWidth,
            sprite.mOffsetY + 2.0f * sprite.mHalfHeight};
}

// How far a place worked in single precision may stray from its exact value, in pixels.
inline constexpr float kLayoutSlack = 1e-3f;

// Whether the rectangle lies within the outer one, edges included (give or take the slack), and
// is not empty.
inline bool MrWithin(const MtLayoutRect& r, const MtLayoutRect& outer)
{
    return r.mLeft < r.mRight && r.mTop < r.mBottom && r.mLeft >= outer.mLeft - kLayoutSlack &&
           r.mTop >= outer.mTop - kLayoutSlack && r.mRight <= outer.mRight + kLayoutSlack &&
           r.mBottom <= outer.mBottom + kLayoutSlack;
}

inline MtLayoutRect MrPictureRect(const MtLayoutSize& size)
{
    return {0.0f, 0.0f, size.mWidth, size.mHeight};
}
