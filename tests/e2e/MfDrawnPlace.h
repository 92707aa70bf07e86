#pragma once
// Where the last frame drew a point of the world: through the game camera's view and projection,
// as the frame itself was drawn with them.

#include "foundation/MfPoint3d.h"

#include <optional>

class GcMudBoss;

struct MtDrawnPlace {
    // Across and down the frame, each from 0 (left, top) to 1 (right, bottom) inside it.
    float mAcross, mDown;

    bool InFrame() const { return mAcross >= 0.0f && mAcross <= 1.0f && mDown >= 0.0f && mDown <= 1.0f; }
};

// None when the point lies behind the eye, or there is no game camera.
std::optional<MtDrawnPlace> MrDrawnPlace(const McPoint3d& point);

// Where the last frame drew the reticle's element bracket; none without a reticle.
std::optional<MtDrawnPlace> MrDrawnReticle();
// Where the last frame drew the mud boss's heart, which glows just before its chest bone.
std::optional<MtDrawnPlace> MrDrawnHeart(const GcMudBoss& boss);
