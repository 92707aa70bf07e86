#pragma once
// The hero's elemental shot: an unlit sprite flying straight at constant speed, trailed by a
// ring and a spark emitter in the hero's colours, with a burst at the muzzle. It detonates on
// the world and ends after its lifespan; the elemental power owns and steps it.

#include "ProjectilesAndTools/Projectiles/GfRukProjectile.h"

class GcEmitter;
class McRenderObject;

class GcSpriteProjectile : public GcRukProjectile {
public:
    // The sprite of the texture `name` is registered (not shown) under id. A zero speed, size,
    // lifespan or detonate radius takes 50, 1, 4 or 3; the frame count is not used.
    GcSpriteProjectile(McIdentifier id, const char* name, float speed, float size, double lifespan,
                       float detonateRadius, MtUInt16 frames);
    ~GcSpriteProjectile() override;

    // Flies from `from` toward `to` (along +z when they coincide); born at birthTime on the clock
    // of the steps that follow.
    void Launch(const McPoint3d& from, const McPoint3d& to, double birthTime);
    // The clean-up alone while marked; killed, unmoved, once time reaches the end of its life.
    bool Process(double time, double step) override;
    void CalcPosition(double time, double step) override;
    // The sprite and the ring trail one step behind the sparks.
    void AcceptPosition() override;
    // The world is met: no script event, only the explosion.
    void MainGeometryRespond() override { Detonate(); }
    void Kill() override;
    void Cleanup() override;

    // The ring stops, an explosion starts at the last position before the hit, and the shot is
    // killed.
    void Detonate();

    bool HasDetonated() const { return mHaveDetonated; }
    const McPoint3d& GetLaunchPosition() const { return mLaunchPosition; }
    McIdentifier GetTargetID() const { return mTargetID; }

    McPoint3d mLaunchPosition;
    McVector mShootDirection;
    float mSize;
    float mTargetDistance = 0.0f;
    double mBirthTime = 0.0;
    double mLifespan;
    float mDetonateRadius;
    bool mHaveDetonated = false;
    GcEmitter* mpEmitter = nullptr;
    GcEmitter* mpSparkEmitter = nullptr;
    McIdentifier mTargetID{kNoIdentifier};

    // Numbers the bursts of all shots, 0 to 10000.
    inline static MtLong sBlastIDInc = 0;

private:
    void MoveSprite(const McPoint3d& position);
    // The shot's sprite, when the unlit director still holds it.
    McRenderObject* Sprite() const;
};
