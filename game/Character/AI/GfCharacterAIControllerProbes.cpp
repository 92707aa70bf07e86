// The AI's look-ahead through the world's octree: walls and drops ahead of a walker, surfaces
// ahead of a flyer, a ravine between the creature and the hero, room to step sideways.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Octree/GfOctreeDirector.h"

#include <cmath>

namespace {

// Seconds to cover distance at the current move's speed times factor; 0 when either is 0.
double TimeToMove(const GcCharacterMoveInterpreter& moves, float distance, double step, float factor)
{
    return moves.GetTimeToMoveDist(distance, step, factor);
}

McPoint3d Along(const McPoint3d& p, const McVector& v, float k)
{
    return {p.mX + v.mX * k, p.mY + v.mY * k, p.mZ + v.mZ * k};
}

} // namespace

// Returns true for a drop and false for a wall, though both replace the yaw: DoMove may halt at a
// drop, while a wall is turned away from on the move.
bool GcCharacterAIController::CheckForObstacles(const McVector& heading, float yawTurn, double step,
                                                float* newYaw, const _GcAIInfo& info)
{
    *newYaw = yawTurn;
    const McPoint3d p = mMoves->mPosition;
    const bool escaping = mState == kEscape;
    const float avoid = escaping ? 20.0f : 50.0f;
    const float s = info.speed;
    const float h = mMoves->mCurrentEntry.HorzVelocity();
    const McVector stepVector(h * heading.mX * s, mMoves->mCurrentEntry.VertVelocity() * heading.mY * s,
                              h * heading.mZ * s);
    // Without movement there is nothing to look ahead to, and a zero-length ray is avoided. A
    // speed of 0 always ends here.
    if (std::fabs(stepVector.mX) <= 0.00001f && std::fabs(stepVector.mY) <= 0.00001f &&
        std::fabs(stepVector.mZ) <= 0.00001f)
        return false;
    const auto avoidBy = [&](float distance) {
        mTimeToTurn = TimeToMove(*mMoves, distance, step, s);
        *newYaw = yawTurn < 0.0f ? -avoid : avoid;
        // Depends on mTimeToTurn, which must be set first.
        mInterpolationRate = 3.0f * GetInterpolationRate(*newYaw, step, mTimeToTurn);
    };
    // The ray starts at jump height, so obstacles lower than that pass beneath it and do not count
    // as walls.
    const McPoint3d eye(p.mX, p.mY + mJumpHeight, p.mZ);
    const GtRayResult wall = GcOctreeDirector::CastRay(eye, Along(eye, stepVector, escaping ? 1.0f : 2.0f));
    if (wall.mPolys) {
        avoidBy(MrDistanceBetweenPoints(p, wall.mHit, false));
        return false;
    }
    for (int k = 1; k <= (escaping ? 1 : 2); ++k) {
        const McPoint3d q = Along(p, stepVector, float(k));
        // Looks straight down at each point ahead, from 10 above the creature's height to 20 below
        // it, so ground rising a little is still found.
        const GtRayResult ground =
            GcOctreeDirector::CastRay({q.mX, q.mY + 10.0f, q.mZ}, {q.mX, q.mY - 20.0f, q.mZ});
        // No ground in reach counts as a drop, and so does a fall of exactly the jump height: with
        // a height of 3, standing at 12 over ground at 9 is enough.
        if (!ground.mPolys || p.mY - ground.mHit.mY >= mJumpHeight) {
            avoidBy(MrDistanceBetweenPoints(p, q, true));
            return true;
        }
    }
    return false;
}

