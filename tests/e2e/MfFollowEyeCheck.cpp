#include "tests/e2e/MfFollowEyeCheck.h"

#include "Area/GfGame.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "tests/e2e/MfDrawnPlace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// The eye drawn in nearer than a unit to the point it follows fades the hero; the camera takes
// the mean of the last five eyes, which trails the hero walking back into it by a fifth of that.
constexpr float kNearest = 0.8f;
constexpr float kFadedOpacity = 0.11f;
// The eye stands at its follow distance within this much, across the ground.
constexpr float kFreeSlack = 0.5f;
// Looking up, the eye comes in along the level back direction by 2/pi of the follow distance per
// radian, but no nearer than a unit; up to this tilt the view still takes in the hero's head.
constexpr float kDrawIn = 0.63661975f;
constexpr float kNearestDrawnIn = 1.0f;
constexpr float kHeadShownTilt = 0.2f;

// How far behind the hero, across the ground, the eye stands when nothing is in its way.
float FreeDistance(const GcZorvCamera& camera)
{
    const float pitch = camera.mPitch, distance = camera.mFollowDistance;
    if (pitch >= 0.0f)
        return distance * std::cos(pitch);
    return std::max(kNearestDrawnIn, distance * (1.0f + kDrawIn * pitch));
}

} // namespace

std::string MrFollowEyeFault()
{
    const GcRuk* hero = GcGame::sRuk;
    const GcZorvCamera* camera = GcGame::sCamera;
    // The follow frame that takes a reset (a new area, a cut-scene's end) still glides from where
    // the camera was; the one after it places the camera at once.
    if (!hero || !hero->mMoveInterpreter || !camera ||
        camera->GetCameraAIMode() != GcZorvCamera::kFollowMode || camera->mResetFollow ||
        camera->mRestartPending)
        return "";
    const McPoint3d at = hero->mMoveInterpreter->mPosition;
    const McPoint3d follow(at.mX, at.mY + camera->mTargetHeight, at.mZ);
    const McPoint3d eye = camera->mCameraPosition;
    char where[128];
    std::snprintf(where, sizeof where, "hero at %.2f %.2f %.2f, eye at %.2f %.2f %.2f", double(at.mX),
                  double(at.mY), double(at.mZ), double(eye.mX), double(eye.mY), double(eye.mZ));
    GcOctreeDirector::sCheckBackFace = true;
    if (GcOctreeDirector::CastRay(follow, eye).mPolys)
        return std::string(where) + ": a wall between the eye and the hero";
    const McPoint3d d = eye - follow;
    if (std::sqrt(d.mX * d.mX + d.mY * d.mY + d.mZ * d.mZ) < kNearest && hero->mTrans > kFadedOpacity)
        return std::string(where) + ": the eye against the shown hero";
    // The shown hero's head is in the frame: on a vine, and while the eye stands at its follow
    // distance with the view level, tilted down or tilted up a little. Tilted further up, the view
    // rises past the hero; a wall behind the hero draws the eye in along its line to the hero.
    const bool free =
        camera->mPitch >= -kHeadShownTilt && std::hypot(d.mX, d.mZ) >= FreeDistance(*camera) - kFreeSlack;
    if (hero->mTrans <= kFadedOpacity || (!hero->mVineHolderMatrix && !free))
        return "";
    McPoint3d head;
    if (!hero->GetBonePosition(McIdentifier(MrHashString(_McBaseString("Bip01_Head"))), &head))
        return std::string(where) + ": the hero has no head bone to frame";
    const std::optional<MtDrawnPlace> drawn = MrDrawnPlace(head);
    if (!drawn || !drawn->InFrame())
        return std::string(where) + ": the shown hero's head is out of the frame";
    return "";
}
