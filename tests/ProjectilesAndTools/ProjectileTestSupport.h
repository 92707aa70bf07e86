#pragma once
// The projectiles' small world: the motion test world's floor and wall (z 30), an unlit
// director, a frame scheduler whose clock the tests drive, and bodies to shoot at: a sphere
// volume owned by a character (the hero is 'cnt1').

#include "Area/GfGame.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Collision/GfBoundingSphere.h"
#include "Object/Collision/GfCollisionSystem.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "tests/support/GfMotionWorld.h"
#include "tests/support/MfRecordingContext.h"

#include <gtest/gtest.h>

class ProjectileWorld : public ::testing::Test {
protected:
    static constexpr double kStep = 0.1;

    void SetUp() override
    {
        GcCollisionPhysicsGroup::ResetNodes();
        GcCollisionPhysicsGroup::sLockOut = false;
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        gProcessManager = &mScheduler;
    }
    void TearDown() override
    {
        GcCollisionPhysicsGroup::ResetNodes();
        mScheduler.EndProcessing(true);
        gProcessManager = nullptr;
        GrInitNoLightDirector(true);
        GcGame::sMainNoLightNode = nullptr;
    }

    // A body of the radius around the centre, owned by id.
    static McAutoRefPtr<GcCollisionSystem> Body(McIdentifier id, const McPoint3d& centre, float radius = 1.0f)
    {
        McAutoRefPtr<GcCollisionSystem> system = new GcCollisionSystem(id, kCharacter);
        system->mCollisionObject = new GcBoundingSphere(radius, centre);
        return system;
    }

    // Advances the game clock by one step and returns the new time.
    double Tick()
    {
        mScheduler.mTime += kStep;
        return mScheduler.mTime;
    }

    static bool Registered(const GcProjectile* projectile)
    {
        for (const _GtPointProjectile& entry : GcCollisionPhysicsGroup::sPointProjectiles)
            if (entry.mProjectile == projectile)
                return true;
        return false;
    }

    McRecordingContext mContext;
    MotionWorld mWorld;
    McProcessManager mScheduler;
};
