// The main character's water contact and the swimmer at the surface.
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "script/osi/MfOSIBinding.h"

namespace {

// RaiseEvent takes these codes with different arguments here: kSwimmingStarts carries a
// four-character code, kWaterPoint three coordinates, and kUnderWater a bool telling whether the
// head went under.
constexpr MtUInt8 kSwimmingStarts = 15;
constexpr MtUInt8 kWaterPoint = 42;
constexpr MtUInt8 kUnderWater = 54;
constexpr McIdentifier kVyra{MrFourCC("vyra")};

using MS = GcMotionSystem;

// False without a hero. In CastWaterRay this gates the writes to mWaterLevel, so for another hero
// the recorded level stays as it was.
bool HeroIsVyra()
{
    return GcGame::sRuk && GcGame::sRuk->mCharacterID == kVyra;
}

// Only the first polygon counts, and only a level one unless every slope is reported.
bool FindsWater(const McAutoRefPtr<GcPolyList>& hits, MtULong flags2)
{
    // For a unit normal, 0.95 lets through surfaces tilted up to about 18 degrees. An empty result
    // counts as no water.
    return hits && ((flags2 & MS::kReportsWater) || double(hits->mFirst->mPoly.mNormal.mY) >= 0.95);
}

} // namespace

// Clears state only. Both callers here raise kUnderWater with false themselves, and kLeaptOut and
// kLeftWaterByJump are left standing.
void GcMotionSystem::LeaveWater()
{
    mMS2_Flags &= ~(kFeetUnderWater | kHeadUnderWater | kAtSurface | kHighAtSurface);
    mMS_Flags &= ~(kInWater | kBounce);
}

// The fallback when SwimHitSurface finds no surface on its own ray. Water between the given point
// and the new location means the swimmer is deeper than thought and goes on swimming below;
// otherwise the swim ends with the idle move.
void GcMotionSystem::SinkOrLeaveWater(const McPoint3d& from)
{
    McPoint3d surface(0.0f, 0.0f, 0.0f);
    if (GcOctreeDirector::CastWaterRay(from, mNewLoc, &surface)) {
        ForceAnim(kSwimSlot);
        mMS2_Flags &= ~kAtSurface;
    } else {
        LeaveWater();
        ForceAnim(kIdleSlot);
        RaiseEvent(kUnderWater, CreateVariant(false));
    }
}

void GcMotionSystem::SetPlaybackSpeed(float scalar)
{
    GcCharacterMoveInterpreter* mover = CharMoveInterpreter();
    if (mover && mover->mZirivuv)
        mover->mZirivuv->mAnimationScalar = scalar;
}

