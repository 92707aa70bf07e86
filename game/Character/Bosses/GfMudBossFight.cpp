// The mud boss's events, actions, underground travel and mud balls.
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/Bosses/GfScriptedBoss.h"
#include "Character/Looks/GfMorphEvent.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfAnimationEvent.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSharedConstants.h"

#include <cmath>
#include <cstdlib>

namespace {

// The ends of these four animations drive HandleEvent: 'm003' and a finished taunt make the boss
// sink, while 'm007' frees it for the next throw.
constexpr McIdentifier kHurt{MrFourCC("m003")}, kAttack{MrFourCC("m007")};
constexpr McIdentifier kDance{MrFourCC("m009")}, kLaugh{MrFourCC("m010")};
constexpr McIdentifier kForceUpMove{MrFourCC("o019")};
constexpr MtULong kAnimDoneEvent = MrFourCC("done");

// Burrow multiplies this direction by velocity times frame time, so it needs length 1 for the step
// to be as long as that product. The heading uses only its angle.
McVector Aim(const McPoint3d& from, const McPoint3d& to)
{
    McVector v(to.mX - from.mX, to.mY - from.mY, to.mZ - from.mZ);
    return v.Normalize(0.00001f);
}

} // namespace

// Burrow draws its index with a remainder of 20, so that number and the table's size have to
// change together; a shorter table would be read past its end. The heights do not matter on
// arrival, since Burrow replaces them with the ground's.
const std::array<McPoint3d, 20> GcMudBoss::gGoToPoints = {{
    {879.0f, 0.0f, 238.0f}, {910.0f, 0.0f, 258.0f}, {955.0f, 0.0f, 269.0f},  {974.0f, 0.0f, 226.0f},
    {975.0f, 0.0f, 189.0f}, {954.0f, 0.0f, 165.0f}, {942.0f, 0.0f, 186.0f},  {950.0f, 0.0f, 209.0f},
    {935.0f, 0.0f, 235.0f}, {897.0f, 0.0f, 234.0f}, {951.0f, 0.0f, 213.0f},  {994.0f, 0.0f, 180.0f},
    {929.0f, 0.0f, 198.0f}, {999.0f, 0.0f, 254.0f}, {1013.0f, 0.0f, 213.0f}, {960.0f, 0.0f, 237.0f},
    {932.0f, 0.0f, 193.0f}, {945.0f, 0.0f, 160.0f}, {968.0f, 0.0f, 182.0f},  {921.0f, 0.0f, 184.0f},
}};

bool GcMudBoss::HandleEvent(GcEvent* event)
{
    if (event->mEventType == kAnimationEventType) {
        const auto* animation = static_cast<const GcAnimationEvent*>(event);
        // This test comes before the one for the boss's own animations and looks at the other
        // controller, kCont1. It does not ask for a 'done' event: an event of the move later than
        // 0.7 is enough.
        if (event->mEventObject == kCont1 && animation->mAnimationID == kForceUpMove) {
            if (animation->mEventTime > 0.7)
                mMudFlags |= kMudForceUp;
        } else if (event->mEventObject == mControllerID && animation->mAnimationEventType == kAnimDoneEvent) {
            // Ouch raises no step for a wound that leaves life over, so the boss stays put until
            // the hurt animation ends and this branch lets it sink.
            if (animation->mAnimationID == kHurt)
                mMudFlags |= kMudSink | kMudStep;
            else if (animation->mAnimationID == kAttack)
                mMudFlags = MtUInt16(mMudFlags & ~kMudThrowing);
            else if ((animation->mAnimationID == kDance || animation->mAnimationID == kLaugh) &&
                     (mMudFlags & kMudTaunting))
                mMudFlags = MtUInt16(((mMudFlags | kMudSink) & ~kMudTaunting) | kMudStep);
        }
    } else if (event->mEventType == kProjectileHitEventType) {
        // Clearing kMudTaunting with the first hit makes one taunt worth one wound at most. It
        // also stops the end of the taunt animation from raising kMudSink as well.
        if (mMudFlags & kMudTaunting)
            mMudFlags = MtUInt16(((mMudFlags | kMudWounded | kMudStep) & ~kMudTaunting));
    } else if (event->mEventType == kMorphEventType) {
        // Morph events that do not report the end are passed over, so the state's step waits until
        // the new shape is complete.
        if (!static_cast<const GcMorphEvent*>(event)->mMorphDone)
            return true;
        mMudFlags |= kMudStep;
        // The state tells which morph has ended. Below ground the AI is overridden because Burrow
        // places the boss itself; back on the surface the AI takes over again.
        if (mMudState == MD_Burrow) {
            SetDisplayMorphModel(1);
            if (mAIController)
                mAIController->mOverridden = true;
        } else if (mMudState == MD_Surface) {
            if (mAIController)
                mAIController->mOverridden = false;
        }
    }
    return true;
}

void GcMudBoss::Laugh()
{
    GrPlayBossAnimation(*this, kLaugh);
}

void GcMudBoss::Dance()
{
    GrPlayBossAnimation(*this, kDance);
}

void GcMudBoss::Attack()
{
    GrPlayBossAnimation(*this, kAttack);
}

