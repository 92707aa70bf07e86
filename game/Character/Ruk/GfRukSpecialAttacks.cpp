// What the attack key does for each hero: Uvno strikes or digs, Vyra, Fenu and Vask use the
// close attack, Dravek rams creatures and kicks boulders, Yselin marks a creature to freeze;
// with nothing to strike, the key fires the elemental shot while there is ammunition, else the
// hero swings at the air.
#include "Character/Ruk/GfRuk.h"

#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfScriptEvents.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRukReach.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"

namespace {

constexpr float kDigMargin = 1.0f;
// About 0.233, in the unit of the animation's GetTime: a swing takes its step out of the object
// only once its animation has come this far.
constexpr float kDigMoment = 7.0f / 30.0f;
constexpr float kDigMorphTime = 1.0f / 3.0f;
// An object goes through three morph steps, and the next counted swing after the third hides it.
constexpr MtInt16 kDigSteps = 3;
constexpr float kRamLift = 2.0f;
constexpr GeScriptEvents kBoulderKicked{52};

constexpr McIdentifier kUvno{MrFourCC("uvno")}, kVyra{MrFourCC("vyra")}, kDrav{MrFourCC("drav")},
    kYsel{MrFourCC("ysel")}, kFenu{MrFourCC("fenu")}, kVask{MrFourCC("vask")};
constexpr McIdentifier kHydra{MrFourCC("hydr")}, kIceBoss{MrFourCC("imon")}, kRockMan{MrFourCC("rkmn")};
constexpr McIdentifier kDigMoveA{MrFourCC("u063")}, kDigMoveB{MrFourCC("u064")};
constexpr McIdentifier kDravStand{MrFourCC("d000")}, kDravStrong{MrFourCC("d002")};
constexpr McIdentifier kStrengthMask{MrFourCC("mk0a")};
constexpr McIdentifier kBoulders[] = {McIdentifier(MrFourCC("mb01")), McIdentifier(MrFourCC("mb08")),
                                      McIdentifier(MrFourCC("mb15"))};

McIdentifier CurrentMove(const GcRuk& hero)
{
    // Without a mover this is kNoIdentifier, which matches none of the named moves.
    return hero.mMoveInterpreter ? hero.mMoveInterpreter->mCurrentEntry.AnimID() : kNoIdentifier;
}

// The target touches the hero's body (with a unit to spare) and lies ahead of it.
bool InContact(const GcRuk& hero, const McPoint3d& target, float radius)
{
    const float d = MrDistanceBetweenPoints(GrPositionOf(hero.mMoveInterpreter), target, false);
    // The limit is strict: with a target radius of 2 and a hero radius of 1.5 the distance must be
    // below 4.5. Nearness alone is not enough, as a target behind the hero fails the second test.
    return d < radius + GrRadiusOf(hero.mCollisionPhysics) + kDigMargin && GrAheadOf(hero, target, radius);
}

// The first area object the hero may dig into now.
GcMoveableObj* DiggableInContact(const GcRuk& hero, McIdentifier& found)
{
    // The strength mask must be the current one and also be switched on; wearing it inactive does
    // not count.
    const bool strong = hero.mCurMask && hero.mCurMask->name == kStrengthMask && hero.mCurMask->active;
    for (const McIdentifier id : GcAreaDirector::sObjIDs) {
        auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
        // The cast gives null both for a missing object and for one that is not moveable, so both
        // are passed over here. Objects that need strength are passed over unless the mask is on.
        if (!object || !object->mDigMe || (object->mUseStrength && !strong))
            continue;
        if (InContact(hero, GrPositionOf(object->mMoveInterpreter), GrRadiusOf(object->mCollisionPhysics))) {
            // The identifier is written only on success, so callers must test the returned pointer
            // before using it.
            found = id;
            return object;
        }
    }
    return nullptr;
}

} // namespace