// Works in stages that depend on their order: two rays set the feet and head flags, the recorded
// water level corrects them, and only then does the swimming part act on the result. The returned
// polygons are those of the body ray, even when FindsWater rejected them, and *point is written
// only on body contact.
McAutoRefPtr<GcPolyList> GcMotionSystem::CastWaterRay(McPoint3d* point)
{
    GcRuk* hero = GcGame::sRuk;
    const bool vyra = HeroIsVyra();
    // Raises no event, so the callers below send kUnderWater with true themselves.
    const auto goUnder = [this] {
        mMS2_Flags |= kHeadUnderWater;
        mMS_Flags |= kBounce;
    };
    const auto refill = [this] { mUnderWaterTimer = mWaterTimerLength; };
    // Stops the fall and halves the rest: a velocity of (4, -6, 2) becomes (2, 0, 1).
    const auto dampEntry = [this, &refill] {
        mNewVelocity.mY = 0.0f;
        mNewVelocity = mNewVelocity * 0.5f;
        mMS2_Flags |= kAtSurface;
        mMS_Flags |= kInWater;
        refill();
    };

    // The head's path through this frame, from the higher of the two locations down.
    const bool descending = mObjLoc.mY > mNewLoc.mY;
    // The ray is cast downward in both cases, so the real direction has to be kept in descending.
    // With equal heights a crossing counts as rising.
    McPoint3d upper = descending ? mObjLoc : mNewLoc;
    McPoint3d lower = descending ? mNewLoc : mObjLoc;
    const float raise = (mMS_Flags & kInWater) ? 2.0f : mRukHeight;
    upper.mY += raise;
    lower.mY += raise;
    McPoint3d water(0.0f, 0.0f, 0.0f);
    const bool headCrossing = FindsWater(GcOctreeDirector::CastWaterRay(upper, lower, &water), mMS2_Flags);

    // The body, from the head to just below the ground contact.
    const McPoint3d top(mNewLoc.mX, mNewLoc.mY + mRukHeight, mNewLoc.mZ);
    const float reach = float(double(mGroundOffset) + 0.1);
    McAutoRefPtr<GcPolyList> body =
        GcOctreeDirector::CastWaterRay(top, McPoint3d(mNewLoc.mX, mNewLoc.mY - reach, mNewLoc.mZ), &water);
    const bool bodyContact = FindsWater(body, mMS2_Flags);
    // Height of the head above the surface, meaningful only under bodyContact, where it is used.
    const float clearance = top.mY - water.mY;

    if (bodyContact) {
        // Must come before kFeetUnderWater is set, since the clear flags are what mark the first
        // contact; otherwise no splash would appear.
        if (!(mMS2_Flags & (kFeetUnderWater | kHeadUnderWater)) && hero)
            hero->AddSplash(water);
        mMS2_Flags |= kFeetUnderWater;
        // A head less than half a unit above the surface already counts as under. With the head at
        // 10.0 and water at 9.7 the clearance is 0.3, which sets the flag but is not yet below the
        // 0.2 that puts a swimmer back into the swim move.
        if (clearance >= 0.5f) {
            mMS2_Flags &= ~kHeadUnderWater;
            mMS_Flags &= ~kBounce;
            RaiseEvent(kUnderWater, CreateVariant(false));
        } else {
            goUnder();
            RaiseEvent(kUnderWater, CreateVariant(true));
            if ((mMS_Flags & kInWater) && double(clearance) < 0.2) {
                ForceAnim(kSwimSlot);
                mMS2_Flags &= ~kAtSurface;
                mSwimVelocity = 0.2f;
            }
        }
        *point = water;
        // Body contact can only lower the recorded level, while a head crossing below sets it
        // either way.
        if (vyra && water.mY < mWaterLevel)
            mWaterLevel = water.mY;
    } else if (headCrossing) {
        if (!descending) {
            mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kHeadUnderWater);
            mMS_Flags &= ~kBounce;
            RaiseEvent(kUnderWater, CreateVariant(false));
        } else {
            goUnder();
            // Head under with the feet flag clear is the state that starts swimming further down,
            // so kFeetUnderWater has to go here.
            mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kLeaptOut);
            RaiseEvent(kUnderWater, CreateVariant(true));
        }
        if (vyra)
            mWaterLevel = water.mY;
    } else {
        // kHeadUnderWater is kept on purpose: a body wholly below the surface touches no water
        // polygon, yet is still under.
        mMS2_Flags &= ~(kFeetUnderWater | kAtSurface);
    }

    // A surface recorded well above the head with no water below: the whole body is under.
    if (!(mMS2_Flags & kHeadUnderWater) && double(mWaterLevel) > double(top.mY) + 2.0) {
        McPoint3d below(0.0f, 0.0f, 0.0f);
        if (GcOctreeDirector::CastWaterRay(mNewLoc, mNewLoc - McPoint3d(0.0f, 100.0f, 0.0f), &below)) {
            if (vyra)
                mWaterLevel = below.mY;
        } else {
            goUnder();
            mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kLeaptOut);
            ForceAnim(kSwimSlot);
            RaiseEvent(kUnderWater, CreateVariant(true));
        }
    }

    // A swimmer whose recorded surface lies well below the feet with no water above is out.
    if (hero && hero->IsSwimming() && double(mWaterLevel) > -4999.0 &&
        double(mNewLoc.mY) - 2.0 > double(mWaterLevel)) {
        McPoint3d above(0.0f, 0.0f, 0.0f);
        if (GcOctreeDirector::CastWaterRay(mNewLoc + McPoint3d(0.0f, 100.0f, 0.0f), mNewLoc, &above)) {
            if (vyra)
                mWaterLevel = above.mY;
        } else {
            mMS2_Flags &= ~(kFeetUnderWater | kAtSurface | kHeadUnderWater);
            mMS_Flags &= ~(kBounce | kInWater);
            mNewVelocity.mY *= 0.2f;
            ForceAnim(kIdleSlot);
            RaiseEvent(kUnderWater, CreateVariant(false));
        }
    }

    if (mMS_Flags & kSwims) {
        if (!(mMS2_Flags & kFeetUnderWater)) {
            // Setting kInWater closes this branch for the next frames, so the entry move, the
            // timer refill and the event happen once per entry.
            if ((mMS2_Flags & kHeadUnderWater) && !(mMS_Flags & kInWater) && !(mMS2_Flags & kAtSurface)) {
                mMS_Flags |= kInWater;
                refill();
                // SwimHitSurface chooses its ray by kLeftWaterByJump, so the flag may be cleared
                // only after the call.
                if (mMS2_Flags & kLeftWaterByJump) {
                    SwimHitSurface(0.0f);
                    mMS2_Flags &= ~kLeftWaterByJump;
                    ForceAnim(kSwimAtSurfaceSlot);
                    dampEntry();
                } else if (hero && hero->IsDolphinDiving()) {
                    // Without a camera the dive counts as level.
                    const float look = GcGame::sCamera ? GcGame::sCamera->GetLookAtVector().mY : 0.0f;
                    if (double(look) > 1.5) {
                        ForceAnim(kSwimAtSurfaceSlot);
                        dampEntry();
                    } else if (double(look) < -1.5) {
                        ForceAnim(kDiveSlot);
                    } else {
                        ForceAnim(kSwimSlot);
                        dampEntry();
                        // Makes later SwimHitSurface calls place the swimmer with the larger
                        // offset of 3.25.
                        mMS2_Flags |= kHighAtSurface;
                    }
                } else {
                    ForceAnim(kDiveSlot);
                }
                RaiseEvent(kSwimmingStarts, CreateVariant(MtULong(MrFourCC("watr"))));
                mMS2_Flags &= ~kLeaptOut;
            }
        } else if (!(mMS2_Flags & kHeadUnderWater) && (mMS_Flags & kInWater)) {
            // No ground within half a unit below the feet means the water is still deep enough to
            // float in.
            if (!GcOctreeDirector::CastRay(mNewLoc, mNewLoc - McPoint3d(0.0f, 0.5f, 0.0f)).mPolys) {
                SwimHitSurface(0.0f);
            } else {
                // Wading out.
                mMS_Flags &= ~kInWater;
                mMS2_Flags &= ~kLeaptOut;
                SetPlaybackSpeed(1.0f);
            }
        }
    }

    // Surfing mutes only the report from body contact; a head crossing or a submerged head is
    // still reported.
    const bool bodyReported = bodyContact && !(mMS2_Flags & kSurfing);
    if ((mMS2_Flags & kReportsWater) && (headCrossing || bodyReported || (mMS2_Flags & kHeadUnderWater)))
        RaiseEvent(kWaterPoint, CreateVariant(water.mX), CreateVariant(water.mY), CreateVariant(water.mZ));
    return body;
}

