#pragma once
// The mud boss: a character the script creates, places and steps itself. Above ground it throws
// mud balls, then taunts with its target shown, and only then can a shot wound it; after the
// taunt or the wound it sinks, travels underground to one of twenty points of its arena and
// rises there. From half its life on it roams underground until the hero's 'o019' forces it up.
// Its events only change flags; the next Process acts on them while a step is pending.

#include "Character/Bosses/GfBossMeter.h"
#include "Character/GfCharacter.h"
#include "Object/Events/GfEventHandler.h"
#include "foundation/MfVector.h"
#include "script/osi/MfOSIClassName.h"

#include <array>

class GcVectorProjectile;

class GcMudBoss : public GcCharacter, public GcEventHandler {
public:
    enum GeMudState : MtUInt16 { MD_Over = 0, MD_Burrow = 1, MD_Surface = 2, MD_Dead = 3 };

    // mMudFlags bits.
    static constexpr MtUInt16 kMudStep = 0x0001;
    static constexpr MtUInt16 kMudHalfLife = 0x0002;
    static constexpr MtUInt16 kMudWounded = 0x0004;
    static constexpr MtUInt16 kMudThrowing = 0x0010;
    static constexpr MtUInt16 kMudForceUp = 0x0020;
    static constexpr MtUInt16 kMudArrived = 0x0040;
    static constexpr MtUInt16 kMudSink = 0x0100;
    static constexpr MtUInt16 kMudTaunting = 0x0200;

    // The points among which the boss travels underground, at height 0.
    static const std::array<McPoint3d, 20> gGoToPoints;

    // A boss of the four-character name registered under the controller, or null (with a line
    // in the release log) when the name or the boss's tables or art are not right.
    static GcMudBoss* CreateMudBoss(const char* name, McIdentifier controllerID);
    // An AI-driven character at rest, its life from the AI table, its meter shown and the ends
    // of its four animations watched. Construction errors pass to the caller.
    GcMudBoss(const char* name, McIdentifier characterID, McIdentifier controllerID);
    ~GcMudBoss() override;

    // Withdraws the registrations SetUp made and stops watching the animations; nothing else.
    void CleanUp() override;
    // The shown target alone while there is one, else the character.
    bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit) override;
    void CheckCollisions(double delta) override;
    // The character's frame, then the current state's step while one is pending.
    bool Process(double time, double step) override;
    bool HandleEvent(GcEvent* event) override;

    // Places the boss, registers its events and makes its target (hidden). Without the target's
    // art the set-up fails: a line in the release log, no registrations.
    void SetUp(float x, float y, float z, float heading, float velocity);
    // Back to the surface with full life and meter, paused and out of the scene.
    void Reset(float x, float y, float z, float heading);
    void SetDoProcess(bool on);

    void Laugh();
    void Dance();
    void Attack();
    // One life less and the hurt animation, or the defeat.
    void Ouch();
    // Kind 1 sinks after a taunt, 3 rises, 5 sinks after a wound; others morph nothing.
    void Morph(MtUInt16 kind, float time);
    void Shrink(float amount);
    // One frame of underground travel.
    void Burrow(bool halfLifeMode, double step);
    // Launches the ball from the bone at the hero; nothing for a bone the boss lacks or without
    // a hero or ball.
    void ThrowMudBall(GcVectorProjectile* ball, MtULong boneIndex);
    float GetMudBallX(GcVectorProjectile* ball);
    float GetMudBallY(GcVectorProjectile* ball);
    float GetMudBallZ(GcVectorProjectile* ball);
    // The mud boss has no particle effects: the script's emitter calls change nothing.
    void EmitterBegin(MtULong, MtULong) {}
    void EmitterEnd(MtULong, MtULong) {}

    float GetCamPosX() const { return mMudCamPosition.mX; }
    float GetCamPosY() const { return mMudCamPosition.mY; }
    float GetCamPosZ() const { return mMudCamPosition.mZ; }

    MtUInt16 mMudFlags = 0;
    MtUInt16 mMudState = MD_Surface;
    MtUInt16 mMudThrows = 0;
    MtUInt16 mMaxMudThrows = 4;
    McPoint3d mDestPoint;
    McPoint3d mMudCamPosition;
    McVector mAimVector;
    // Left to travel on the leg; 0 while no destination is chosen.
    float mAimDistance = 0.0f;
    float mVelocity = 0.0f;
    MtUInt16 mLife = 0;
    MtUInt16 mHalfLife = 0;
    GcBossMeter mHealthMeter;

protected:
    void AddTarget(McIdentifier target);
    // The point 30 short of the boss on the hero's horizontal line toward it, at the hero's
    // height; kept as it was with the hero straight above or below the boss, or no hero.
    void CalculateMudCam();

private:
    void SurfaceStep();
    void BurrowStep(double step);
    void DeadStep();
};

OSI_SCRIPT_CLASS(GcMudBoss);

void GrLinkMudBossScript();
