/*
 * Launches shots into one shared list, steps them and detonates them on a hit. Setup stores the
 * values that new shots are built from, and Launch, Aim and Process do nothing useful before it.
 * Process drops shots that are finished, while the collision handler searches the same list by
 * target and then by identifier. The constructor registers that handler and CleanUp removes it, so
 * the power hears of no hits afterwards.
 */
#include "ProjectilesAndTools/Powers/GfElementalPower.h"
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/Events/GfCollisionEvent.h"
#include "Object/Events/GfEventManager.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfTimer.h"

#include <cmath>

namespace {

constexpr MtULong kUpperArmBone = 15, kForearmBone = 26;
// 60 degrees in radians, taken off the angle that Aim computes.
constexpr float kArmRest = 1.0471975430846214f;

// The fourth row of the bone's matrix; false for a bone the hero has not.
bool BonePosition(const GcRuk& hero, MtULong bone, McPoint3d& at)
{
    if (bone >= hero.mMatrixList.size())
        return false;
    const McFastMatrix& m = hero.mMatrixList[bone];
    at = McPoint3d(m._41, m._42, m._43);
    return true;
}

float Length(const McPoint3d& v)
{
    return std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
}

} // namespace

bool GcProjectileCollisionEvent::HandleEvent(GcEvent* event)
{
    // A trigger may raise a plain event of this type: the collision fields are read only once
    // some shot aims at the event's object.
    if (!event || !mPower.AnyAims(event->mEventObject))
        return true;
    const auto* collision = static_cast<const GcCollisionEvent*>(event);
    GcSpriteProjectile* shot = mPower.GetProjectileByID(collision->mObjectCollided);
    // AnyAims may have been satisfied by a different shot, so the named shot's own target is
    // compared too. A shot that has already gone off is left alone.
    if (shot && shot->GetTargetID() == collision->mEventObject && !shot->HasDetonated())
        shot->Detonate();
    return true;
}

GcElementalPower::GcElementalPower()
{
    // The event manager is given the address of a member, so the power must stay where it is in
    // memory until CleanUp has removed the handler.
    GcEventManager::RegisterHandler(&mElementalCollisionHandler, kProjectileHitEventType, kAllEventObjects);
}

GcElementalPower::~GcElementalPower()
{
    CleanUp();
}

void GcElementalPower::Setup(MtLong anchorBoneIndex, McPoint3d* shootToPoint, float shootSpeed, float size,
                             double lifespan, float detonateRadius, MtUInt16 numFrames)
{
    // A negative index becomes a huge unsigned one, which BonePosition refuses, so Launch then
    // fires nothing.
    mAnchorBoneIndex = MtULong(anchorBoneIndex);
    // The pointer is kept, not the point: Launch and Aim read its current value, and it must stay
    // valid as long as they can be called.
    mpShootToPoint = shootToPoint;
    mShootSpeed = shootSpeed;
    mSize = size;
    mLifespan = lifespan;
    mDetonateRadius = detonateRadius;
    mNumFrames = numFrames == 0 ? 1 : numFrames;
    mIsSetUp = true;
}

void GcElementalPower::CleanUp()
{
    // The handler goes first, so no event can reach a shot that is being cleaned up.
    GcEventManager::RemoveHandler(&mElementalCollisionHandler, kProjectileHitEventType, kAllEventObjects);
    for (const McAutoRefPtr<GcSpriteProjectile>& shot : mProjectilePtrs)
        shot->Cleanup();
    mProjectilePtrs.clear();
}

bool GcElementalPower::AnyAims(McIdentifier target) const
{
    for (const McAutoRefPtr<GcSpriteProjectile>& shot : mProjectilePtrs)
        if (shot->GetTargetID() == target)
            return true;
    return false;
}

// Null when no shot in the list has the identifier. The list holds the reference, so the pointer
// is good only while the shot stays in it or the caller takes its own reference.
GcSpriteProjectile* GcElementalPower::GetProjectileByID(McIdentifier id) const
{
    for (const McAutoRefPtr<GcSpriteProjectile>& shot : mProjectilePtrs)
        if (shot->GetID() == id)
            return shot;
    return nullptr;
}

double GcElementalPower::ShotClock() const
{
    return mStepped ? mLastTime : MrGetSeconds(false);
}