// First sets the height against the surface, then decides what a swimmer still rising does there:
// leap out, hold high, or settle. The argument is not used.
void GcMotionSystem::SwimHitSurface(float)
{
    McPoint3d surface(0.0f, 0.0f, 0.0f);
    McAutoRefPtr<GcPolyList> found;
    if (mMS2_Flags & kLeftWaterByJump) {
        // Coming back after a jump out of the water: from where the jump left, raised on every axis.
        found = GcOctreeDirector::CastWaterRay(mObjLoc + mRukHeight, mNewLoc, &surface);
        // With the vertical velocity at zero, the check after the placement returns, so a
        // returning jumper cannot leap again in this call, even if SinkOrLeaveWater has cleared
        // kAtSurface.
        ForceAnim(kSwimAtSurfaceSlot);
        mNewVelocity.mY = 0.0f;
        mNewVelocity = mNewVelocity * 0.5f;
        mMS2_Flags |= kAtSurface;
        mMS_Flags |= kInWater;
        mUnderWaterTimer = mWaterTimerLength;
    } else {
        found = GcOctreeDirector::CastWaterRay(McPoint3d(mNewLoc.mX, mNewLoc.mY + mRukHeight, mNewLoc.mZ),
                                               mNewLoc, &surface);
    }
    if (found) {
        const auto* main = dynamic_cast<GcCharacter*>(GcModelDirector::Get(GcGame::MainCharacterID()));
        const double k = main && main->IsSurfacing() ? 0.65 : (mMS2_Flags & kHighAtSurface) ? 3.25 : 0.95;
        // Puts the head k above the surface: with the surface at 10, a height of 6 and k at 0.95,
        // the location becomes 4.95 and the head 10.95. All three offsets exceed the 0.5 clearance
        // in CastWaterRay, so against the same surface the head then reads as out of the water.
        mNewLoc.mY = float(double(surface.mY) - double(mRukHeight) + k);
    } else {
        // Starts three heights above the location, to find a surface the shorter ray began
        // beneath.
        SinkOrLeaveWater(McPoint3d(mNewLoc.mX, mNewLoc.mY + mRukHeight + mRukHeight * 2.0f, mNewLoc.mZ));
    }
    mMS2_Flags &= ~kLeaptOut;
    found = nullptr;

    if ((mMS2_Flags & kAtSurface) || !(mNewVelocity.mY > 0.0f))
        return;
    GcRuk* hero = GcGame::sRuk;
    if (hero && hero->IsPlayingAnim(kSwimSlot) && (mMS2_Flags & kSwimKeyHeld)) {
        if (mMS2_Flags & (kSurfaceKeyStart | kSurfaceKeyHeld)) {
            mMS2_Flags &= ~(kSurfaceKeyStart | kSurfaceKeyHeld);
            LeaveWater();
            // Has to follow the clearing of kLeaptOut above, or the leap would be forgotten at
            // once.
            mMS2_Flags |= kLeaptOut;
            ForceAnim(kDolphinDiveSlot);
            RaiseEvent(kUnderWater, CreateVariant(false));
            SetPlaybackSpeed(0.5f);
            if (double(mNewVelocity.mY) > 5.0)
                mNewVelocity = mNewVelocity * 0.3f;
        } else {
            // Held riding high at the surface.
            mNewVelocity.mY = 0.0f;
            mMS2_Flags |= kAtSurface | kHighAtSurface;
            mMS_Flags |= kInWater;
            if (double(mSwimVelocity) > 2.0)
                mSwimVelocity = 2.0f;
            SetPlaybackSpeed(1.0f);
        }
    } else if (!(hero && hero->IsDiving())) {
        // Also reached without a hero. A diving hero is left alone and keeps the upward velocity.
        ForceAnim(kSwimAtSurfaceSlot);
        mNewVelocity.mY = 0.0f;
        mNewVelocity = mNewVelocity * 0.5f;
        mMS2_Flags |= kAtSurface;
        mMS_Flags |= kInWater;
        mUnderWaterTimer = mWaterTimerLength;
    }
}
