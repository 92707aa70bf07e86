/*
 * Keeps a swimming hero out of ceilings, floors and walls by moving mNewLoc back and reflecting
 * the velocity. The vertical probes come first, then a test for water shallow enough to stand in,
 * which ends the check, and last a ray from the spine through each limb found. The steps share
 * mNewLoc and mNewVelocity, so a later one works on what the earlier ones corrected.
 */
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfPlane.h"

#include <array>
#include <cmath>

namespace {

constexpr float kNoDirection = 0.00001f;
constexpr int kSpine = 9;

McVector Direction(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}

// Head first, then the limbs; the spine is where every probe starts.
const std::array<McIdentifier, 10>& ProbeBones()
{
    // Built on the first call and kept. The order matters: the check gives index 0 the long reach
    // and takes kSpine, the last, as the start.
    static const std::array<McIdentifier, 10> bones = [] {
        const char* const names[] = {"Bip01_Head",    "Bip01_L_Foot", "Bip01_L_Hand", "Bip01_L_Clavicle",
                                     "Bip01_L_Thigh", "Bip01_R_Foot", "Bip01_R_Hand", "Bip01_R_Clavicle",
                                     "Bip01_R_Thigh", "Bip01_Spine"};
        std::array<McIdentifier, 10> ids;
        for (int i = 0; i < 10; ++i)
            ids[i] = McIdentifier(MrHashString(_McBaseString(names[i])));
        return ids;
    }();
    return bones;
}

} // namespace

void GcMotionSystem::SwimCheckWallCloseness()
{
    // Mirrors the velocity off the first surface hit, keeping mBounceFactor of its speed.
    const auto bounce = [this](const McAutoRefPtr<GcPolyList>& hits) {
        // The speed must be taken before the velocity is normalised, which would lose it.
        const float speed =
            float(std::sqrt(double(MrDotProduct(mNewVelocity, mNewVelocity)))) * mBounceFactor;
        hits->mCurrent = hits->mFirst;
        const McPlane plane(hits->mFirst->mPoly.mNormal, 1.0f);
        mNewVelocity.Normalize(kNoDirection);
        mNewVelocity = plane.VectorReflection(mNewVelocity) * speed;
    };
    const auto vertical = [&](float dy) {
        const McPoint3d end = mNewLoc + McPoint3d(0.0f, dy, 0.0f);
        if (const GtRayResult hits = GcOctreeDirector::CastRay(mNewLoc, end); hits.mPolys) {
            // Moves back by the part of the probe beyond the hit: from 10 with a ceiling at 13 the
            // end is 14.5, so the hero goes to 8.5, again 4.5 below it.
            mNewLoc = mNewLoc + (hits.mHit - end);
            bounce(hits.mPolys);
        }
    };
    if (mNewVelocity.mY > 0.0f)
        vertical(4.5f);
    // Tested after the upward probe on purpose of order: a bounce off the ceiling can leave a
    // downward velocity, which is then probed in the same call.
    if (mNewVelocity.mY < 0.0f)
        vertical(-0.1f);

    const McPoint3d below = mNewLoc - McPoint3d(0.0f, 2.0f, 0.0f);
    if (const GtRayResult floor = GcOctreeDirector::CastRay(mNewLoc, below); floor.mPolys) {
        const McPoint3d top(floor.mHit.mX, floor.mHit.mY + float(double(mRukHeight) - 0.2), floor.mHit.mZ);
        // The ray starts 0.2 below head height for a hero standing on this floor; meeting the
        // water surface on the way to the location means the head would be above it.
        if (GcOctreeDirector::CastWaterRay(top, mNewLoc, nullptr)) {
            // Shallow enough to stand.
            if (GcCharacterMoveInterpreter* mover = CharMoveInterpreter())
                mover->ForceAnim(kIdleSlot);
            return;
        }
    }

    const std::array<McIdentifier, 10>& bones = ProbeBones();
    std::array<McPoint3d, 10> at;
    bool found[10];
    // The bones are read once, so corrections in the loop below do not move them, and those of
    // several limbs add up.
    for (int i = 0; i < 10; ++i)
        found[i] = HeroBonePosition(bones[i], at[i]);
    // A skeleton without a spine has nowhere to probe from; a missing limb is skipped.
    if (!found[kSpine])
        return;
    for (int i = 0; i < kSpine; ++i) {
        if (!found[i])
            continue;
        McVector d = Direction(at[i] - at[kSpine]);
        d.Normalize(kNoDirection);
        const float reach = i == 0 ? 5.0f : 2.0f;
        // The ray goes past the limb, 5 for the head and 2 for the others, so a wall is met before
        // the body touches it.
        const McPoint3d end = at[i] + McPoint3d(d.mX * reach, d.mY * reach, d.mZ * reach);
        const GtRayResult hits = GcOctreeDirector::CastRay(at[kSpine], end);
        if (!hits.mPolys)
            continue;
        McPoint3d correction = hits.mHit - end;
        // At the surface only the sideways part counts, so that a limb's hit neither lifts nor
        // sinks the swimmer.
        if (mMS2_Flags & kAtSurface)
            correction.mY = 0.0f;
        mNewLoc = mNewLoc + correction;
        bounce(hits.mPolys);
    }
}
