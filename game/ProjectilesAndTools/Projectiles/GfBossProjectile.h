#pragma once
// The homing shot of creatures and bosses: an enemy projectile launched from a character or a
// point that turns toward its target (the hero by default) whenever the target lies within 60
// degrees of its heading, over a set share of the launch-to-target distance, and removes itself
// past a maximum flight distance. Callers keep one per weapon and launch it again; scripts make
// and drive it through the script class "GcBossProjectile".

#include "ProjectilesAndTools/Projectiles/GfEnemyProjectile.h"
#include "script/osi/MfOSIClassName.h"

class GcBossProjectile : public GcEnemyProjectile {
public:
    GcBossProjectile(McIdentifier id, _GcEnemyProjectileType type);

    // The flight's values and the art: an animation of `frames` frames of width and height
    // `size` from artDirectory/artName, or the area's object under the projectile's identifier
    // (made from the model of that name when missing). A joined path of 128 characters or more
    // raises the fixed string's error before anything changes.
    void Setup(const char* artDirectory, const char* artName, float maxDistance, int frames, float size,
               float homingFraction, float speed);
    // From the launcher character's position raised by heightOffset; nothing for an unknown
    // launcher.
    void Launch(McIdentifier launcherID, float heightOffset);
    // A launch in flight restarts the flight in place; the projectile stays in the frame loop
    // and the collision group once. An unknown target flies straight, without homing.
    void LaunchFrom(float x, float y, float z);
    void Kill() override { mRemoveMe = true; }
    bool IsAlive() const { return !mRemoveMe; }
    // Killed past the maximum distance, then the base step (which cleans up a marked one).
    bool Process(double time, double step) override;
    // A homing step while homing lasts and the target is farther than the projectile (in
    // squared distances less 30), then straight on at speed.
    void CalcPosition(double time, double step) override;
    void Cleanup() override;

    McPoint3d mLaunchPosition;
    McIdentifier mTargetID;
    McVector mShootDirection{0.0f, 1.0f, 0.0f};
    float mHomingDistance = 0.0f;
    float mMaxDistance = 0.0f;
    float mDistanceTravelled = 0.0f;
    float mHomingFraction = 0.0f;

private:
    // Where the target stands now (for the hero, its decoy while one stands); false when it is
    // no registered character (or no hero).
    bool TargetPosition(McPoint3d& at) const;
    // The aim at the target raised by three quarters of the hero's height, as a unit vector
    // ((0, 1, 0) when it has no length).
    McVector Aim(const McPoint3d& target, const McPoint3d& from) const;

    bool mScheduled = false;
};

OSI_SCRIPT_CLASS(GcBossProjectile);

void GrLinkBossProjectileScript();