void GcElementalPower::Launch(const char* artPath, MtUInt8)
{
    GcRuk* hero = GcGame::sRuk;
    if (!mIsSetUp || !mpShootToPoint || !hero || mProjectilePtrs.size() >= kMaxShots)
        return;
    // The bone the hero named at set-up: its models need not keep their hands at one index.
    McPoint3d start;
    if (!BonePosition(*hero, mAnchorBoneIndex, start))
        return;
    const McPoint3d target = *mpShootToPoint;
    const McPoint3d offset = target - start;

    // Each digit is added to its own character: number 37 adds 3 to the third and 7 to the fourth,
    // giving 'LM37'. The remainder below keeps the number under 100, so neither digit passes 9.
    const McIdentifier id{MrFourCC("LM00") + MtULong(mProjectileNumber / 10) * 0x100 +
                          MtULong(mProjectileNumber % 10)};
    mProjectileNumber = MtUInt16((mProjectileNumber + 1) % kMaxShots);

    McPoint3d movement;
    // Only the length of the combined velocity is used; the direction still comes from start and
    // target. A speed of 50 with a movement of 10 straight along the shot gives 60. When start and
    // target coincide, the z axis stands in to avoid dividing by zero.
    if (hero->mMotionSystem && hero->mMotionSystem->GetConstantForwardMovement(&movement)) {
        const float length = Length(offset);
        const McPoint3d unit =
            length > kProjectileDirectionTolerance ? offset * (1.0f / length) : McPoint3d(0.0f, 0.0f, 1.0f);
        mShootSpeed = Length(unit * mShootSpeed + movement);
    }

    McAutoRefPtr<GcSpriteProjectile> shot =
        new GcSpriteProjectile(id, artPath, mShootSpeed, mSize, mLifespan, mDetonateRadius, mNumFrames);
    mProjectilePtrs.push_back(shot);
    shot->Launch(start, target, ShotClock());
}

void GcElementalPower::Aim()
{
    GcRuk* hero = GcGame::sRuk;
    McPoint3d upperArm, forearm;
    if (!mIsSetUp || !mpShootToPoint || !hero || !BonePosition(*hero, kUpperArmBone, upperArm) ||
        !BonePosition(*hero, kForearmBone, forearm))
        return;
    const McVector toPoint = GrProjectileDirection(upperArm, *mpShootToPoint);
    const McVector alongArm = GrProjectileDirection(upperArm, forearm);
    // The sign makes the bend differ for points above and below the arm. With the arm in line with
    // the point, the product is 1 and the angle is 1 - 1.047 = -0.047 above, but -1 - 1.047 =
    // -2.047 below.
    const float side = toPoint.mY > 0.0f ? 1.0f : -1.0f;
    // The dot product itself, not its angle, bends the arm.
    const float angle = side * MrDotProduct(toPoint, alongArm) - kArmRest;
    // Only these four entries change, so the bone turns about its z axis and is not moved.
    McFastMatrix turn = McFastMatrix::Identity();
    turn._11 = std::cos(angle);
    turn._12 = std::sin(angle);
    turn._21 = -std::sin(angle);
    turn._22 = std::cos(angle);
    hero->AdjustBoneMatrix(kUpperArmBone, turn);
}

bool GcElementalPower::Process(double time, double step)
{
    // Recorded before the early return, so that a shot launched while none is in flight still
    // starts on the stepped clock.
    mLastTime = time;
    mStepped = true;
    if (!mIsSetUp || mProjectilePtrs.empty())
        return true;
    // The count is fixed before the loop: a shot added to the list during a step lies beyond it,
    // waits for the next frame and is not erased.
    const size_t count = mProjectilePtrs.size();
    size_t kept = 0;
    for (size_t i = 0; i < count; ++i) {
        // Holds its own reference, so the shot outlives any change to the list during its step.
        McAutoRefPtr<GcSpriteProjectile> shot = mProjectilePtrs[i];
        // Read before the step, so a shot that becomes finished in this step stays listed for one
        // more frame.
        const bool spent = shot->RemoveMe();
        shot->Process(time, step);
        if (!spent)
            mProjectilePtrs[kept++] = shot;
    }
    // Removes only the gap left by finished shots. With 5 shots, 2 of them finished, and 1 added
    // meanwhile, places 3 and 4 go and the new shot moves from 5 to 3.
    mProjectilePtrs.erase(mProjectilePtrs.begin() + std::ptrdiff_t(kept),
                          mProjectilePtrs.begin() + std::ptrdiff_t(count));
    return true;
}
