// The hero's pose step: its decoy's pose, the arm that aims the shot, the character's own pose,
// the hero on its vine, the timed effects of the special attacks, the shot and the joke effects.
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfVine.h"
#include "ProjectilesAndTools/Projectiles/GfRukHit.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "platform/d3d/MfD3DMath.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr MtULong kShotLoopSound = 1104;
// 180 divided by pi: GcVine keeps its angles in radians, while SetOrientation is given degrees.
constexpr float kRadiansToDegrees = 57.29578f;
// About minus a quarter turn, in radians; PoseDecoy applies it to the root before the decoy's own
// orientation.
constexpr float kDecoyRootTurn = -1.5707982f;
constexpr float kShortest = 0.00001f;
constexpr McIdentifier kUvno{MrFourCC("uvno")};
constexpr McIdentifier kYsel{MrFourCC("ysel")};
constexpr McIdentifier kFenu{MrFourCC("fenu")};
const McIdentifier kUpperArmBone = MrHashString(McFixedStringTemplate<31>("Bip01_R_UpperArm"));
const McIdentifier kRightFootBone = MrHashString(McFixedStringTemplate<31>("Bip01_R_Foot"));

void MultiplyBy(McFastMatrix& m, const McFastMatrix& by)
{
    D3DMath_MatrixMultiply(m.mMatrix, m.mMatrix, by.mMatrix);
}

bool IsOneOf(McIdentifier id, std::initializer_list<McIdentifier> ids)
{
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// A vector no longer than kShortest gives straight ahead along z, so the caller never divides by a
// length near zero. (3, 0, 4) has length 5 and becomes (0.6, 0, 0.8).
McVector UnitOrAhead(McVector v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length <= kShortest)
        return McVector(0.0f, 0.0f, 1.0f);
    return McVector(v.mX / length, v.mY / length, v.mZ / length);
}

// The elevation of the point seen from the shoulder; 0 when they coincide.
float Elevation(const McPoint3d& shoulder, const McPoint3d& target)
{
    const McPoint3d d = target - shoulder;
    const double length = std::sqrt(double(d.mX) * d.mX + double(d.mY) * d.mY + double(d.mZ) * d.mZ);
    if (length <= kShortest)
        return 0.0f;
    // Rounding can push the ratio just past 1, where asin would give NaN, hence the clamp. A
    // target 3 up and 4 across is 5 away: 3 / 5 = 0.6, an elevation of about 0.6435 radians.
    return float(std::asin(std::clamp(double(d.mY) / length, -1.0, 1.0)));
}

