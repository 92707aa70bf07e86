#pragma once
// The ice boss "imon": a large character in the middle of a ring of five platforms. It turns on
// the spot to face the platform the hero stands on (the level script reports it), smashes
// platforms with its fists in four patterns that grow longer and faster, and laughs after each
// series; only while it laughs can a shot at its target (the mask "targ" on the bone "Dummy30")
// hurt it, while the hero faces it. Four hits kill it: it fades out and hands over to the
// elder's closing conversation. The script drives the fight's frame (Start, Reset, the hero's
// platform, the fist effects).

#include "Character/Bosses/GfBaseBoss.h"
#include "Character/Bosses/GfBossMeter.h"

#include <array>

class GcEmitter;

class GcIceBoss : public GcBaseBoss {
public:
    enum GeIceState : MtUInt8 {
        IM_Idle = 0,
        IM_Intro = 1,
        IM_Delay = 2,
        IM_Attack_1 = 3,
        IM_Attack_2 = 4,
        IM_Attack_3 = 5,
        IM_Attack_4 = 6,
        IM_Attack_5 = 7,
        IM_Dead = 8,
    };
    enum GeIceFist : MtUInt8 { IM_Left = 0, IM_Right = 1, IM_Both = 2 };

    static constexpr McIdentifier kIceBossID{MrFourCC("imon")};
    static constexpr McIdentifier kTargetID{MrFourCC("targ")};
    // The ice level's elder, who speaks the closing conversation.
    static constexpr McIdentifier kElderID{MrFourCC("oram")};
    static constexpr MtULong kLives = 4;
    // The height band in which the hero stands on a platform.
    static constexpr float kPlatformLow = -190.0f, kPlatformHigh = -188.0f;
    // The bones of the left and right fist and of the target.
    static constexpr const char* kLeftFist = "Dummy25";
    static constexpr const char* kRightFist = "Dummy26";
    static constexpr const char* kTargetBone = "Dummy30";

    // The boss at its place in the arena, reset, its target on the bone "Dummy30" switched off,
    // registered for hits on its target. The hero must exist.
    GcIceBoss();
    // The emitters it holds go at once.
    ~GcIceBoss() override;

    // Whether the model carries the fists' and the target's bones.
    bool HasItsBones() const;

    // Withdraws the target's registration, then the character's clean-up.
    void CleanUp() override;
    // A hit on the target: Hit. Always true.
    bool HandleEvent(GcEvent* event) override;
    // The scene pass, the turn, the hero's height test, the stage clock and the state's step.
    bool Process(double time, double step) override;
    // The worn target is tested against the shots first.
    void CheckCollisions(double step) override;

    // The fight's frame, as the script drives it.
    void Reset();
    void Start();
    // A shot on the target: counts during a laugh while the hero faces within 80 degrees of the
    // boss's heading; the target goes either way.
    void Hit();
    void SetRukPlat(MtLong platform);
    void SetRukOnPlat(MtLong on);

    // The fist effects the script starts and ends: 100 the right fist, 101 the left, 102 both.
    void EmitterBegin(MtULong effect, MtULong) override;
    void EmitterEnd(MtULong effect, MtULong) override;
    void ResetEmitters();

    // Turning: the signed turn to the current platform's heading (-180..180); a turn toward
    // it; a turn toward the hero's platform.
    float GetAngleToTurn() const;
    void FacePlat();
    void FindYsel();
    void Laugh();

    std::array<float, 6> mPlat = {180.0f, -0.71f, 70.57f, 143.92f, -142.67f, -71.04f};
    MtInt16 mCurPlat = 0;
    MtInt16 mRukPlat = 0;
    bool mRukOnPlat = false;
    bool mRukMoved = false;
    GeIceState mState = IM_Idle;
    MtUInt8 mStage = 0;
    bool mInitStage = true;
    double mPlatTimer = 0.0;
    double mMoveTimer = 0.0;
    bool mFindRuk = true;
    bool mIsLaughing = false;
    bool mCheckAnimTime = false;
    GcEmitter* mpEmitterM = nullptr;
    GcEmitter* mpEmitterL = nullptr;
    GcEmitter* mpEmitterR = nullptr;
    GcBossMeter mHealthMeter;

    // The stages of the attack patterns.
    void Attack(int pattern);
    void FindStage();
    void MoveStage(MtInt16 step);
    void SmashStage(GeIceFist fist);
    void LaughStage();
    void ReactStage();
    void SpinStage();
    void Smash(GeIceFist fist);
    void HitPlatform(GeIceFist fist);

    // The frame states.
    void Intro(double step);
    void Delay(double step);
    void Dead();
    // The elder comes: the elder and the hero at their places by the hero's platform, then the
    // elder's conversation forced on the hero.
    void InitConversation() override;

private:
    void Ouch();
    // Asks for the animation as soon as the current one has played 0.01 s.
    void RequestAnim(const char (&name)[5]);
    void ForceRest();
    // The stage is entered: its clock restarts.
    void EnterStage();
    void NextStage();
    // A fresh turning emitter at the boss's feet.
    void RenewTurningEmitter();
    // The bone's world position; the boss's own without the bone.
    McPoint3d BonePosition(const char* bone) const;
    // A fist emitter following the bone replaces the one held; its end lets it die out and
    // throws the two bursts below the bone.
    void StartFistEmitter(GcEmitter*& held, const char* bone);
    void EndFistEmitter(GcEmitter*& held, const char* bone);
    // The hero is within reach (6.0 across) of the fist.
    bool WithinReach(GeIceFist fist) const;
    // Clears the trigger box of platform p ("tb01" + p) as not entered.
    static void ClearPlatformBox(MtInt16 p);
};

OSI_SCRIPT_CLASS(GcIceBoss);
// Keeps the script class "GcIceBoss" in a static link.
void GrLinkIceBossScript();
