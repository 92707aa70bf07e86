#pragma once
// The hero's elemental power: launches the hero's shots from a bone of its hand toward the
// shoot-to point, steps the shots in flight (the hero calls Process; the power is no process of
// the scheduler), bends the arm toward the point, and detonates a shot whose target a boss's
// mask reports it crossed. It reaches the hero through GcGame::sRuk.

#include "Object/Events/GfEventHandler.h"
#include "ProjectilesAndTools/Projectiles/GfSpriteProjectile.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfProcess.h"

#include <vector>

class GcElementalPower;

// Receives every event of type 6 (a point projectile crossed a worn mask).
class GcProjectileCollisionEvent : public GcEventHandler {
public:
    explicit GcProjectileCollisionEvent(GcElementalPower& power) : mPower(power) {}
    // Detonates the power's shot the event names when its target is the event's object.
    // Always true.
    bool HandleEvent(GcEvent* event) override;

private:
    GcElementalPower& mPower;
};

class GcElementalPower : public McProcess {
public:
    static constexpr size_t kMaxShots = 100;

    GcElementalPower();
    // Shots still in flight clean up first: the collision group must not keep them.
    ~GcElementalPower() override;

    // A frame count of 0 counts as 1. The list and the shot numbering are kept.
    void Setup(MtLong anchorBoneIndex, McPoint3d* shootToPoint, float shootSpeed, float size, double lifespan,
               float detonateRadius, MtUInt16 numFrames);
    // Takes the handler off the event manager and cleans up the shots in flight.
    void CleanUp();
    // Turns the hero's upper arm (bone 15) toward the shoot-to point.
    void Aim();
    // One shot 'LM00'..'LM99' with the sprite art, from the anchor bone Setup was given toward
    // the shoot-to point; nothing before Setup, with 100 shots in flight, or without a hero or
    // that bone.
    void Launch(const char* artPath, MtUInt8);
    bool AnyLaunched() const { return !mProjectilePtrs.empty(); }
    GcSpriteProjectile* GetProjectileByID(McIdentifier id) const;
    // Whether a shot in flight has the target.
    bool AnyAims(McIdentifier target) const;
    const std::vector<McAutoRefPtr<GcSpriteProjectile>>& GetProjectileArray() const
    {
        return mProjectilePtrs;
    }
    // Steps every shot once; a shot marked before its step leaves the list after it. Always true.
    bool Process(double time, double step) override;

    bool mIsSetUp = false;
    MtULong mAnchorBoneIndex = 0xFFFFFFFF;
    float mShootSpeed = 50.0f;
    McPoint3d* mpShootToPoint = nullptr;
    float mSize = 1.0f;
    double mLifespan = 4.0;
    float mDetonateRadius = 3.0f;
    MtUInt16 mNumFrames = 1;
    MtUInt16 mProjectileNumber = 0;
    std::vector<McAutoRefPtr<GcSpriteProjectile>> mProjectilePtrs;
    GcProjectileCollisionEvent mElementalCollisionHandler{*this};

private:
    // The clock the shots are stepped with, so that their lives run out on it.
    double ShotClock() const;
    double mLastTime = 0.0;
    bool mStepped = false;
};
