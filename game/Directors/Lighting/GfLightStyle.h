#pragma once
// A light's kind of animation, which also decides how the per-frame selection treats it.

#include "base/MfTypes.h"

enum GeLightStyle : MtUInt8 {
    kLS_Constant = 0,
    kLS_Projectile = 1,
    kLS_Local = 2,
    kLS_Flicker = 3,
    kLS_Orbit = 4,
    kLS_Lightning = 5,
    kLS_Sine = 6,
    kLS_Sword = 7,
    kLS_Spot = 8,
};
