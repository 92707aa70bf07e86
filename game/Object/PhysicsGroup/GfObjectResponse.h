#pragma once
// What a collision does to the mover (one byte where moveable objects and trigger planes keep
// it); the collision response applies each.

#include "base/MfTypes.h"

enum _GeObjectResponse : MtUInt8 {
    kMoveOnTop = 0,
    kDeflectMovement = 1,
    kPushBack = 2,
    kNoResponse = 3,
    kIgnoreCollision = 4,
    kMoveObject = 5,
    kThrowObject = 6,
    kThrowBack = 7,
    kPushColliderBack = 8,
    kPushOut = 9,
};
