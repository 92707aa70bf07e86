#pragma once
// What one AI step asks of its character: a forced move or key flags, a speed, whether the
// AI's target vector steers, and the parameters the character's AI commands hand to the next
// state. The defaults are the reset values.

#include "base/MfTypes.h"

struct _GcAIInfo {
    MtLong forceID = -1;
    float speed = 1.0f;
    MtULong keyFlag = 0;
    bool setTargetVec = true;
    float genericFloat1 = 0.0f;
    float genericFloat2 = 0.0f;
    float genericFloat3 = 0.0f;
    float genericFloat4 = 0.0f;
    float genericFloat5 = 0.0f;
};
