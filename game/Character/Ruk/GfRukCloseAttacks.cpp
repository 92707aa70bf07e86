// The hero's blows and what they reach: the combat hit, the standard close attack, the landing
// on a creature, and the neighbour checks that find a creature or an area object in reach.
#include "Character/Ruk/GfRuk.h"

#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRukReach.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfCombatHitEvent.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "foundation/MfSharedConstants.h"

#include <cmath>

namespace {

constexpr float kCloseAttackFactor = 1.5f;
constexpr float kTallCreatureTop = 2.0f;
constexpr float kObjectReach = 3.0f;
constexpr float kCharacterReach = 2.5f;
constexpr float kAimMargin = 1.5f;
constexpr float kLandingTopLimit = 4.0f;
constexpr McIdentifier kFireBoss{MrFourCC("drag")};
constexpr McIdentifier kDrav{MrFourCC("drav")};

// Toward zero into 16 bits; a force beyond them (a landing from far below, a glyph's
// multiplier) is the strongest blow, not a wrapped one.
MtUInt16 ForceOf(float force)
{
    // Written as a negation so that NaN also gives 0. Zero and negative forces end here too,
    // because converting a negative float to an unsigned type is undefined. A force of 37.5 goes
    // on to become 37.
    if (!(force > 0.0f))
        return 0;
    return force >= 65535.0f ? MtUInt16(65535) : MtUInt16(std::trunc(force));
}

} // namespace

// Sends the blow as an event from kCont1 to the creature's controller instead of changing the
// creature directly. With a damage of 10, the close attack's factor of 1.5 gives a force of 15.
void GcRuk::HitCreature(GcCharacter* creature, float factor)
{
    if (!creature)
        return;
    GcCombatHitEvent hit(kCont1);
    hit.mObjectCollided = creature->mControllerID;
    hit.mObjectCollidedType = kCharacter;
    hit.mCollisionType = kBottomCollision;
    hit.mForce = ForceOf(float(mRukDamage) * factor);
    GcEventManager::HandleEvents(&hit);
}

// Starts a strike at a creature in reach and deals its blow at once. The result is false when no
// creature is in reach or a high strike is already playing, and true when a strike starts or the
// low one is still playing.
bool GcRuk::StandardCloseAttack(bool mark, McIdentifier leftOut)
{
    GcCharacter* creature = CheckNearCharacters(leftOut);
    if (!creature || !mMoveInterpreter || mMoveInterpreter->IsPlayingForceable(kHighStrikeSlot, 1))
        return false;
    // The strike under way has already dealt its blow, so it is reported without a second hit.
    if (mMoveInterpreter->IsPlayingForceable(kLowStrikeSlot, 2))
        return true;
    mMoveInterpreter->ForceAnim(CheckCreatureHeight(creature) ? kHighStrikeSlot : kLowStrikeSlot);
    HitCreature(creature, kCloseAttackFactor);
    // The mark is what ApplySpecialEffect later acts on. An unmarked strike clears an older mark,
    // so a previous target does not receive this strike's effect.
    mSpecialTarget = mark ? creature->mControllerID : kNoIdentifier;
    return true;
}

bool GcRuk::CheckCreatureHeight(GcCharacter* creature) const
{
    return creature && GrTopOf(creature->mCollisionPhysics) >= kTallCreatureTop;
}

GcMoveableObj* GcRuk::CheckNearObjects(McIdentifier objectID) const
{
    auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(objectID));
    if (!object)
        return nullptr;
    // The reach grows with the hero's radius: at a radius of 0.5 an object 3.4 away is found and
    // one exactly 3.5 away is not.
    const float d = MrDistanceBetweenPoints(GrPositionOf(mMoveInterpreter),
                                            GrPositionOf(object->mMoveInterpreter), false);
    return d < kObjectReach + GrRadiusOf(mCollisionPhysics) ? object : nullptr;
}

// Returns the first match in the director's order, which need not be the nearest. The character
// left out is named by its character identifier, not by the controller identifier that blows use.
GcCharacter* GcRuk::CheckNearCharacters(McIdentifier leftOut) const
{
    const McPoint3d at = GrPositionOf(mMoveInterpreter);
    const float radius = GrRadiusOf(mCollisionPhysics);
    for (const McIdentifier id : GcModelDirector::sCharacterIDs) {
        auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        if (!character || character->mCharacterID == leftOut || !(character->mPainfullySlowDeath < 1.0f))
            continue;
        // The fire boss counts as a target whether or not its AI is hostile; other characters must
        // be hostile.
        if (character->mCharacterID != kFireBoss && !GrIsHostileAI(*character))
            continue;
        const McPoint3d position = GrPositionOf(character->mMoveInterpreter);
        const float reach = GrRadiusOf(character->mCollisionPhysics);
        // Both bodies widen the reach: radii of 0.5 and 1 make the limit 0.5 + 1 + 2.5 = 4.
        if (!(MrDistanceBetweenPoints(at, position, false) < reach + radius + kCharacterReach))
            continue;
        if (GrAheadOf(*this, position, reach + kAimMargin))
            return character;
    }
    return nullptr;
}

void GcRuk::JumpOn(GcCharacter* creature)
{
    if (!creature || IsIdling() || GrInputContextOf(*creature) != kAIInput)
        return;
    // A creature driven by nothing cannot tell whether it flies: it is spared.
    if (!creature->mAIController || !creature->mAIController->mSLKInfo ||
        creature->mAIController->mSLKInfo->Flying())
        return;
    const float top = GrTopOf(creature->mCollisionPhysics);
    if (top > kLandingTopLimit)
        return;
    // The lower the creature's top, the harder the blow, at 0.75 for each unit below the limit. A
    // top of 2 gives 1.5, which drav raises to 2.25 and active strength then doubles to 4.5; a top
    // of exactly 4 gives 0.
    float factor = (kLandingTopLimit - top) * 3.0f * 0.25f;
    if (mCharacterID == kDrav)
        factor *= 1.5f;
    if (mStrengthActive)
        factor *= 2.0f;
    HitCreature(creature, factor);
}