// Never asks for a stop; an obstacle changes one axis of the turn and the rate at which it is
// made.
bool GcCharacterAIController::CheckForObstaclesFlying(const McVector& heading, const McPoint3d& turn,
                                                      double step, McPoint3d* newTurn, float speed)
{
    *newTurn = turn;
    const McPoint3d p = mMoves->mPosition;
    const McVector stepVector = heading * (mMoves->mCurrentEntry.HorzVelocity() * speed);
    McPoint3d end = Along(p, stepVector, 2.0f);
    // When moving in to attack, the ray runs all the way to the hero instead of two step vectors
    // ahead.
    if (mState == kSwitchMoveToAttack && GcGame::sRuk && GcGame::sRuk->mMoveInterpreter)
        end = GcGame::sRuk->mMoveInterpreter->mPosition;
    const GtRayResult hit = GcOctreeDirector::CastRay(p, end);
    // The first polygon is needed for its normal; without one the way counts as clear.
    if (!hit.mPolys || !hit.mPolys->mFirst)
        return false;
    const McVector& n = hit.mPolys->mFirst->mPoly.mNormal;
    const float a = std::atan2(n.mY, n.mZ);
    const bool escaping = mState == kEscape;
    float replaced = 0.0f;
    // Within 45 degrees either way the creature yaws around the surface, beyond that it pitches. A
    // floor's normal (0, 1, 0) gives about 1.57 and a pitch of -20, or -15 when escaping; a
    // ceiling's (0, -1, 0) gives the same with a plus sign.
    if (-0.78539819f < a && a < 0.78539819f) {
        const float avoid = escaping ? 20.0f : 50.0f;
        replaced = newTurn->mY = turn.mY < 0.0f ? -avoid : avoid;
    } else {
        const float avoid = escaping ? 15.0f : 20.0f;
        replaced = newTurn->mX = a > 0.0f ? -avoid : avoid;
    }
    mTimeToTurn = TimeToMove(*mMoves, MrDistanceBetweenPoints(p, hit.mHit, false), step, speed);
    // replaced holds whichever axis was changed, so the rate fits the turn that was chosen.
    mInterpolationRate = GetInterpolationRate(replaced, step, mTimeToTurn);
    return false;
}

bool GcCharacterAIController::CheckForRavine() const
{
    if (!mMoves || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return false;
    const McPoint3d p = mMoves->mPosition;
    const McPoint3d r = GcGame::sRuk->mMoveInterpreter->mPosition;
    bool ravine = false;
    float h = p.mY + 4.0f;
    // For types other than the mini-boss, a height difference above the jump height is a ravine in
    // itself, whatever the ray finds.
    if (mSLKInfo->AttackType() != kAttack_MiniBoss) {
        h = p.mY + mJumpHeight;
        ravine = std::fabs(p.mY - r.mY) > mJumpHeight;
    }
    const McPoint3d m((p.mX + r.mX) * 0.5f, h, (p.mZ + r.mZ) * 0.5f);
    const GtRayResult ground = GcOctreeDirector::CastRay(m, {m.mX, m.mY - 20.0f, m.mZ});
    // One ray at the midpoint decides: no ground within 20 below that point, or ground more than 4
    // below the creature. Standing at 10, ground at 5 is a ravine and ground at 6 is not.
    if (!ground.mPolys || p.mY - ground.mHit.mY > 4.0f)
        ravine = true;
    return ravine;
}

// Turns heading a quarter circle about the vertical and scales it by distance. With a distance of
// 10, (0, 0, 1) becomes (-10, 0, 0) for side true and (10, 0, 0) for false. The caller's vector is
// changed whatever the result, so a second try needs the original again.
bool GcCharacterAIController::CheckCanMoveDirection(McVector& heading, float distance, bool side) const
{
    heading =
        side ? McVector(-heading.mZ, heading.mY, heading.mX) : McVector(heading.mZ, heading.mY, -heading.mX);
    heading = heading * distance;
    // Cast from 2 above the creature's position, which keeps the ray off the ground it stands on.
    const McPoint3d from = mMoves->mPosition + McPoint3d(0.0f, 2.0f, 0.0f);
    return !GcOctreeDirector::CastRay(from, Along(from, heading, 1.0f)).mPolys;
}
