#pragma once
// The fire boss 'drag': it perches by one of six spike pillars ('tip1' to 'tip6') around the
// arena's centre 'cntr', spits homing fireballs, glides around the ring, slams the platform at
// its perch when it runs into a pillar, lies knocked out while the hero strikes it, sweeps a
// flame jet and its tail. The hero shoots the pillars down; a pillar comes back after 30 s.
// Events only record what happened; the next Process acts on it.

#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfBossMeter.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfVector.h"

#include <array>

class GcEmitter;
class GcMoveableObj;

struct GtFireSpike {
    McPoint3d mStartPos;
    // -1 while the pillar stands; from 0 up while it is down.
    double mTimer = -1.0;
    // Projectile hits it still takes before it sinks.
    MtInt16 mLife = 2;
};

// The values and their order are fixed: some transitions step to the next value.
enum GeFireState : MtUInt8 {
    FE_Drop,
    FE_Idle,
    FE_Intro,
    FE_Delay,
    FE_Attack,
    FE_React,
    FE_Knockout,
    FE_Mow,
    FE_Taunt,
    FE_Tail,
    FE_Dead,
};

class GcFireBoss : public GcBaseBoss {
public:
    static constexpr McIdentifier kFireBossID{MrFourCC("drag")};
    static constexpr MtUInt8 kProjMax = 9;

    // The boss at perch 5, idle until the script drops it; the arena's pillars are taken as they
    // stand. Raises kFileNotFound, after a release-log line, when the boss has no model.
    explicit GcFireBoss(McIdentifier elderID = kNoIdentifier);
    ~GcFireBoss() override;

    // The base's clean-up, the intro's ammunition pickup and the boss's event registrations.
    void CleanUp() override;
    // The boss registered as 'drag', or null.
    static GcFireBoss* GetFireBoss();
    // Records projectile hits (type 6), pillar collisions (1) and strikes (0); always true.
    bool HandleEvent(GcEvent* event) override;
    // The base's pass, the pillars' return timers and the current state's step.
    bool Process(double time, double step) override;
    // The character's pre-pass, then the dropped floor is pinned once it has arrived.
    bool PreProcess(double time, double step) override;

    // The script's drop: the arena floor sinks and the fight starts, when the hero stands within
    // 4.5 units of the glyph pad 'gpad'.
    void Drop();
    // Back to the start of the fight; the arena too once the intro has played.
    void Reset();
    void StartNow() {}
    // Strikes count while the hero plays 't074'.
    bool InRange() const;
    // One strike on the knocked-out boss, at most one per 1.2 s flash.
    void Hit();
    void EmitterBegin(MtULong type, MtULong data) override;
    void EmitterEnd(MtULong type, MtULong data) override;
    // The flame jet's output on or off.
    void ShowEmitters(bool show);

    // The perch of a spike position: 10 beyond the pillar, outward from the opposite one, at -55.
    static void GetSpikePos(MtInt8 spikeNum, McPoint3d& pos);
    // The spike position amount steps on from the current one, wrapped once into 1 to 6.
    MtInt8 GetSpikeNum(MtInt8 amount) const;

    MtInt16 mLife2 = 25;
    GeFireState mState = FE_Idle;
    bool mInitState = true;
    MtUInt8 mStage = 0;
    bool mCheckAnimTime = false;
    bool mCanHitMe = false;
    bool mHittingPlatform = false;
    double mMoveTimer = 0.0;
    McIdentifier mSpikeID = kNoIdentifier;
    std::array<GtFireSpike, 6> mSpike{};
    std::array<McAutoRefPtr<GcBossProjectile>, kProjMax> mProjectile{};
    MtUInt8 mProjIdx = 0;
    MtUInt8 mProjMax = kProjMax;
    McVector mMoveVector{0.0f, 0.0f, 0.0f};
    MtInt8 mCurSpikePos = 5;
    MtInt8 mLastSpikePos = 5;
    MtInt8 mHitCount = 0;
    bool mSpewing = false;
    McPoint3d mSpewPoint[2];
    GcEmitter* mpEmitter = nullptr;
    GcBossMeter mHealthMeter;
    // The dropped floor has been pinned since the last drop.
    bool mDropPinned = false;
    // The hero's 't036' is on the animation watch list for this boss.
    bool mWatchesHeroSplit = true;

protected:
    // The states and the attack cycle's stages.
    void DelayState();
    void AttackState(double step);
    void BasicAttackState(double step, MtInt8 amount1, MtInt8 amount2);
    void SpitStage();
    void MoveStage(double step, MtInt8 amount);
    void RiseStage();
    void ReactState();
    void KnockoutState();
    void MowState();
    void TauntState();
    void TailState();
    void DropState();
    void IntroState();
    void DeadState();

    // Turning: at once with now, else by the base's timed turn.
    void FacePoint(const McPoint3d& point, bool now);
    void FaceRuk(bool now);
    void FaceCenter(bool now);
    void FaceNext(bool now);
    void RukFaceBoss();
    // init fixes the glide's direction toward the perch and answers false; otherwise one frame
    // of the glide at 45 units a second, true on arrival.
    bool MoveTo(double step, MtInt8 spikeNum, bool init);
    // False once piece 03 of the platform at the perch has fallen below -32.
    bool CanHitPlatform() const;
    void InitConversation() override;

private:
    void RequestAnimation(McIdentifier animation, double splitTime = -1.0);
    void HitSpike(size_t spike);
    void ShatterSpike(size_t spike);
    void ReturnSpike(size_t spike);
    // Puts the dropped floor in place for good.
    void PinDroppedFloor();
    void FlameJet();
    // The script hears event 40 with force and 'drag'.
    void TellHeroHit(MtLong force) const;
};

OSI_SCRIPT_CLASS(GcFireBoss);

// Keeps the script class "GcFireBoss" in a static link.
void GrLinkFireBossScript();
