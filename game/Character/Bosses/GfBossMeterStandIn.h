#pragma once
// The lit-light count of a boss's health meter, without its HUD sprites: one light per hit the
// boss can take, put out one by one and lit again all at once.

#include "base/MfTypes.h"

class GcBossMeter {
public:
    // Makes the meter with its lights once; later calls change nothing. The text is not used.
    void InitMeter(int lights, const char* = nullptr)
    {
        if (InitCalled)
            return;
        InitCalled = true;
        BossHealth = MtULong(lights - 1);
        BossTotalHealth = BossHealth;
    }
    // Puts out the rightmost lit light; nothing once none is lit.
    void DecMeter()
    {
        if (InitCalled && BossHealth != kNoneLit)
            --BossHealth;
    }
    void Reset()
    {
        if (InitCalled)
            BossHealth = BossTotalHealth;
    }
    void Remove() {}

    static constexpr MtULong kNoneLit = 0xFFFFFFFF;
    // The index of the rightmost lit light, kNoneLit when none is.
    MtULong BossHealth = 0;
    MtULong BossTotalHealth = 0;
    bool InitCalled = false;
};
