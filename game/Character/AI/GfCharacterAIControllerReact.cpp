// States 4 and 5: a struck creature reacts, is knocked back, loses hit points, flashes and may
// die; a blocking creature faces the hero and slides sideways to keep it dead ahead.
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfHive.h"
#include "Character/GfCharacter.h"
#include "Character/GfRewards.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "overlay/Particles/GfEmitter.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace {

constexpr MtULong kKilledSound = 603;
constexpr MtULong kHitEmitter = 33;
constexpr MtULong kBlockPose = 0x00080000;
constexpr MtULong kSideStepLeft = 0x00200000;
constexpr MtULong kSideStepRight = 0x80000000;

// The way the attacker sends the creature: a character's facing or an area object's velocity;
// nothing for an identifier that names neither.
bool KnockBackDirection(McIdentifier attacker, McVector& d)
{
    // d is written just before a true return. A character without a move interpreter falls through
    // to the area lookup.
    if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(attacker));
        character && character->mMoveInterpreter) {
        d = character->mMoveInterpreter->GetForwardVector();
        return true;
    }
    if (auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(attacker));
        object && object->mMotionSystem) {
        d = object->mMotionSystem->GetVelocity();
        return true;
    }
    return false;
}

} // namespace

void GcCharacterAIController::React(bool enter, _GcAIInfo& info, double, double)
{
    GcCharacter* creature = Creature();
    mFlags |= kRukNoticed;
    if (!enter) {
        // Later steps force nothing, so the reaction begun on entry can play out.
        info.forceID = -1;
        info.keyFlag = 0;
    } else if (mLastState != kReact) {
        // The knock-back and damage below belong to a fresh entry; coming in again from this same
        // state repeats neither.
        mFlags |= kAlerted;
        StopTimer();
        // Reactions are forced slots 6 to 9; a request outside them forces nothing.
        MtLong type = -1;
        if (info.genericFloat1 == 0.0f) {
            // Guards the remainder against division by zero; with no reactions the type stays -1.
            if (mNumRealReactions != 0)
                type = MtLong(kReactSlot) + std::abs(Draw() % mNumRealReactions);
        } else {
            // Requests count from 1, so 1 gives kReactSlot itself and 2 the slot after it. The
            // range is tested as a double because converting an out-of-range value to an integer
            // is undefined.
            const double slot = double(info.genericFloat1) - 1.0 + double(kReactSlot);
            if (slot >= 0.0 && slot < double(GcCharacterMoveList::kNumForceableSlots))
                type = MtLong(slot);
        }
        info.forceID = type;
        info.keyFlag = 0;
        // The attacker's identifier travels in the float's bits.
        const McIdentifier attacker(std::bit_cast<MtULong>(info.genericFloat2));
        McVector d;
        if (info.genericFloat2 != 0.0f && creature && creature->mMotionSystem &&
            KnockBackDirection(attacker, d)) {
            d.Normalize(0.00001f);
            const float s = info.genericFloat3;
            // The upward part depends on the strength alone, not on the attacker's direction: a
            // strength of 10 lifts by 2.
            creature->mMotionSystem->SetVelocity(d.mX * s, 0.2f * s, d.mZ * s);
        }
        const MtUInt16 points = mSLKInfo->HitPoints();
        // A creature already at 0 takes no more damage, so its rewards are not thrown out and it
        // is not killed a second time.
        if (points != 0) {
            if (mHive)
                mHive->AlertCreatures();
            // Damage equal to the remaining points is already fatal, since the quotient is then 1.
            if (mDamagedAmount / float(points) < 1.0f) {
                // The fraction is dropped: 10 points less 2.5 damage leaves 7.
                mSLKInfo->SetHitPoints(MtUInt16(std::trunc(float(points) - mDamagedAmount)));
                if (creature && info.genericFloat4 != 0.0f) {
                    creature->mFlashing = true;
                    creature->mFlashTime = 0.0f;
                    creature->mFlashMax = info.genericFloat4;
                    if (creature->GetInputState() == kAIInput)
                        Flash(true);
                }
            } else {
                mSLKInfo->SetHitPoints(0);
                // The defeated creature throws out its reward pickups from where it stood.
                if (mMoves) {
                    // The reference keeps the rewards alive for the length of the launch.
                    McAutoRefPtr<GcRewards> rewards = new GcRewards;
                    rewards->LaunchRewards(mMoves->mPosition);
                }
                if (creature)
                    creature->Kill();
                GcStaticSoundsPtrArray::PlayTableSound(kKilledSound, false, false);
            }
            // Plays for the fatal hit too, 1.5 above the creature's position.
            if (GcEmitter* emitter = GcEmitter::Create(kHitEmitter); emitter && mMoves)
                emitter->Set(mMoves->mPosition + McPoint3d(0.0f, 1.5f, 0.0f), true, nullptr);
        }
    }
    // Holds the creature in this state until the flash has ended as well as the animation. A
    // missing creature counts as not flashing.
    const auto rested = [&] { return AtRest() && !(creature && creature->mFlashing); };
    if (!mDefault && rested())
        SetState(mIdleState, info);
    // A benign creature escapes, and so does one with a hive unless it is a kamikaze; the others
    // go for the hero.
    if (rested())
        SetState(!Benign() && (!mHive || mSLKInfo->AttackType() == kAttack_Kamikaze) ? kSwitchMoveToAttack
                                                                                     : kEscape,
                 info);
}