void GcMudBoss::Ouch()
{
    // The last life plays no hurt animation, so no 'done' event will follow. The step has to be
    // raised here for the dead state to run.
    if (mLife <= 1) {
        mLife = 0;
        mHealthMeter.DecMeter();
        mMudState = MD_Dead;
        mMudFlags |= kMudStep;
        return;
    }
    --mLife;
    mHealthMeter.DecMeter();
    GrPlayBossAnimation(*this, kHurt);
    GrFlashBoss(*this);
    // Tested after the decrement and for equality, so the flag is raised by the one wound that
    // reaches the half: with mHalfLife 3, the wound from 4 to 3 does it.
    if (mLife == mHalfLife)
        mMudFlags |= kMudHalfLife;
}

void GcMudBoss::Morph(MtUInt16 kind, float time)
{
    // The throw count starts again with each call, even for a kind that morphs nothing.
    mMudThrows = 0;
    if (kind == 1)
        MorphCharacterMid(3, 2, 1, time, true);
    else if (kind == 3)
        MorphCharacterMid(1, 2, 3, time, true);
    else if (kind == 5)
        MorphCharacterMid(3, 4, 5, time, true);
}

void GcMudBoss::Shrink(float amount)
{
    // The boss speeds up as it gets smaller: 0.1 takes a scale of 1.0 to 0.9 and an animation rate
    // of 1.0 to 1.1. A negative amount reverses both.
    SetScale(mMoveInterpreter->mScale - amount);
    mAnimationRate += amount;
}

void GcMudBoss::Burrow(bool halfLifeMode, double step)
{
    const McPoint3d at = mMoveInterpreter->mPosition;
    McPoint3d next = at;
    if (mAimDistance == 0.0f) {
        // Legs shorter than 40 are drawn again, which also rules out the point the boss stands on.
        // From (942, 186) the point (950, 209) is about 24 away and rejected, while (879, 238) is
        // about 82 away and taken. The frame that chooses does not travel.
        while (mAimDistance < 40.0f) {
            // A remainder keeps the sign of a negative draw, so it lies between -19 and 19; the
            // absolute value brings it to 0 to 19.
            mDestPoint = gGoToPoints[std::abs(MrRandom(kDefaultChannel) % 20)];
            mAimDistance = MrDistanceBetweenPoints(mDestPoint, at, true);
        }
        mAimVector = Aim(at, mDestPoint);
    } else {
        const float scale = float(double(mVelocity) * step);
        const McPoint3d s(mAimVector.mX * scale, mAimVector.mY * scale, mAimVector.mZ * scale);
        const float l = std::sqrt(s.mX * s.mX + s.mY * s.mY + s.mZ * s.mZ);
        if (l < mAimDistance) {
            // The step is scaled by its own length: the boss covers v² dt² a frame while
            // counting v dt off the leg.
            next = at + s * l;
            mAimDistance -= l;
        } else {
            // The last step lands exactly on the point instead of passing it. The zero distance
            // makes the next call choose a new leg, and at half life no arrival is flagged, so the
            // roaming goes on.
            next = mDestPoint;
            mAimDistance = 0.0f;
            if (!halfLifeMode)
                mMudFlags |= kMudArrived;
        }
    }
    // A miss leaves the hit point at the origin.
    const GtRayResult ground = GcOctreeDirector::CastRay(McPoint3d(next.mX, at.mY + 5.0f, next.mZ),
                                                         McPoint3d(next.mX, at.mY - 15.0f, next.mZ));
    // The ray reaches from 5 above to 15 below the present height, and the boss is kept 1 above
    // what it hits. After a miss that makes the height 1.
    next.mY = ground.mHit.mY + 1.0f;
    float heading = 0.0f;
    if (GcGame::sRuk && GcGame::sRuk->mMoveInterpreter) {
        const McVector v = Aim(next, GcGame::sRuk->mMoveInterpreter->mPosition);
        // Radians become degrees: a hero straight along +Z gives 0 and one along +X gives 90.
        // Without a hero the present heading is converted and kept.
        heading = std::atan2(v.mX, v.mZ) * 57.29578f;
    } else {
        heading = mMoveInterpreter->mEulerAngles.mY * 57.29578f;
    }
    SetPosition(next);
    SetOrientation(heading);
}

void GcMudBoss::ThrowMudBall(GcVectorProjectile* ball, MtULong boneIndex)
{
    if (!ball || boneIndex >= mMatrixList.size() || !GcGame::sRuk || !GcGame::sRuk->mMoveInterpreter)
        return;
    const McFastMatrix& bone = mMatrixList[boneIndex];
    const McPoint3d from(bone._41, bone._42, bone._43);
    const McPoint3d to = GcGame::sRuk->mMoveInterpreter->mPosition;
    // The speed equals the distance, so at constant speed a ball thrown from 20 away takes as long
    // to arrive as one from 60.
    ball->SetSpeed(MrDistanceBetweenPoints(from, to, false));
    ball->Launch(from, to);
}

float GcMudBoss::GetMudBallX(GcVectorProjectile* ball)
{
    return ball ? ball->GetPosition().mX : 0.0f;
}

float GcMudBoss::GetMudBallY(GcVectorProjectile* ball)
{
    return ball ? ball->GetPosition().mY : 0.0f;
}

float GcMudBoss::GetMudBallZ(GcVectorProjectile* ball)
{
    return ball ? ball->GetPosition().mZ : 0.0f;
}
