/*
 * Flies a reusable shot that steers toward its target for part of the way and then goes straight.
 * Setup stores the flight values and makes the art, and a launch fixes the start, the first
 * heading and the distance over which it may home. In each step CalcPosition corrects the heading
 * while that distance lasts and moves the shot on. Ending a flight takes two stages: Kill only
 * marks the shot, and a later step cleans it up and takes it out of the process manager, ready for
 * another launch.
 */
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "ProjectilesAndTools/Projectiles/GfProjectileArt.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfAnimSprite.h"

#include <cmath>

namespace {

// Compared with squared distances, so it is not a length of 30.
constexpr float kNearTarget = 30.0f;
// The cosine of 60 degrees; it can be compared with a dot product because both headings are unit
// vectors.
constexpr float kHeadingCone = 0.5f;

float SquaredLength(const McPoint3d& v)
{
    return v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ;
}

// The character registered under id, and its position.
bool CharacterPosition(McIdentifier id, McPoint3d& at)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
    if (!character || !character->mMoveInterpreter)
        return false;
    at = character->mMoveInterpreter->mPosition;
    return true;
}

} // namespace

// kCont1 as the target stands for the hero, whom TargetPosition handles apart from registered
// characters.
GcBossProjectile::GcBossProjectile(McIdentifier id, _GcEnemyProjectileType type)
    : GcEnemyProjectile(type), mTargetID(kCont1)
{
    mID = id;
}

void GcBossProjectile::Setup(const char* artDirectory, const char* artName, float maxDistance, int frames,
                             float size, float homingFraction, float speed)
{
    McFixedStringTemplate<128> path(artDirectory ? artDirectory : "");
    // The test for an empty path comes first because the second one reads the last character. Both
    // "art" and "art/" joined with "shot" give "art/shot".
    if (path.empty() || path.c_str()[path.size() - 1] != '/')
        path.append("/");
    if (artName)
        path.append(artName);
    mSpeed = speed;
    mHomingFraction = homingFraction;
    mMaxDistance = maxDistance;
    // The body is half the art's size across, as the family's other projectiles have it.
    mCollisionRadius = size * 0.5f;
    if (mProjType == kSpriteProj)
        mpArt = new GcAnimSprite("BPRO", size, size, MtInt16(frames), 1, 0.0f, 0.0f, 0.0f, path, false, false,
                                 0.0f, true);
    else if (mProjType == kMoveableObjProj) {
        char name[5];
        mID.GetText(name);
        bool made = false;
        mpObject = GrProjectileObject(mID, name, nullptr, made);
    }
}

// Looks the target up at each call and keeps no pointer, so a target that vanishes merely stops
// the homing.
bool GcBossProjectile::TargetPosition(McPoint3d& at) const
{
    if (mTargetID != kCont1)
        return CharacterPosition(mTargetID, at);
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return false;
    at = hero->GetIllusionPosition();
    return true;
}

McVector GcBossProjectile::Aim(const McPoint3d& target, const McPoint3d& from) const
{
    const GcRuk* hero = GcGame::sRuk;
    const float height = hero && hero->mMotionSystem ? hero->mMotionSystem->mRukHeight : 0.0f;
    // The hero's height is used for whatever target is set: at height 2 the aim goes 1.5 above the
    // target's position.
    McVector aim(target.mX - from.mX, target.mY - from.mY + 0.75f * height, target.mZ - from.mZ);
    const float length = std::sqrt(aim.mX * aim.mX + aim.mY * aim.mY + aim.mZ * aim.mZ);
    // Also true for a length that is not a number, which must not reach the division.
    if (!(length > 1e-6f))
        return kYAxis;
    return aim * (1.0f / length);
}

void GcBossProjectile::Launch(McIdentifier launcherID, float heightOffset)
{
    McPoint3d at;
    if (CharacterPosition(launcherID, at))
        LaunchFrom(at.mX, at.mY + heightOffset, at.mZ);
}

void GcBossProjectile::LaunchFrom(float x, float y, float z)
{
    const McPoint3d start(x, y, z);
    McPoint3d target;
    if (TargetPosition(target)) {
        // With a fraction of 0.5 and a target 40 away, the shot homes over its first 20 units.
        mHomingDistance = mHomingFraction * std::sqrt(SquaredLength(target - start));
        // The heading of a flight whose first step does not home.
        mShootDirection = Aim(target, start);
    } else
        mHomingDistance = -1.0f;
    // Zero also tells CalcPosition that this is the first step.
    mDistanceTravelled = 0.0f;
    mPosition = mOldPosition = mLaunchPosition = start;
    if (!mScheduled && gProcessManager) {
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
        mScheduled = true;
    }
    GcEnemyProjectile::Launch(2);
}

bool GcBossProjectile::Process(double time, double step)
{
    if (mRemoveMe) {
        Cleanup();
        return true;
    }
    // The limit only marks the shot; the base step below still runs.
    if (mDistanceTravelled > mMaxDistance)
        Kill();
    return GcProjectile::Process(time, step);
}

void GcBossProjectile::CalcPosition(double, double step)
{
    McPoint3d target;
    // Homing stops shortly before the target's distance from the launch point. At 20 away the
    // limit is 400 - 30 = 370, about 19.2 units out. A target within about 5.5 of the launch point
    // is never homed on.
    if (mHomingDistance >= 0.0f && TargetPosition(target) &&
        SquaredLength(mPosition - mLaunchPosition) < SquaredLength(target - mLaunchPosition) - kNearTarget) {
        const McVector aim = Aim(target, mPosition);
        // The first step accepts any heading. Later ones refuse a turn of 60 degrees or more, so a
        // shot that has passed its target flies on instead of turning back.
        if (mDistanceTravelled == 0.0f || MrDotProduct(aim, mShootDirection) > kHeadingCone)
            mShootDirection = aim;
    }
    const float distance = float(double(mSpeed) * step);
    mHomingDistance -= distance;
    mDistanceTravelled += distance;
    mPosition =
        mOldPosition + McPoint3d(mShootDirection.mX, mShootDirection.mY, mShootDirection.mZ) * distance;
}

void GcBossProjectile::Cleanup()
{
    // The priority must be the one used in LaunchFrom. Clearing the flag afterwards lets the next
    // launch add the shot again.
    if (mScheduled && gProcessManager)
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    mScheduled = false;
    GcEnemyProjectile::Cleanup();
}