// Returns true when the key has been dealt with here and false when it is left to the caller, as
// happens with ammunition in hand and nothing to strike. Uvno's branch handles the press, the hold
// and the release, and carries its target between calls in mSpecialTarget. The other heroes strike
// only on the press.
bool GcRuk::UseSpecialAttack(MeActionState state)
{
    GcCharacterMoveInterpreter* mover = mMoveInterpreter;
    if (!mover)
        return false;
    auto playing = [mover](MtULong first, MtULong count) { return mover->IsPlayingForceable(first, count); };
    auto bareHanded = [&]() {
        // With ammunition left this returns before anything changes, so mSpecialTarget keeps its
        // value. Without it the key counts as used even when no swing starts, as on a hold or a
        // release.
        if (GcSaver::sAmmoCount != 0)
            return false;
        // A swing starts only on the press, and not while one of the three strike slots is still
        // playing, so repeated presses do not restart it.
        if (state == kStart && !playing(kHighStrikeSlot, 3)) {
            if (mCharacterID == kDrav)
                mover->ForceAnim(CurrentMove(*this) == kDravStrong ? kLowStrikeSlot : kHighStrikeSlot);
            else if (mCharacterID == kUvno || mCharacterID == kVyra || mCharacterID == kYsel ||
                     mCharacterID == kFenu || mCharacterID == kVask)
                mover->ForceAnim(kHighStrikeSlot);
        }
        mSpecialTarget = kNoIdentifier;
        return true;
    };

    if (mCharacterID == kUvno) {
        if (state == kEnd) {
            mSpecialTarget = kNoIdentifier;
            return bareHanded();
        }
        if (state == kStart) {
            // A creature in reach comes before anything that can be dug.
            if (GcCharacter* creature = CheckNearCharacters(kNoIdentifier)) {
                if (!playing(kHighStrikeSlot, 3))
                    mover->ForceAnim(CheckCreatureHeight(creature) ? kHighStrikeSlot : kLowStrikeSlot);
                mSpecialTarget = creature->mControllerID;
                return true;
            }
            McIdentifier id;
            if (!DiggableInContact(*this, id))
                return bareHanded();
            if (!playing(kHighStrikeSlot, 1))
                mover->ForceAnim(kHighStrikeSlot);
            mSpecialTarget = id;
            return true;
        }
        if (mSpecialTarget == kNoIdentifier)
            return bareHanded();
        // While the marked creature stays in contact, holding the key does nothing more. If it is
        // gone, has moved off or the target was an object, the test fails and the search for
        // something to dig goes on.
        if (auto* marked = dynamic_cast<GcCharacter*>(GcModelDirector::Get(mSpecialTarget));
            marked &&
            InContact(*this, GrPositionOf(marked->mMoveInterpreter), GrRadiusOf(marked->mCollisionPhysics)))
            return true;
        McIdentifier id;
        GcMoveableObj* object = DiggableInContact(*this, id);
        if (!object) {
            // The key still counts as used on this call. With the target cleared, the next call of
            // a hold goes to bareHanded above.
            mSpecialTarget = kNoIdentifier;
            return true;
        }
        const McIdentifier move = CurrentMove(*this);
        // One step per swing, the two dig moves in turn.
        if ((move == kDigMoveA || move == kDigMoveB) && move != mLastSpecialAnimID && mover->mZirivuv &&
            mover->mZirivuv->GetTime() >= kDigMoment) {
            // A fresh object has mMorphID 0. The first step calls MorphObject(1, 2) and stores 1,
            // the second calls it with (2, 3) and the third with (3, 4). At 3 the object is hidden
            // instead. Storing the move in mLastSpecialAnimID stops the same swing from counting
            // again on the next call.
            if (object->mMorphID < kDigSteps) {
                const auto m = MtInt16(object->mMorphID + 1);
                object->MorphObject(MtULong(m), MtULong(m + 1), kDigMorphTime, false);
                mLastSpecialAnimID = move;
                object->mMorphID = m;
            } else {
                GcAreaDirector::Hide(id, kNoIdentifier);
            }
        }
        mSpecialTarget = id;
        return true;
    }

    // For the remaining heroes a hold or a release can only clear the target, and that only
    // without ammunition.
    if (state != kStart)
        return bareHanded();

    // The air swing is tried only when the close attack reports false.
    if (mCharacterID == kVyra)
        return StandardCloseAttack(false, kHydra) || bareHanded();
    if (mCharacterID == kFenu)
        return StandardCloseAttack(true, kNoIdentifier) || bareHanded();
    if (mCharacterID == kVask)
        return StandardCloseAttack(false, kNoIdentifier) || bareHanded();

    if (mCharacterID == kDrav) {
        const McIdentifier move = CurrentMove(*this);
        // Outside his two stands Dravek leaves the key alone, even without ammunition, so no other
        // move is cut short.
        if (move != kDravStand && move != kDravStrong)
            return false;
        const bool strong = move == kDravStrong;
        if (GcCharacter* creature = CheckNearCharacters(kRockMan)) {
            McVector push = GrForwardOf(*this);
            // The lift is added before the scaling, so it grows with the speed: it adds 20 to the
            // upward velocity at speed 10 and 30 at speed 15.
            push.mY += kRamLift;
            const MtULong slot = strong ? kLowStrikeSlot : kHighStrikeSlot;
            if (!playing(slot, 1))
                mover->ForceAnim(slot);
            const float speed = strong ? 15.0f : 10.0f;
            HitCreature(creature, strong ? 2.0f : 1.5f);
            if (creature->mMotionSystem)
                creature->mMotionSystem->SetVelocity(push.mX * speed, push.mY * speed, push.mZ * speed);
            return true;
        }
        for (const McIdentifier boulder : kBoulders) {
            if (!CheckNearObjects(boulder))
                continue;
            // A boulder in reach that he is not in the strong stand to kick ends the search, and
            // he does not swing at the air either.
            if (!strong)
                return false;
            if (!playing(kLowStrikeSlot, 1))
                mover->ForceAnim(kLowStrikeSlot);
            // Scripts learn of the kick through OnEvent, with the event number and the boulder's
            // identifier. Without a virtual machine the kick still plays.
            if (GcGame::sVM)
                GcGame::sVM->Call("OnEvent", CreateVariant(kBoulderKicked),
                                  CreateVariant(boulder.mIdentifier));
            return true;
        }
        return bareHanded();
    }

    if (mCharacterID == kYsel) {
        GcCharacter* creature = CheckNearCharacters(kIceBoss);
        if (!creature)
            return bareHanded();
        // Being frozen decides before height does, so a frozen creature gets the frozen strike
        // however tall it is.
        if (!playing(kHighStrikeSlot, 3))
            mover->ForceAnim(creature->mIsFrozen             ? kFrozenStrikeSlot
                             : CheckCreatureHeight(creature) ? kHighStrikeSlot
                                                             : kLowStrikeSlot);
        // A creature that is not hostile still draws the swing, but it is not kept as a target.
        mSpecialTarget = GrIsHostileAI(*creature) ? creature->mControllerID : kNoIdentifier;
        return true;
    }
    return bareHanded();
}
