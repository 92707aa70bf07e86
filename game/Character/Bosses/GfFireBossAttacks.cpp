// The fire boss's fight: the delay, the attack cycle of spit, move and rise, the reaction to a
// pillar, the knock-out, the flame jet, the taunt and the tail sweep. Each handler does its
// entry work on the frame after a transition and measures its times in mMoveTimer from there.
#include "Character/Bosses/GfBossArena.h"
#include "Character/Bosses/GfFireBoss.h"
#include "Character/Bosses/GfFirePlatforms.h"

#include "Area/GfGame.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfScriptEvents.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Projectiles/GfBossProjectile.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>

namespace {

constexpr MtULong kFireballSound = 440;
constexpr MtULong kFallSound = 441;
constexpr MtULong kTauntSound = 442;
constexpr MtULong kReactSound = 443;
constexpr MtULong kJetSound = 445;
constexpr MtULong kMissSound = 446;
constexpr MtULong kFallEmitter = 40;
constexpr float kJetLength = 80.0f;

// The two move amounts of the attack cycle by remaining life 1 to 6.
struct MoveAmounts {
    MtInt8 first;
    MtInt8 second;
};
// Indexed by life minus 1. At full life the pair is {1, 1}, so from position 5 the first move goes
// to 6 and the second wraps to 1.
constexpr MoveAmounts kAmountsByLife[] = {{3, 5}, {3, 4}, {2, 5}, {3, 1}, {3, 2}, {1, 1}};

// Starts from the fallback, so the caller gets that position unless the bone lookup writes
// another.
McPoint3d BonePosition(const GcCharacter& character, const char* bone, const McPoint3d& otherwise)
{
    McPoint3d at = otherwise;
    character.GetBonePosition(McIdentifier(MrHashString(_McBaseString(bone))), &at);
    return at;
}

// Lets one platform piece drop, with an effect where it stands at that moment. When it rolls, the
// same angle goes into the first and third components, so 7 and -7 tilt two pieces in opposite
// ways.
void Fall(McIdentifier id, bool roll, float rollAngle)
{
    GcMoveableObj* piece = GrBossArenaObject(id);
    if (!piece)
        return;
    piece->SetupMoveable(1.0f, 0.8f, true, roll, false, 30.0f);
    if (roll)
        piece->SetRollAngle(rollAngle, 0.0f, rollAngle);
    const McPoint3d at = piece->mMoveInterpreter->mPosition;
    GcAreaDirector::CreateEmitter(kFallEmitter, at.mX, at.mY, at.mZ);
}

bool JetSoundPlaying()
{
    // A table without the entry counts as silent.
    Gc3DSound* sound = GcStaticSoundsPtrArray::GetTableSoundPtr(kJetSound);
    return sound && sound->IsPlaying();
}

} // namespace

// The first frame requests the animation and zeroes the timer; from 3.0 on, the step to the next
// value enters FE_Attack at stage 0.
void GcFireBoss::DelayState()
{
    FaceRuk(false);
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr06")));
        GcStaticSoundsPtrArray::PlayTableSound(kTauntSound, false, false);
        mMoveTimer = 0.0;
        mInitState = false;
        if (GcGame::sCamera)
            GcGame::sCamera->mFollowDistance = 15.0f;
    } else if (mMoveTimer >= 3.0) {
        mInitState = true;
        mStage = 0;
        mState = GeFireState(mState + 1);
    }
}

void GcFireBoss::AttackState(double step)
{
    // The check keeps the table index within its six entries; with a life of 0 no attack stage
    // runs.
    if (mLife < 1 || mLife > 6)
        return;
    const MoveAmounts amounts = kAmountsByLife[mLife - 1];
    BasicAttackState(step, amounts.first, amounts.second);
}

// One cycle is spit, move, rise, spit, move, rise, the two moves differing only in their amount.
// Each stage advances mStage itself, and stage 6 spends one frame going back to 0 with mInitState
// still set, so the next spit does its entry work.
void GcFireBoss::BasicAttackState(double step, MtInt8 amount1, MtInt8 amount2)
{
    switch (mStage) {
    case 0:
    case 3:
        SpitStage();
        break;
    case 1:
        MoveStage(step, amount1);
        break;
    case 2:
    case 5:
        RiseStage();
        break;
    case 4:
        MoveStage(step, amount2);
        break;
    case 6:
        mStage = 0;
        break;
    default:
        break;
    }
}

