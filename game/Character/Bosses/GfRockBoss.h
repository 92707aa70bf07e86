#pragma once
// The rock boss: a character the script creates, places and steps itself. It fights from one
// spot: it watches the hero and attacks, the script throws its three boulders and the hero may
// kick them back at it; three boulder hits make it flex and stomp, and a hero in the air when
// the stomp ends makes it roar with its target shown, the only time a shot wounds it. Its events
// change flags and states; the next Process runs the current state's step while one is pending.

#include "Character/Bosses/GfBossMeter.h"
#include "Character/GfCharacter.h"
#include "Object/Events/GfEventHandler.h"
#include "script/osi/MfOSIClassName.h"

#include <array>

class GcVectorProjectile;

class GcRockBoss : public GcCharacter, public GcEventHandler {
public:
    enum GeRockState : MtUInt16 {
        RE_Watch = 2,
        RE_Dead = 3,
        RE_Start = 4,
        RE_Flex = 5,
        RE_Stomp = 6,
        RE_Roar = 7,
        RE_Throw = 8,
    };

    // mRockFlags bits.
    static constexpr MtUInt16 kRockStep = 0x0001;
    static constexpr MtUInt16 kRockWounded = 0x0004;
    static constexpr MtUInt16 kRockAttacking = 0x0010;
    static constexpr MtUInt16 kRockKicked = 0x0080;
    static constexpr MtUInt16 kRockBoulderHit = 0x0100;

    static constexpr McIdentifier kBoulder1{MrFourCC("mb01")};
    static constexpr McIdentifier kBoulder2{MrFourCC("mb08")};
    static constexpr McIdentifier kBoulder3{MrFourCC("mb15")};

    // A boss of the four-character name registered under the controller, or null (with a line
    // in the release log) when the name or the boss's tables or art are not right.
    static GcRockBoss* CreateRockBoss(const char* name, McIdentifier controllerID);
    // An AI-driven character at rest with its seven animations watched; the hero's fall-out
    // height becomes -73. The life waits for Reset. Construction errors pass to the caller.
    GcRockBoss(const char* name, McIdentifier characterID, McIdentifier controllerID);
    ~GcRockBoss() override;

    // The shown target alone while there is one, else the character.
    bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) override;
    // The shown target's test; after a kick the boulders against the boss's body, the first
    // hit in slot order ending the boulder's flight, else the character's own test.
    void CheckCollisions(double delta) override;
    // The character's frame; then, while a step is pending, the timer and the state's step.
    bool Process(double time, double step) override;
    // Withdraws the registrations SetUp made, hides the target and stops watching five of the
    // seven animations.
    void CleanUp() override;
    bool HandleEvent(GcEvent* event) override;

    // Places the boss, makes its target (hidden), registers its events, ignores the arena's
    // floors and makes its three boulders. Without the target's art the set-up fails: a line in
    // the release log and nothing more.
    void SetUp(float x, float y, float z, float yaw);
    // A fight from the start: life and meter full, RE_Start with a step pending.
    void Reset(float x, float y, float z, float yaw);
    void SetDoProcess(bool doProcess);

    void Roar();
    void Flex();
    void Attack();
    void Stomp();
    // A wound (one life less) or a boulder hit (counted toward the flex).
    void Ouch(bool wound);

    // Launches the boulder from the bone at the hero, at least at 45; nothing for a bone the
    // boss lacks or without a hero or boulder.
    void ThrowBoulder(GcVectorProjectile* boulder, MtULong bone);
    // Sends the boss's boulder of that identifier off along the hero's facing, 15 degrees up;
    // nothing without such a boulder, its area object or the hero.
    void KickBoulder(McIdentifier id);
    float GetBoulderX(GcVectorProjectile* boulder);
    float GetBoulderY(GcVectorProjectile* boulder);
    float GetBoulderZ(GcVectorProjectile* boulder);
    // The rock boss has no particle effects: the script's emitter calls change nothing.
    void EmitterBegin(MtULong, MtULong) {}
    void EmitterEnd(MtULong, MtULong) {}

    MtUInt16 mRockFlags = 0;
    MtUInt16 mRockState = RE_Start;
    MtUInt16 mRockThrows = 0;
    MtUInt16 mMaxRockThrows = 3;
    MtUInt16 mMaxTimesRoars = 2;
    MtUInt16 mRockRoars = 0;
    MtUInt16 mLife = 0;
    MtUInt16 mRockHits = 0;
    float mRockTimer = 0.0f;
    std::array<McAutoRefPtr<GcVectorProjectile>, 3> mBoulders;
    GcBossMeter mHealthMeter;

protected:
    void AddTarget(McIdentifier target);

private:
    void WatchStep();
    void ThrowStep();
    // Whether the boulder's step of this frame crosses the boss's body.
    bool BoulderHits(GcVectorProjectile& boulder) const;
    void AnimationEnded(McIdentifier animation);
    void Clear(MtUInt16 bits) { mRockFlags = MtUInt16(mRockFlags & ~bits); }
};

OSI_SCRIPT_CLASS(GcRockBoss);

void GrLinkRockBossScript();
