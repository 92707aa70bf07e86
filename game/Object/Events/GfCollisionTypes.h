#pragma once
// The kinds of collision object and the ways two objects meet, as events and collision
// systems store them (one byte each).

#include "base/MfTypes.h"

enum _GcCollisionObjectType : MtUInt8 {
    kCharacter = 0,
    kMoveableObj = 1,
    kTriggerPlane = 2,
    kTriggerBox = 3,
    kPickUp = 4,
    kMainArea = 5,
    kPointProjectile = 6,
    kShield = 7,
    kVine = 8,
    kBossTarget = 9,
    kNoObjectType = 10,
};

enum _GcCollisionType : MtUInt8 {
    kNoCollision = 0,
    kFrontCollision = 1,
    kTopCollision = 2,
    kBottomCollision = 3,
    kPointCollision = 4,
    kEnterTriggerBoxCollision = 5,
    kExitTriggerBoxCollision = 6,
    kHitFrontPlaneCollision = 7,
    kHitBackPlaneCollision = 8,
    kWallCollision = 9,
    kPointProjectileCollision = 10,
    kNumCollisionTypes = 11,
};