void GcFireBoss::SpitStage()
{
    FaceRuk(false);
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr07")));
        mMoveTimer = 0.0;
        mInitState = false;
        mCheckAnimTime = true;
        // Opens the time in which running into a pillar counts. It stays open into the following
        // move, which closes it from 1.0 on.
        mCanHitMe = true;
    } else if (mCheckAnimTime && mMoveTimer >= 0.83) {
        // Without the head bone no fireball leaves, but the spit keeps its time.
        static const McIdentifier head(MrHashString(_McBaseString("Bip01_Head")));
        McPoint3d from;
        if (GetBonePosition(head, &from) && mProjectile[mProjIdx]) {
            mProjectile[mProjIdx]->LaunchFrom(from.mX, from.mY, from.mZ);
            GcStaticSoundsPtrArray::PlayTableSound(kFireballSound, false, false);
        }
        // The slot advances whether or not a fireball left, and wraps from 8 to 0. mCheckAnimTime
        // then goes false so that one spit launches at most once.
        mProjIdx = MtUInt8((mProjIdx + 1) % mProjMax);
        mCheckAnimTime = false;
    } else if (mMoveTimer >= 2.0) {
        mInitState = true;
        ++mStage;
    }
}

// The move runs in phases by mMoveTimer: it turns toward the next perch for the first second,
// holds still while no longer open to a pillar hit, fixes the glide's direction at 2.0, then
// glides until MoveTo reports arrival. The 2.0 test must come before the 1.0 test, which would
// otherwise take every later frame and the glide would never start.
void GcFireBoss::MoveStage(double step, MtInt8 amount)
{
    if (mInitState) {
        // Saved before the destination replaces it, because a pillar collision during the wait
        // puts the boss back to this position.
        mLastSpikePos = mCurSpikePos;
        mCurSpikePos = GetSpikeNum(amount);
        mMoveTimer = 0.0;
        mInitState = false;
        mCheckAnimTime = true;
    } else if (mCheckAnimTime && mMoveTimer >= 2.0) {
        MoveTo(step, mCurSpikePos, true);
        mCheckAnimTime = false;
    } else if (mCheckAnimTime && mMoveTimer >= 1.0) {
        mCanHitMe = false;
    } else if (!mCheckAnimTime) {
        if (MoveTo(step, mCurSpikePos, false)) {
            mInitState = true;
            ++mStage;
            // The glide leaves the boss facing its path, so it turns to the hero at once instead
            // of waiting for the timed turn.
            FaceRuk(true);
        }
    } else {
        FaceNext(false);
    }
}

void GcFireBoss::RiseStage()
{
    FaceRuk(false);
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr04")));
        mMoveTimer = 0.0;
        mInitState = false;
    } else if (mMoveTimer >= 2.0) {
        mInitState = true;
        ++mStage;
    }
}

void GcFireBoss::ReactState()
{
    if (mInitState) {
        // Decided once on entry, so that the animation, the effect at 2.7 and the state that
        // follows all agree even if the platform changes meanwhile.
        mHittingPlatform = CanHitPlatform();
        RequestAnimation(McIdentifier(MrFourCC(mHittingPlatform ? "dr16" : "dr19")));
        GcStaticSoundsPtrArray::PlayTableSound(kReactSound, false, false);
        mMoveTimer = 0.0;
        mInitState = false;
        mCheckAnimTime = true;
    } else if (mCheckAnimTime && mMoveTimer >= 2.7) {
        mCheckAnimTime = false;
        if (mHittingPlatform) {
            GcStaticSoundsPtrArray::PlayTableSound(kFallSound, false, false);
            Fall(GrFirePlatformPiece(mCurSpikePos, 1), false, 0.0f);
        } else {
            GcStaticSoundsPtrArray::PlayTableSound(kMissSound, false, false);
        }
    } else if (mMoveTimer >= 3.0) {
        mInitState = true;
        // A slammed platform leads to FE_Knockout. A miss goes back to the attack at stage 1, so
        // the boss moves on to another perch without spitting first.
        if (mHittingPlatform) {
            mStage = 0;
            mState = GeFireState(mState + 1);
        } else {
            mStage = 1;
            mState = FE_Attack;
        }
    }
    FaceCenter(false);
}

// Hit raises mHitCount during these 5.5 s; at one strike per 1.2 s flash, five fit at most, at
// about 0, 1.2, 2.4, 3.6 and 4.8. The count is not cleared on leaving, because MowState judges it
// again.
void GcFireBoss::KnockoutState()
{
    if (mInitState) {
        mHitCount = 0;
        mMoveTimer = 0.0;
        mInitState = false;
        mCanDoDamage = false;
    } else if (mMoveTimer >= 5.5) {
        mInitState = true;
        mStage = 0;
        mState = GeFireState(mState + 1);
        mCanDoDamage = true;
        // The last life is taken here, so the boss dies without sweeping its jet. With more lives
        // left, three strikes cost one at the end of MowState.
        if (mHitCount >= 3 && mLife == 1) {
            mHealthMeter.DecMeter();
            --mLife;
            mState = FE_Dead;
        }
    }
}

void GcFireBoss::MowState()
{
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr18")), 0.01);
        mMoveTimer = 0.0;
        mInitState = false;
    } else if (mMoveTimer >= 5.0) {
        mInitState = true;
        mStage = 0;
        // Three strikes in the knock-out cost one life and lead to the tail sweep; fewer lead to
        // the taunt. Life and meter must drop together, as the meter keeps its own count.
        if (mHitCount >= 3) {
            --mLife;
            mHealthMeter.DecMeter();
            mState = FE_Tail;
        } else {
            mState = FE_Taunt;
        }
    }
    // Runs on every frame of the state, including the one that leaves it, so that the jet's end is
    // handled too.
    FlameJet();
}

