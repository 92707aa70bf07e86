#pragma once
// A quaternion key: the value, then its time.

#include "foundation/MfQuaternion.h"
#include "render/MfTimeBased.h"

struct McTimeQuaternion : McQuaternion, MxTimeBased {
    McTimeQuaternion() = default;
    McTimeQuaternion(const McQuaternion& value, double time) : McQuaternion(value), MxTimeBased(time) {}
};
