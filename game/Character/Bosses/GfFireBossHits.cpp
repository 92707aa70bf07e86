// The fire boss's strikes taken while knocked out, the test for a platform to slam, the reset
// of the fight and the effects of its animations' emitter events.
#include "Character/Bosses/GfBossArena.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfFirePlatforms.h"

#include "Area/GfGame.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Particles/GfEmitter.h"

namespace {

constexpr McIdentifier kStrikeMove{MrFourCC("t074")};
constexpr McIdentifier kCenter{MrFourCC("cntr")};
constexpr MtULong kStrikeEmitter = 50;
constexpr MtULong kStrikeSound = 235;
constexpr MtULong kSlamEmitter = 51;
constexpr MtULong kStepEmitter = 52;
// Data word of the flame jet's output: 32 shows it, 0 hides it.
constexpr MtULong kJetOutputWord = 13;

McIdentifier Bone(const char* name)
{
    return McIdentifier(MrHashString(_McBaseString(name)));
}

// An effect at the bone's x and z, at the height given; nothing without the bone.
void EmitAtBone(const GcCharacter& boss, McIdentifier bone, float height, MtULong emitterClass)
{
    McPoint3d at;
    if (boss.GetBonePosition(bone, &at))
        GcAreaDirector::CreateEmitter(emitterClass, at.mX, height, at.mZ);
}

} // namespace

// False without a hero or a move interpreter, so a strike event arriving then is ignored.
bool GcFireBoss::InRange() const
{
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mMoveInterpreter && hero->mMoveInterpreter->mCurrentEntry.AnimID() == kStrikeMove;
}

// A strike starts the flash, and a running flash rejects further strikes, which is what spaces
// them. The hand effect is optional: without the hero or the hand bone the strike still counts.
void GcFireBoss::Hit()
{
    if (mFlashing || mState != FE_Knockout)
        return;
    McPoint3d hand;
    if (auto* hero = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kCont1));
        hero && hero->GetBonePosition(Bone("Bip01_R_Hand"), &hand))
        GcAreaDirector::CreateEmitter(kStrikeEmitter, hand.mX, hand.mY, hand.mZ);
    GcStaticSoundsPtrArray::PlayTableSound(kStrikeSound, false, false);
    mFlashing = true;
    mFlashTime = 0.0f;
    mFlashMax = 1.2f;
    // The controller is told to flash only while it is the one driving the boss.
    if (GetInputState() == kAIInput && mAIController)
        mAIController->Flash(true);
    ++mHitCount;
}

bool GcFireBoss::CanHitPlatform() const
{
    McPoint3d at;
    // A perch without the piece counts as having a platform to slam. So does one at exactly -32,
    // since only a lower height fails.
    if (!GrBossArenaPosition(GrFirePlatformPiece(mCurSpikePos, 3), at))
        return true;
    return !(at.mY < -32.0f);
}

void GcFireBoss::Reset()
{
    // A reset during the intro keeps FE_Intro, and that is what lets it past the check further
    // down and on to the arena and FE_Delay. From other states the boss first becomes idle.
    if (mState != FE_Intro) {
        mState = FE_Idle;
        if (mMoveInterpreter)
            mMoveInterpreter->ForceAnim(kIdleSlot);
    }
    mLife = 6;
    mHealthMeter.Reset();
    mLife2 = 25;
    mStage = 0;
    mCurSpikePos = 5;
    mLastSpikePos = 5;
    // The current position is passed in as the starting value, so SetPosition has a usable point
    // to work with whatever GetSpikePos fills in.
    McPoint3d perch = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    GetSpikePos(5, perch);
    SetPosition(perch);
    mMoveTimer = 0.0;
    mInitState = true;
    mCheckAnimTime = false;
    mCanHitMe = false;
    mSpewing = false;
    mTurnAngle = 0.0f;
    mTurnRate = 180.0f;
    mSpikeID = kNoIdentifier;
    mProjIdx = 0;
    // Before the intro has played, the boss is left idle at its perch and the arena is not
    // touched. The constructor's call relies on this.
    if (mNeedsIntro && mState != FE_Intro)
        return;

    for (size_t i = 0; i < mSpike.size(); ++i) {
        if (GcMoveableObj* pillar = GrBossArenaObject(McIdentifier(MrFourCC("tip1") + MtULong(i)))) {
            // A pillar may still be sinking; unless that ends first, its interpolation would pull
            // it down again after the placement.
            pillar->mMoveInterpreter->CancelInterpolate();
            GrBossArenaPlace(*pillar, mSpike[i].mStartPos);
        }
        mSpike[i].mLife = 2;
        // Also cancels a pending return, which Process would otherwise carry out later in the new
        // fight.
        mSpike[i].mTimer = -1.0;
    }
    McPoint3d center;
    const bool hasCenter = GrBossArenaPosition(kCenter, center);
    for (const McIdentifier id : GrFirePlatformPieces()) {
        GcMoveableObj* piece = GrBossArenaObject(id);
        if (!piece)
            continue;
        // The third argument is false here and true in Fall, so this stops the piece falling
        // before it is put back.
        piece->SetupMoveable(1.0f, 0.8f, false, false, false, 30.0f);
        McPoint3d at = piece->mMoveInterpreter->mPosition;
        // Only the height is restored, from the arena's centre; x and z stay as they are. Without
        // the centre object the piece keeps its present height.
        if (hasCenter)
            at.mY = center.mY;
        GrBossArenaPlace(*piece, at);
        // A rolled piece is levelled in the move interpreter and, where there is one, in the
        // motion system, so the two do not disagree about its orientation.
        piece->mMoveInterpreter->SetOrientation(kZeroPoint3d);
        if (piece->mMotionSystem)
            piece->mMotionSystem->SetOrientation(kZeroPoint3d);
    }
    RukFaceBoss();
    FaceRuk(true);
    // mInitState was set above, so the next Process does the delay's entry work and the fight
    // starts over from there.
    mState = FE_Delay;
}

void GcFireBoss::EmitterBegin(MtULong type, MtULong data)
{
    // Bone positions are taken from the registered boss when there is one, otherwise from this
    // object. The flame jet in case 101 belongs to this object either way.
    const GcFireBoss* boss = GetFireBoss();
    if (!boss)
        boss = this;
    switch (type) {
    case 101:
        ShowEmitters(true);
        break;
    case 102:
        EmitAtBone(*boss, Bone("Bip01_Tail3"), -23.0f, kSlamEmitter);
        EmitAtBone(*boss, Bone("Bip01_Tail4"), -23.0f, kSlamEmitter);
        break;
    case 103:
        EmitAtBone(*boss, Bone("Bip01_Head"), -23.0f, kSlamEmitter);
        break;
    case 104:
    case 105:
    case 106:
        // The script's bone number indexes the bone-name table; one beyond it names no bone.
        if (data < GcCharacter::kNumBoneSlots)
            EmitAtBone(*boss, GcCharacter::mBones[data], -25.0f, kStepEmitter);
        break;
    default:
        break;
    }
}

// Only the flame jet lasts until it is switched off; the other types create their effects once in
// EmitterBegin and have nothing to end.
void GcFireBoss::EmitterEnd(MtULong type, MtULong)
{
    if (type == 101)
        ShowEmitters(false);
}

void GcFireBoss::ShowEmitters(bool show)
{
    // The word count is checked first because Data is indexed directly; an emitter with 13 words
    // or fewer is left unchanged.
    if (mpEmitter && kJetOutputWord < mpEmitter->GetDataWords())
        mpEmitter->Data()[kJetOutputWord] = show ? 32 : 0;
}