// Poses the decoy in a fixed order: playback fills the matrices, bone scales and adjustments
// change single bones, the hierarchy concatenates them, the root is placed in the world, the
// children follow it, and last the matrices are put in drawing order. Changing the root after the
// recursion would leave the children behind.
void PoseDecoy(GcRuk& hero, double time, double step)
{
    if (!hero.mIllusionModel)
        return;
    hero.mCurrentTime = time;
    const McAutoRefPtr<McModelHierarchy> hierarchy = hero.mIllusionModel->GetModelHierarchy();
    if (!hierarchy)
        return;
    // A decoy list shorter than its hierarchy, or a map entry beyond it, is left as it is
    // rather than written past.
    const MtULong n = std::min<MtULong>(hierarchy->GetNumBones(), MtULong(hero.mIllusionMatrixList.size()));
    if (n == 0 || n < hierarchy->GetNumBones())
        return;
    // From here n equals the hierarchy's bone count and the list holds at least that many
    // matrices, so an index below n is valid in both.
    McFastMatrix* m = hero.mIllusionMatrixList.data();
    // A zirivuv that is not playing is still called, with a step of 0, instead of being skipped.
    if (hero.mIllusionZirivuv)
        hero.mIllusionZirivuv->PlayBackAnimation(m, n,
                                                 hero.mIllusionZirivuv->IsPlaying() ? float(step) : 0.0f);
    // The two lists run in parallel, a bone's identifier beside its scale; the loop ends with the
    // shorter one, and a bone whose index falls outside the hierarchy is passed over.
    for (std::size_t k = 0; k < hero.mScaledBones.size() && k < hero.mBoneScales.size(); ++k) {
        const MtULong b = hero.GetPreReorderBoneIndex(hero.mScaledBones[k]);
        if (b >= n)
            continue;
        McFastMatrix scale = McFastMatrix::Identity();
        scale._11 = hero.mBoneScales[k].mX;
        scale._22 = hero.mBoneScales[k].mY;
        scale._33 = hero.mBoneScales[k].mZ;
        MultiplyBy(m[b], scale);
    }
    for (const auto& adjustment : hero.mBoneAdjustments)
        if (adjustment.boneIndex < n)
            MultiplyBy(m[adjustment.boneIndex], adjustment.matrix);
    hierarchy->PostConcatinateBoneMatricies(m);
    const MtULong r = hierarchy->mRootBoneIndex;
    if (r >= n)
        return;
    McFastMatrix& root = m[r];
    McFastMatrix turn;
    D3DUtil_SetRotateXMatrix(turn.mMatrix, kDecoyRootTurn);
    MultiplyBy(root, turn);
    root.RotateY(hero.mIllusionOrientation.mY);
    root.RotateX(hero.mIllusionOrientation.mX);
    root.RotateZ(hero.mIllusionOrientation.mZ);
    // The position is added after all the turns, so they do not swing the decoy away from where it
    // was placed.
    root._41 += hero.mIllusionPosition.mX;
    root._42 += hero.mIllusionPosition.mY;
    root._43 += hero.mIllusionPosition.mZ;
    hierarchy->RecurseConcatinateParentsToChildren(m, r);
    // The reordering needs a second buffer. With a map of {1, 0}, writing in place would put bone
    // 0 over bone 1 before bone 1 had been read. A slot that no bone maps to ends as the identity
    // matrix.
    std::vector<McFastMatrix> drawn(n, McFastMatrix::Identity());
    for (MtULong i = 0; i < n && i < hero.mIllusionMatrixMapTable.size(); ++i) {
        const MtLong slot = hero.mIllusionMatrixMapTable[i];
        if (slot >= 0 && MtULong(slot) < n)
            drawn[MtULong(slot)] = m[i];
    }
    std::copy(drawn.begin(), drawn.end(), m);
}

// Tilts the upper arm toward the reticle through a bone adjustment. It has to run before
// GcCharacter::Animate builds the pose, which is why the shoulder it reads is one frame old.
void AimArm(GcRuk& hero, bool aiming)
{
    const MtULong bone = hero.GetPreReorderBoneIndex(kUpperArmBone);
    if (!aiming) {
        // The flag remembers that this function placed an adjustment on the bone, so the removal
        // happens once when aiming ends and not on every idle step.
        if (hero.mAddedBoneAdjustment) {
            hero.mAddedBoneAdjustment = false;
            hero.RemoveBoneMatrixAdjustment(bone);
        }
        return;
    }
    // The shoulder as the last frame posed it; a model without the bone aims nothing.
    McPoint3d shoulder;
    if (!hero.mReticle || !hero.GetBonePosition(kUpperArmBone, &shoulder))
        return;
    McFastMatrix turn;
    // The sign is reversed because a raised target needs a negative turn about z: an elevation of
    // 0.6435 gives a turn of -0.6435, and a target level with the shoulder gives none.
    D3DUtil_SetRotateZMatrix(turn.mMatrix, -Elevation(shoulder, hero.mReticle->GetTargetedPosition()));
    hero.AdjustBoneMatrix(bone, turn);
    hero.mAddedBoneAdjustment = true;
}

// Has to follow GcCharacter::Animate, so that the foot is read from the pose just built. If the
// foot bone is not found the hero keeps its position but still turns with the vine.
void HangFromVine(GcRuk& hero)
{
    if (!hero.mVineHolderMatrix)
        return;
    McPoint3d foot;
    if (hero.GetBonePosition(kRightFootBone, &foot))
        hero.SetPosition(foot.mX, foot.mY + 1.5f, foot.mZ);
    // Both angles are converted before they are added: a vine at 0.5 and an offset of 0.25 radians
    // turn the hero to about 43 degrees. The vine is looked up by identifier on each step, and
    // without it the orientation stays.
    if (GcVine* vine = GcModelDirector::GetVine(hero.mVineID))
        hero.SetOrientation(kRadiansToDegrees * vine->mEulerAngles.mY +
                            kRadiansToDegrees * hero.mOrientOffset);
}

