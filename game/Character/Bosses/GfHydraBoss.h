#pragma once
// The hydra boss 'hydr': three heads on one body that stands in its place and only turns. It
// spits homing waterballs from one head at a time, then from all three in turn, then one head
// sucks the hero toward its mouth while that head's target shows: five hits on the target make
// the head recoil and cost a life, a hero who reaches the mouth is swallowed, spat out and hurt.
// Events only count hits; the next Process acts on them.

#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfBossMeter.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "foundation/MfPoint3d.h"

#include <array>

enum GeHydraHead : int {
    HYD_Middle,
    HYD_Left,
    HYD_Right,
};

// A head's bone, its hit target, and its suck and recoil animations.
struct GtHydraHead {
    const char* mBone;
    McIdentifier mTarget;
    McIdentifier mSuck;
    McIdentifier mRecoil;
};

class GcHydraBoss : public GcBaseBoss {
public:
    static constexpr McIdentifier kHydraBossID{MrFourCC("hydr")};
    static constexpr int kProjMax = 10;
    // The heading the boss rests at, in degrees.
    static constexpr float kRestHeading = -100.0f;

    // The states; the values are fixed.
    enum : int { kIntro, kDelay, kShoot, kSuck, kTripleShot, kReact, kDead };

    // The boss at (77, 0, 10) with four lives, its music playing and no target shown. Raises
    // kFileNotFound, after a release-log line, when the boss has no model.
    explicit GcHydraBoss(McIdentifier elderID = kNoIdentifier);
    ~GcHydraBoss() override;

    // Back to the delay with four lives; any waterball in flight vanishes, and a hero the boss
    // holds is let go.
    void Reset();
    // The boss registered as 'hydr', or null.
    static GcHydraBoss* GetHydraBoss();
    // Counts hits on the three targets; always true.
    bool HandleEvent(GcEvent* event) override;
    // The base's pass, the timer, then the current state's step.
    bool Process(double time, double step) override;
    void EmitterBegin(MtULong, MtULong) override {}
    void EmitterEnd(MtULong, MtULong) override {}

    // The state handlers.
    void Intro(double step);
    void Delay(double step);
    void Shoot(double step);
    void Suck(double step);
    void TripleShot(double step);
    void React(double step);
    void Dead(double step);

    // The head's bone, target and animations; null for a value that is no head.
    static const GtHydraHead* HeadOf(GeHydraHead head);
    // The head that faces the hero, by where he stands around the boss; the middle one without
    // a hero.
    GeHydraHead HeadFacingRuk() const;

    int mState = kDelay;
    double mTimer = 0.0;
    bool mInitStage = true;
    // A single shot's waterball is still to leave.
    bool mMiscBool = false;
    int mStage = 0;
    int mCurProj = 0;
    GeHydraHead mHead = HYD_Middle;
    float mHits = 0.0f;
    std::array<McAutoRefPtr<GcBossProjectile>, kProjMax> mProj{};
    GcBossMeter mHealthMeter;

protected:
    void ShootFrom(GeHydraHead head);
    void SplitToUp();
    void GetSuckPos(McPoint3d& out) const;
    void ShowTarget(bool show);
    void Hit();
    void InitConversation() override;
    void FaceForward();

private:
    void Play(McIdentifier animation);
    // The hero's aim point, 5 above his feet; false without a hero.
    static bool AimPoint(McPoint3d& at);
    // The boss's two collision systems on or off.
    void EnableCollisions(bool on);
    // The hero the suck holds: his gravity and control back.
    void ReleaseHero();
};

OSI_SCRIPT_CLASS(GcHydraBoss);

// Keeps the script class "GcHydraBoss" in a static link.
void GrLinkHydraBossScript();
