#pragma once
// An enemy projectile that flies straight at constant speed from a start toward a target point
// until it meets the world or outlives its lifespan; a process of its own while in flight.
// Scripts make and drive it through the script class "GcVectorProjectile"; a positioned sound
// can follow its position and direction.

#include "ProjectilesAndTools/Projectiles/GfEnemyProjectile.h"
#include "script/osi/MfOSIClassName.h"

class GcVectorProjectile : public GcEnemyProjectile {
public:
    // A zero speed, size, lifespan or detonate radius takes 50, 1, 4 or 3. Sprite art is the
    // animation `dir`/`name` (one slash between); object art is the area's object registered
    // under id, made from the model `name` in `dir` when there is none yet.
    GcVectorProjectile(McIdentifier id, const char* dir, const char* name, float speed, float size,
                       double lifespan, float detonateRadius, MtUInt16 frames, _GcEnemyProjectileType kind);

    // Aims (along +z for coinciding points), shows the art, registers the point projectile and
    // becomes a process at priority 2; born on the game clock.
    void Launch(const McPoint3d& from, const McPoint3d& to);
    void Launch(float x1, float y1, float z1, float x2, float y2, float z2)
    {
        Launch(McPoint3d(x1, y1, z1), McPoint3d(x2, y2, z2));
    }
    // The clean-up alone while marked; killed, unmoved, once time reaches the end of its life.
    bool Process(double time, double step) override;
    void CalcPosition(double time, double step) override;
    // Detonates, then the script hears "OnEvent" 19 with 'wall'.
    void MainGeometryRespond() override;
    void Kill() override;
    // Leaves the frame loop and goes back to the origin before the base's clean-up.
    void Cleanup() override;

    // An explosion at the last position before the hit, then the kill.
    void Detonate();
    bool HasDied() const { return mRemoveMe || mHasDied; }
    McPoint3d* GetPtrToPosition() { return &mPosition; }
    McVector* GetPtrToDirection() { return &mShootDirection; }

    McPoint3d mLaunchPosition;
    McVector mShootDirection;
    float mSize;
    float mTargetDistance = 0.0f;
    double mBirthTime = 0.0;
    double mLifespan;
    bool mHasDied = false;
    float mDetonateRadius;
    bool mHaveDetonated = false;

private:
    // Whether the projectile is in the frame loop, so that a launch in flight adds it once.
    bool mScheduled = false;
};

OSI_SCRIPT_CLASS(GcVectorProjectile);

void GrLinkVectorProjectileScript();
