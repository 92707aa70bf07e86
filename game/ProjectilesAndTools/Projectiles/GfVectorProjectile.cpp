/*
 * Runs an enemy shot along a straight line as a process that schedules and unschedules itself. The
 * constructor prepares sprite or object art; Launch sets the flight state, shows the art through
 * the base and joins the process manager; Process ends the flight by age or lets the base step it.
 * A hit or old age leads to Kill, and the next Process calls Cleanup, which leaves the manager and
 * the physics group.
 */
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Projectiles/GfProjectileArt.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfTimer.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Particles/GfEmitter.h"

namespace {

constexpr MtULong kExplosionClass = 32;

template <class T> T OrDefault(T value, T fallback)
{
    return value == T(0) ? fallback : value;
}

} // namespace

GcVectorProjectile::GcVectorProjectile(McIdentifier id, const char* dir, const char* name, float speed,
                                       float size, double lifespan, float detonateRadius, MtUInt16 frames,
                                       _GcEnemyProjectileType kind)
    : GcEnemyProjectile(kind), mSize(OrDefault(size, 1.0f)), mLifespan(OrDefault(lifespan, 4.0)),
      mDetonateRadius(OrDefault(detonateRadius, 3.0f))
{
    mSpeed = OrDefault(speed, 50.0f);
    mID = id;
    // A count of zero frames becomes one.
    frames = OrDefault(frames, MtUInt16(1));
    if (kind == kSpriteProj) {
        char label[5];
        id.GetText(label);
        mpArt = new GcAnimSprite(label, mSize, mSize, MtInt16(frames), 1, 0.0f, 0.0f, 0.0f,
                                 _McBaseString(GrJoinArtPath(dir, name).c_str()), true, false, 0.0f, true);
    } else if (kind == kMoveableObjProj) {
        bool made = false;
        mpObject = GrProjectileObject(id, name, dir, made);
        // An object that was already registered keeps its own responses and scales; only a newly
        // made one is set up here.
        if (made) {
            if (GcObjectMoveInterpreter* mover = mpObject->mMoveInterpreter) {
                mover->mFrontResponse = mover->mTopResponse = mover->mBottomResponse = kIgnoreCollision;
                mover->mScale = mSize;
            }
            if (mpObject->mMotionSystem)
                mpObject->mMotionSystem->SetMoveIntScale(mSize);
            if (mpObject->mCollisionPhysics)
                mpObject->mCollisionPhysics->mScale = mSize;
        }
    }
    mCollisionRadius = mSize * 0.5f;
}

void GcVectorProjectile::Launch(const McPoint3d& from, const McPoint3d& to)
{
    // The positions must be set before the base launch below, which places the art at mPosition.
    mPosition = mOldPosition = mLaunchPosition = from;
    mShootDirection = GrProjectileDirection(from, to);
    mCollisionRadius = mSize * 0.5f;
    // Process compares its time with this value, so both have to run on the same clock.
    mBirthTime = MrGetSeconds(false);
    GcEnemyProjectile::Launch(0);
    mTargetDistance = MrDistanceBetweenPoints(mPosition, to, false);
    // A launch in flight restarts the flight; the projectile stays in the frame loop once.
    if (!mScheduled && gProcessManager) {
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
        mScheduled = true;
    }
    // Cleared last, so HasDied reports the new flight and not the one before.
    mHasDied = false;
}

bool GcVectorProjectile::Process(double time, double step)
{
    if (mRemoveMe) {
        Cleanup();
        return true;
    }
    // With a birth time of 20 and a lifespan of 4, the first step at 24 or later kills the shot
    // without moving it.
    if (time >= mBirthTime + mLifespan) {
        Kill();
        return true;
    }
    return GcProjectile::Process(time, step);
}

void GcVectorProjectile::CalcPosition(double, double step)
{
    const float distance = float(double(mSpeed) * step);
    mPosition = mPosition + McPoint3d(mShootDirection.mX, mShootDirection.mY, mShootDirection.mZ) * distance;
}

void GcVectorProjectile::Kill()
{
    GcProjectile::Kill();
    // Cleanup clears mRemoveMe but not this flag, so HasDied goes on answering true until the next
    // Launch.
    mHasDied = true;
}

void GcVectorProjectile::Detonate()
{
    mHaveDetonated = true;
    GcEmitter::Create(kExplosionClass)->Set(mOldPosition, true, nullptr);
    Kill();
}

void GcVectorProjectile::MainGeometryRespond()
{
    // The kill only marks the projectile, so mPosition still holds the end of the step when the
    // script is told; Cleanup resets it to the origin later.
    Detonate();
    TellScriptOfWallHit();
}

void GcVectorProjectile::Cleanup()
{
    // mScheduled pairs each removal with an earlier AddProcess, so a clean-up without a launch
    // leaves the manager alone.
    if (mScheduled && gProcessManager)
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    mScheduled = false;
    mPosition = mOldPosition = kZeroPoint3d;
    GcEnemyProjectile::Cleanup();
}
