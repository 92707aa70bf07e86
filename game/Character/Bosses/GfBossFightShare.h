#pragma once
// What a boss fight keeps beside the boss character until the boss base class holds it: the
// lives, the turn on the spot, the intro flag, the elder who speaks after the fight and the
// fight's music; and a life meter that counts the lives the fight's HUD shows.

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"

class GcCharacter;

// The boss's lives as a meter of markers: built once, a marker lost per hit, all shown again
// on a new attempt.
struct GcBossLifeMeter {
    // Once: lives markers, health lives - 1.
    void InitMeter(MtLong lives);
    // The top marker goes (only once built).
    void DecMeter();
    // All markers again (only once built).
    void Reset();

    bool InitCalled = false;
    MtLong BossHealth = 0;
    MtLong BossTotalHealth = 0;
};

struct GcBossFightShare {
    // One frame of the turn under way: mTurnRate x step degrees, never past mTurnAngle (which
    // then becomes -1), added to the heading when mTurnLeft, else taken off.
    void Turn(GcCharacter& boss, double step);
    // The fight's music through the game's MP3 player.
    void PlayMusic() const;
    void StopMusic() const;

    MtULong mLife = 0;
    float mTurnAngle = 0.0f;
    float mTurnRate = 0.0f;
    bool mTurnLeft = false;
    bool mNeedsIntro = true;
    McIdentifier mOramID = kNoIdentifier;
    McFixedStringTemplate<255> mMusic;
};