void GcFireBoss::FlameJet()
{
    // The jet burns from 1.67 to 4.17. Outside that window mSpewing is false, which tells the next
    // jet that the stored points belong to no previous frame. The sound is stopped only past the
    // end.
    if (mMoveTimer < 1.67 || mMoveTimer > 4.17) {
        if (mMoveTimer > 4.17 && JetSoundPlaying())
            GcStaticSoundsPtrArray::StopTableSound(kJetSound);
        mSpewing = false;
        return;
    }
    if (!JetSoundPlaying())
        GcStaticSoundsPtrArray::PlayTableSound(kJetSound, false, false);
    GcRuk* hero = GcGame::sRuk;
    // These are references into mSpewPoint, so what is written below is still there next frame as
    // last frame's jet.
    McPoint3d& start = mSpewPoint[0];
    McPoint3d& end = mSpewPoint[1];
    McPoint3d at;
    // Last frame's jet first: a hero who ran through it between two frames is still burnt.
    bool hit = mSpewing && hero && !hero->IsReacting() && hero->CastRay(start, end, at);
    mSpewing = true;
    const McPoint3d here = mMoveInterpreter ? mMoveInterpreter->mPosition : McPoint3d();
    start = BonePosition(*this, "Bip01_Head", here);
    end = BonePosition(*this, "Bip01_Neck4", here);
    McVector forward(start.mX - end.mX, start.mY - end.mY, start.mZ - end.mZ);
    const float length =
        std::sqrt(forward.mX * forward.mX + forward.mY * forward.mY + forward.mZ * forward.mZ);
    // When both bones fall back to the boss's position the length is 0; the fixed direction avoids
    // the division and sends the jet along z.
    forward = length > 0.00001f ? McVector(forward.mX / length, forward.mY / length, forward.mZ / length)
                                : McVector(0.0f, 0.0f, 1.0f);
    // The jet is kept level at the head's height. The direction is not normalised again, so a
    // tilted head shortens it: (0.6, -0.8, 0) reaches 48 units instead of 80.
    end = McPoint3d(start.mX + forward.mX * kJetLength, start.mY, start.mZ + forward.mZ * kJetLength);
    // The highest word written is 5, so the emitter must have at least six.
    if (mpEmitter && mpEmitter->GetDataWords() >= 6) {
        mpEmitter->SetPosition(start);
        mpEmitter->SetDataFloat(3, end.mX);
        mpEmitter->SetDataFloat(4, end.mY);
        mpEmitter->SetDataFloat(5, end.mZ);
    }
    if (!hit)
        hit = hero && !hero->IsReacting() && hero->CastRay(start, end, at);
    // Both tests skip a hero who is already reacting, so one burn is not repeated on each frame of
    // the jet.
    if (hit) {
        hero->React(0, 1, kFireBossID, 1.2f);
        TellHeroHit(2);
    }
}

// Here mStage counts the taunt's own steps, not the attack's. Leaving with it at 1 makes the next
// attack begin with a move.
void GcFireBoss::TauntState()
{
    FaceRuk(false);
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr06")));
        GcStaticSoundsPtrArray::PlayTableSound(kTauntSound, false, false);
        mMoveTimer = 0.0;
        mInitState = false;
        mStage = 0;
        mCanHitMe = true;
    } else if (mStage == 0 && mMoveTimer >= 3.0) {
        RequestAnimation(McIdentifier(MrFourCC("dr05")));
        mStage = 1;
    } else if (mStage == 1 && mMoveTimer >= 2.0) {
        mInitState = true;
        mStage = 1;
        mState = FE_Attack;
        mCanHitMe = false;
    }
}

void GcFireBoss::TailState()
{
    FaceCenter(false);
    if (mInitState) {
        RequestAnimation(McIdentifier(MrFourCC("dr10")));
        mMoveTimer = 0.0;
        mInitState = false;
        mCheckAnimTime = true;
    } else if (mCheckAnimTime && mMoveTimer >= 1.0) {
        GcStaticSoundsPtrArray::PlayTableSound(kFallSound, false, false);
        mCheckAnimTime = false;
        // Pieces 3 and 4 tilt apart as they fall. Piece 3 is the one CanHitPlatform checks, so
        // once it has dropped below -32, a pillar hit at this perch no longer ends in a knock-out.
        Fall(GrFirePlatformPiece(mCurSpikePos, 3), true, 7.0f);
        Fall(GrFirePlatformPiece(mCurSpikePos, 4), true, -7.0f);
    } else if (mMoveTimer >= 1.73) {
        mInitState = true;
        // The attack resumes at its move stage, which takes the boss away from the perch it has
        // just broken.
        mStage = 1;
        if (mLife != 0)
            mState = FE_Attack;
    }
}