void GcCharacterAIController::Block(bool enter, _GcAIInfo& info, double, double)
{
    if (enter) {
        StopTimer();
        info.forceID = -1;
        info.keyFlag = 0;
    }
    const McPoint3d p = mMoves->mPosition;
    // The band is never narrower than 10: a radius of 4 gives 10, a radius of 25 stays 25.
    const float band = mPatrolRadius >= 10 ? float(mPatrolRadius) : 10.0f;
    if (1.0f < mDistToRuk && mDistToRuk <= band) {
        McVector v = VectorToRuk();
        // The orientation is handed over first so that the forward vector read next belongs to it.
        mMoves->SetOrientation(mOrientation);
        McVector f = mMoves->GetForwardVector();
        f.mY = 0.0f;
        v.mY = 0.0f;
        const float d = std::sqrt(MrDotProduct(v, v));
        McVector u = v;
        u.Normalize(0.00001f);
        // Rounding may push the dot product past 1.
        const float theta = std::acos(std::clamp(MrDotProduct(f, u), -1.0f, 1.0f));
        if (std::fabs(theta) <= 0.0001f) {
            info.keyFlag = kBlockPose;
            info.forceID = -1;
        } else {
            // cos(90 degrees - theta) is sin(theta), so this is how far the hero lies off the line
            // of sight. At a distance of 10 and 30 degrees it is 5, and a slide of that length
            // puts him straight ahead.
            const float lateral = d * std::cos(1.5707964f - theta);
            // The acos gives no side, so the forward vector is turned by one degree as a test. If
            // the angle to the hero grows, he is on the other side. Facing (0, 0, 1) with the hero
            // towards +x, the angle shrinks, left is false and the slide goes along (1, 0, 0).
            const McVector r(0.999848f * f.mX + 0.0174524f * f.mZ, 0.0f,
                             0.999848f * f.mZ - 0.0174524f * f.mX);
            const float theta1 = std::acos(std::clamp(MrDotProduct(r, u), -1.0f, 1.0f));
            const bool left = theta1 > theta;
            const McVector s = left ? McVector(-f.mZ, 0.0f, f.mX) : McVector(f.mZ, 0.0f, -f.mX);
            McPoint3d q(p.mX + lateral * s.mX, p.mY, p.mZ + lateral * s.mZ);
            // A wall in between cuts the slide short at the point where the ray meets it.
            if (const GtRayResult wall = GcOctreeDirector::CastRay(p, q); wall.mPolys)
                q = wall.mHit;
            mMoves->SetPosition(q, false);
            info.keyFlag = left ? kSideStepLeft : kSideStepRight;
            info.forceID = -1;
        }
    }
    // Stands outside the distance test, so a hit counts even when the hero is too near or too far
    // for a slide.
    if (TakeHit())
        ReactToHit(info);
}