// StandardCloseAttack marks the target when a strike starts; this runs on every step and waits
// until that strike's animation reaches the moment of its effect.
void ApplySpecialEffect(GcRuk& hero)
{
    if (hero.mSpecialTarget == kNoIdentifier || !hero.mMoveInterpreter ||
        !hero.mMoveInterpreter->mCurrentEntry)
        return;
    const McIdentifier anim = hero.mMoveInterpreter->mCurrentEntry.AnimID();
    const auto* player = static_cast<const GcZorvZirivuv*>(hero.mMoveInterpreter->mZirivuv);
    // Without a player the time counts as 0, which is below every threshold here, so no effect
    // comes due.
    const float at = player ? player->GetTime() : 0.0f;
    // Null when the target is gone or is not a character. The branches below test for it, and the
    // last two clear the mark even then.
    auto* creature = dynamic_cast<GcCharacter*>(GcModelDirector::Get(hero.mSpecialTarget));
    if (hero.mCharacterID == kUvno) {
        if (IsOneOf(anim, {MrFourCC("u063"), MrFourCC("u064"), MrFourCC("u091"), MrFourCC("u093")}) &&
            at >= 0.23333333f && creature)
            GrRukHitCreature(*creature, hero.mStrengthActive ? 2.0f : 1.0f);
    } else if (hero.mCharacterID == kYsel) {
        const bool due = (anim == MrFourCC("y053") && at >= 0.56666666f) ||
                         (IsOneOf(anim, {MrFourCC("y054"), MrFourCC("y085")}) && at >= 0.4f);
        if (!due)
            return;
        // The first strike freezes the creature, and a strike on one already frozen shatters it.
        if (creature && creature->mIsFrozen)
            creature->Shatter();
        else if (creature)
            creature->Freeze(2.0f);
        // Clearing the mark limits a strike to one effect. If it stayed, the next step would find
        // the creature it had just frozen and shatter it at once.
        hero.mSpecialTarget = kNoIdentifier;
    } else if (hero.mCharacterID == kFenu) {
        if (!hero.mMoveInterpreter->IsPlayingForceable(kLowStrikeSlot, 1) || at < 0.21666667f)
            return;
        const McVector f = UnitOrAhead(hero.mMoveInterpreter->GetForwardVector());
        // Throws the creature forward and up. With forward at (0.6, 0, 0.8) the velocity is (6,
        // 20, 8): the 2 added to y gives a lift of 20 even when the direction is level.
        if (creature && creature->mMotionSystem)
            creature->mMotionSystem->SetVelocity(10.0f * f.mX, 10.0f * (f.mY + 2.0f), 10.0f * f.mZ);
        hero.mSpecialTarget = kNoIdentifier;
    }
}

} // namespace

// The arm is adjusted before the base class builds the pose, while the vine and the special
// effects come after it because they read what it produced.
void GcRuk::Animate(double time, double step)
{
    UseGroupClock(time, step);
    PoseDecoy(*this, time, step);
    const bool aiming =
        mMoveInterpreter && mMoveInterpreter->mCurrentEntry &&
        (mMoveInterpreter->mCurrentEntry.AnimFlags() & GcMoveListBasicEntry::kAimRightUpperArm);
    AimArm(*this, aiming);
    // The looping shot sound is stopped here on the first step without aiming; the check keeps
    // later steps from stopping it again.
    if (!aiming)
        if (Gc3DSound* loop = GcStaticSoundsPtrArray::GetTableSoundPtr(kShotLoopSound);
            loop && loop->IsPlayingLooping())
            GcStaticSoundsPtrArray::StopTableSound(kShotLoopSound);
    GcCharacter::Animate(time, step);
    HangFromVine(*this);
    ApplySpecialEffect(*this);
    // A step of 0 launches nothing, so a standing clock does not fire shots.
    if (aiming && step > 0.0)
        LaunchElementalPower();
    SpecialProcess(time, step);
}
