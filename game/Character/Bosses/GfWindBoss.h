#pragma once
// The wind boss 'wind': it hovers over nine waypoints ('wp00' the centre, 'wp01' to 'wp08'
// around it), throws homing debris at the hero, tours the arena as a cyclone that pulls the hero
// in and whirls him along its bones, and is hurt only when hits on its mask drive it backwards
// into one of the target objects 'wat1' to 'wat3', each good for one life. Events only record
// what happened; the next Process acts on it.

#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfBossMeter.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

#include <array>

class GcEmitter;

// The values are fixed: a hit steps some states to the next value.
enum GeWindState : MtUInt8 {
    WE_Idle,
    WE_Intro,
    WE_Delay,
    WE_MoveToThrow,
    WE_Throw,
    WE_TakeDamage,
    WE_Cyclone_1,
    WE_Taunt,
    WE_PushBack,
    WE_Fall,
    WE_Idle_Under,
    WE_Rise,
    WE_Angry,
    WE_Cyclone_2,
    WE_Dead,
};

class GcWindBoss : public GcBaseBoss {
public:
    static constexpr McIdentifier kWindBossID{MrFourCC("wind")};
    static constexpr MtUInt8 kProjMax = 9;

    // The boss idle at 'wp00' with three lives. Raises kFileNotFound, after a release-log line,
    // when the boss has no model.
    explicit GcWindBoss(McIdentifier elderID = kNoIdentifier);
    ~GcWindBoss() override;

    // The base's clean-up and the boss's collision registrations.
    void CleanUp() override;
    // The boss registered as 'wind', or null.
    static GcWindBoss* GetWindBoss();
    // Records mask hits (type 6), target-object and arena collisions (1); always true.
    bool HandleEvent(GcEvent* event) override;
    // The base's pass, then the current state's step.
    bool Process(double time, double step) override;

    // The script's steps of the fight.
    void Start();
    void Reset();
    void IntroFinished();
    void EmitterBegin(MtULong, MtULong) override {}
    void EmitterEnd(MtULong, MtULong) override {}
    void ResetEmitters() { ShowEmitters(false); }
    void ShowEmitters(bool show);

    // A waypoint's place at the hover height 4.2.
    static void GetWindPos(McIdentifier id, McPoint3d& pos);

    GeWindState mState = WE_Idle;
    MtUInt8 mStage = 0;
    bool mInitStage = true;
    double mMoveTimer = 0.0;
    bool mCheckAnimTime = false;
    std::array<McAutoRefPtr<GcBossProjectile>, kProjMax> mProjectile{};
    MtUInt8 mProjIdx = 0;
    MtUInt8 mProjMax = kProjMax;
    McVector mMoveVector{0.0f, 0.0f, 0.0f};
    // The hero is inside the arena's trigger box 'tb01'.
    bool mInPlay = false;
    bool mInitCheat = false;
    McIdentifier mNearestWP = kNoIdentifier;
    MtULong mBoneIdx = kNoBone;
    // The pull: 0 pulling, 1 to 15 riding the bones, 16 release, 17 recovery.
    MtUInt8 mBoneNum = 0;
    float mPullStrength = 1.0f;
    GcEmitter* mpEmitter1 = nullptr;
    GcEmitter* mpEmitter2 = nullptr;
    GcEmitter* mpEmitterPull = nullptr;
    GcBossMeter mHealthMeter;

protected:
    void FindNearestWP();
    bool MoveTo(double step, McIdentifier id, float speed, bool init);
    bool MoveRukTo(double step, const McPoint3d& target);
    void Laugh(bool loop);
    void GetBoneIdx();
    void Intro();
    void Delay();
    void MoveToThrow(double step);
    void Throw();
    void TakeDamage();
    void Cyclone(double step, bool first);
    void CyclonePattern(double step, bool first, const std::array<MtUInt8, 5>& pattern);
    void PullFenu(double step);
    void Taunt();
    void PushBack();
    void Push();
    void StopPush();
    void Fall();
    void IdleUnder();
    void Rise();
    void Angry();
    void Dead();
    void InitConversation() override;

private:
    void Play(McIdentifier animation);
    // The hero's collisions with the boss back, and his motion system moving him again.
    void FreeHero(bool react);
};

OSI_SCRIPT_CLASS(GcWindBoss);

// Keeps the script class "GcWindBoss" in a static link.
void GrLinkWindBossScript();
