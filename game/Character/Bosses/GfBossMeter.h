#pragma once
// A boss's health on the HUD: a row of lights at the bottom centre of the screen, one per hit
// the boss can take, between a front and an end cap, with a star above its middle. Each hit
// puts out the rightmost lit light; a reset lights them all again. The meter only makes HUD
// sprites and asks the HUD director to show, hide and remove them.

#include "base/MfTypes.h"

class GcBossMeter {
public:
    static constexpr MtULong kMaxLights = 13;

    // Makes and shows every sprite, once: later calls change nothing. A number of lights
    // outside 1 to kMaxLights is brought into that range.
    void InitMeter(int lights);
    // Hides the rightmost lit light; nothing when none is lit.
    void DecMeter();
    // Shows every light again.
    void Reset();
    // Takes every sprite off the HUD; the owner's destructor calls it.
    void Remove();

    // Index of the rightmost lit light; all bits set once none is lit.
    MtULong BossHealth = 0;
    // The number of lights minus 1.
    MtULong BossTotalHealth = 0;
    // The number of lights plus 1: the end cap's place.
    MtULong BarLength = 0;
    // Front cap, the sockets, end cap.
    MtULong MainSpriteID[kMaxLights + 2] = {};
    MtULong PicSpriteID = 0;
    // [i - 1] is the lit light of position i.
    MtULong CircleSpriteID[kMaxLights + 2] = {};
    bool InitCalled = false;
};
