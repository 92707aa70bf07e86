// The script class "GcRuk": 109 methods, the hero argument 0 of each. The character's methods
// that scripts call on the hero are the character's own natives registered again under the
// hero's class; the rest are the hero's powers, tools, effects and members.
#include "Character/Ruk/GfRukScript.h"

#include "Character/GfCharacterScript.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Character/Ruk/GfShield.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "ProjectilesAndTools/Powers/GfGlyph.h"
#include "ProjectilesAndTools/Powers/GfTelekineticPower.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"

namespace {

using R = GcRuk;

// Own rows of the hero that differ from the character's: the holder's bone is always the
// default, and a reaction has no attacker and flashes for 1.2 seconds.
void SetHolder(R* hero, McIdentifier holder, McIdentifier second)
{
    hero->SetHolder(holder, second, McIdentifier(0));
}
void React(R* hero, MtUInt16 reaction, MtUInt16 amount)
{
    hero->React(reaction, amount, McIdentifier(0), 1.2f);
}
void SetTextureState(R* hero, bool on)
{
    hero->SetTextureState(on);
}

// Powers.
void ActivateIllusion(R* hero)
{
    hero->ActivateIllusion();
}
void DeactivateIllusion(R* hero)
{
    hero->DeactivateIllusion();
}
void ActivateShield(R* hero, bool particles)
{
    // The shield keeps the address of the position it is given and reads it again in
    // ProcessShield. So the mover's own member is passed here; a local copy would leave the shield
    // with a dangling pointer. Without a mover there is no position to give, and the call does
    // nothing.
    if (hero->mShield && hero->mMoveInterpreter)
        hero->mShield->ActivateShield(hero->mMoveInterpreter->mPosition, particles);
}
void DeActivateShield(R* hero)
{
    if (hero->mShield)
        hero->mShield->DeActivateShield();
}
bool IsShieldActive(R*)
{
    // The flag belongs to the class, so the hero argument goes unused and a hero without a shield
    // object still gets an answer.
    return GcShield::IsShieldActive();
}
void ActivateConcealment(R* hero)
{
    hero->ActivateConcealment();
}
void DeactivateConcealment(R* hero)
{
    hero->DeactivateConcealment();
}
// One body gives two natives, one for each value of On, which the table registers as
// ActivateStrength and DeactivateStrength. Only the flag changes here; the dig test in
// GfRukSpecialAttacks.cpp asks for the strength mask instead and does not read it.
template <bool On> void SetStrength(R* hero)
{
    hero->mStrengthActive = On;
}
void ActivateTelekinesis(R* hero)
{
    hero->ActivateTelekinesis();
}
void DeactivateTelekinesis(R* hero)
{
    hero->DeactivateTelekinesis();
}
// A telekinetic move before the first activation, which makes the power, is a script error.
GcTelekineticPower& Telekinesis(R* hero)
{
    // The dereference below counts on MrOSIError not coming back to this function.
    if (!hero->mTelekinesis)
        MrOSIError("The hero has no telekinesis");
    return *hero->mTelekinesis;
}
void TelekineticGrab(R* hero)
{
    // All four telekinetic moves reach the power through Telekinesis(), so the check for a missing
    // power stands in one place. A new move should do the same rather than use mTelekinesis
    // directly.
    Telekinesis(hero).PickupObject();
}
void TelekineticDrop(R* hero)
{
    Telekinesis(hero).ReleaseObject();
}
void TelekineticPush(R* hero, float amount)
{
    Telekinesis(hero).PushObject(amount);
}
void TelekineticPull(R* hero, float amount)
{
    Telekinesis(hero).PullObject(amount);
}
MtULong SetupElementalPower(R* hero, float speed, float size, float life, float radius, MtUInt16 frames)
{
    return hero->SetupElementalPower(speed, size, life, radius, frames);
}
MtULong AimElementalPower(R* hero)
{
    return hero->AimElementalPower();
}
void StartGlyph(R* hero)
{
    hero->StartGlyph();
}
void FindGlyph(R* hero)
{
    // Only marks the glyph as found; without a glyph the call is ignored and no script error is
    // raised.
    if (hero->mGlyph3)
        hero->mGlyph3->mFound = true;
}
bool GlyphDone(R* hero)
{
    return hero->GlyphDone();
}

// The drag tool.
MtULong SetupDraggerTip(R* hero, const _McBaseString& directory, const _McBaseString& file, McIdentifier id,
                        McIdentifier dragged, float size, MtInt16 frames, MtInt16 rate)
{
    // Setup receives bare character pointers into the two script strings, which stay good only
    // while those strings live.
    return hero->mDragger->Setup(directory.c_str(), file.c_str(), id, dragged, size, frames, rate);
}
MtULong SetupDraggerSpeeds(R* hero, float fire, float drag)
{
    // The single bar makes both setters run and merges their results, so a nonzero result from
    // either one reaches the script. A double bar would skip the drag speed whenever the first
    // setter returned nonzero. The language does not fix which of the two runs first, so neither
    // may depend on the other.
    return hero->mDragger->SetFireSpeed(fire) | hero->mDragger->SetDragSpeed(drag);
}
MtULong SetupDraggerMaxRange(R* hero, float range)
{
    return hero->mDragger->SetMaxRange(range);
}
MtULong SetMyDraggerReactionAnimationID(R* hero, McIdentifier id)
{
    return hero->mDragger->SetReactionAnimationID(id);
}
MtULong SetDraggerReaction(R* hero, MtULong reaction)
{
    return hero->mDragger->SetReaction(GtDragItemReactions(reaction));
}
MtULong RestrictDraggerCameraMode(R* hero, MtULong mode)
{
    // The mode is kept on the hero and not handed to the dragger, so this works before a dragger
    // exists. The result is 0 for each mode.
    hero->mDraggerRestrictCameraMode = mode;
    return 0;
}
MtULong ShootDragger(R* hero)
{
    return hero->ShootDragger();
}
bool IsDraggerActive(R* hero)
{
    // A hero without a dragger counts as one whose dragger is inactive.
    return hero->mDragger && hero->mDragger->IsActive();
}
MtULong DeactivateDragger(R* hero)
{
    // DeActivate is called only on a dragger that is out, so scripts may call this at any time,
    // also twice in a row. The result is 0 either way.
    if (hero->mDragger && hero->mDragger->IsActive())
        hero->mDragger->DeActivate();
    return 0;
}

// Life, effects and members.
void LiftObject(R* hero, McIdentifier object)
{
    hero->LiftObject(object);
}
void RukMustDie(R* hero)
{
    hero->RukMustDie();
}
void RukIsAlive(R* hero)
{
    hero->RukIsAlive();
}
void SetCodeLife(R* hero, MtULong life)
{
    // Writes the number as it comes, with no limit applied and no death or revival started from
    // here.
    hero->mLife = life;
}
void EmitterBegin(R* hero, MtULong effect, MtULong value)
{
    hero->EmitterBegin(effect, value);
}
void EmitterEnd(R* hero, MtULong effect, MtULong value)
{
    hero->EmitterEnd(effect, value);
}
void SetTranslating(R* hero, bool on)
{
    hero->mTranslating = on;
}

// A hero row or a character row, with the hero's own argument counts.
struct McRukMethod {
    const char* name;
    // Points to Character or to one instance of Own. Both have this signature, so the registration
    // loop can treat the two kinds of row alike.
    void (*add)(const char* name, int minArgs);
    // The fewest arguments a call may have, with the hero counted: SetPosition has 4, the hero and
    // three more. It can be lower than the native's parameter count. SetupDraggerTip takes eight
    // parameters but asks for 5, so size, frames and rate may be left out; React asks for 2 of its
    // 3.
    int minArgs;
};

// The native is a template argument, so each one gets its own plain function and its parameter
// types stay known to MrOSIRegisterMethod. That lets natives of quite different signatures sit in
// one table.
template <auto Native> void Own(const char* name, int minArgs)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcRuk", name, minArgs);
}
// Only the name and the count are passed on, so the name alone selects the character's native. A
// row of this kind must be spelled just as the character's method is.
void Character(const char* name, int minArgs)
{
    GrRegisterCharacterMethodForHero(name, minArgs);
}

// To give scripts another method, add a row here; the loop below picks it up. Use Character where
// the character's native serves the hero unchanged, and Own with a function from above where the
// hero needs its own arguments or members.
const McRukMethod kMethods[] = {
    {"GetBoneIndex", Character, 2},
    {"GetBoneX", Character, 2},
    {"GetBoneY", Character, 2},
    {"GetBoneZ", Character, 2},
    {"SetHolder", Own<&SetHolder>, 3},
    {"AddMask", Character, 3},
    {"SwitchMask", Character, 2},
    {"SetMaskActive", Character, 2},
    {"SwitchSecondMask", Character, 2},
    {"ActivateIllusion", Own<&ActivateIllusion>, 1},
    {"DeactivateIllusion", Own<&DeactivateIllusion>, 1},
    {"ActivateShield", Own<&ActivateShield>, 2},
    {"DeActivateShield", Own<&DeActivateShield>, 1},
    {"ActivateConcealment", Own<&ActivateConcealment>, 1},
    {"DeactivateConcealment", Own<&DeactivateConcealment>, 1},
    {"ActivateTelekinesis", Own<&ActivateTelekinesis>, 1},
    {"DeactivateTelekinesis", Own<&DeactivateTelekinesis>, 1},
    {"ActivateStrength", Own<&SetStrength<true>>, 1},
    {"DeactivateStrength", Own<&SetStrength<false>>, 1},
    {"SetTextureState", Own<&SetTextureState>, 2},
    {"IsShieldActive", Own<&IsShieldActive>, 1},
    {"SetPosition", Character, 4},
    {"GetPositionX", Character, 1},
    {"GetPositionY", Character, 1},
    {"GetPositionZ", Character, 1},
    {"SetOrientation", Character, 2},
    {"ComponentSetOrientation", Character, 4},
    {"GetOrientation", Character, 1},
    {"GetZirivuv", Character, 1},
    {"SwitchAnimation", Character, 2},
    {"SetSplitAnimation", Character, 3},
    {"DisableCharacterAnimation", Character, 2},
    {"EnableCharacterAnimation", Character, 2},
    {"GetCurrentAnimationID", Character, 1},
    {"SetInputState", Character, 2},
    {"GetFlags", Character, 1},
    {"SetAlwaysMorph", Character, 2},
    {"HasZirivuv", Character, 1},
    {"EnableCollisions", Character, 2},
    {"DisableCollisions", Character, 2},
    {"SetEyeColor", Character, 3},
    {"SetTweakable", Character, 1},
    {"InitTargetMorph", Character, 2},
    {"MorphCharacter", Character, 4},
    {"MorphCharacterMid", Character, 5},
    {"AddIgnoreCollisionsWith", Character, 2},
    {"RemoveIgnoreCollisionsWith", Character, 2},
    {"SetAnimHeight", Character, 3},
    {"SetAnimVertVel", Character, 3},
    {"SetAnimHorizVel", Character, 3},
    {"EnableAllRayCollisions", Character, 1},
    {"DisableAllRayCollisions", Character, 1},
    {"EnableWallCollisions", Character, 1},
    {"DisableWallCollisions", Character, 1},
    {"EnableGroundCollisions", Character, 1},
    {"DisableGroundCollisions", Character, 1},
    {"ActivateAttackCollisions", Character, 1},
    {"DeactivateAttackCollisions", Character, 1},
    {"GetClimbMaterial", Character, 1},
    {"Idle", Character, 1},
    {"JumpDown", Character, 1},
    {"Fall", Character, 1},
    {"React", Own<&React>, 2},
    {"Land", Character, 1},
    {"Push", Character, 1},
    {"Run", Character, 1},
    {"Walk", Character, 1},
    {"Ride", Character, 1},
    {"SetTargeteerConeAngle", Character, 2},
    {"SetTargeteerSelectionMode", Character, 2},
    {"SetTargeteerMaxRange", Character, 2},
    {"SetTargeteerAutoTarget", Character, 2},
    {"SetTargeteerTarget", Character, 2},
    {"GetTargeteerVectorXToTarget", Character, 1},
    {"GetTargeteerVectorYToTarget", Character, 1},
    {"GetTargeteerVectorZToTarget", Character, 1},
    {"GetTargeteerTargetPositionX", Character, 1},
    {"GetTargeteerTargetPositionY", Character, 1},
    {"GetTargeteerTargetPositionZ", Character, 1},
    {"GetTargeteerTargetObjectID", Character, 1},
    {"SetupDraggerTip", Own<&SetupDraggerTip>, 5},
    {"SetupDraggerSpeeds", Own<&SetupDraggerSpeeds>, 3},
    {"SetupDraggerMaxRange", Own<&SetupDraggerMaxRange>, 2},
    {"SetMyDraggerReactionAnimationID", Own<&SetMyDraggerReactionAnimationID>, 2},
    {"SetDraggerReaction", Own<&SetDraggerReaction>, 2},
    {"RestrictDraggerCameraMode", Own<&RestrictDraggerCameraMode>, 2},
    {"ShootDragger", Own<&ShootDragger>, 1},
    {"IsDraggerActive", Own<&IsDraggerActive>, 1},
    {"DeactivateDragger", Own<&DeactivateDragger>, 1},
    {"SetupElementalPower", Own<&SetupElementalPower>, 4},
    {"AimElementalPower", Own<&AimElementalPower>, 1},
    {"TelekineticGrab", Own<&TelekineticGrab>, 1},
    {"TelekineticDrop", Own<&TelekineticDrop>, 1},
    {"TelekineticPush", Own<&TelekineticPush>, 2},
    {"TelekineticPull", Own<&TelekineticPull>, 2},
    {"InitMotionSystem", Character, 1},
    {"SetupMoveable", Character, 5},
    {"SetBounce", Character, 2},
    {"SetVelocity", Character, 4},
    {"LiftObject", Own<&LiftObject>, 2},
    {"RukMustDie", Own<&RukMustDie>, 1},
    {"RukIsAlive", Own<&RukIsAlive>, 1},
    {"StartGlyph", Own<&StartGlyph>, 1},
    {"FindGlyph", Own<&FindGlyph>, 1},
    {"SetCodeLife", Own<&SetCodeLife>, 2},
    {"GlyphDone", Own<&GlyphDone>, 1},
    {"EmitterBegin", Own<&EmitterBegin>, 3},
    {"EmitterEnd", Own<&EmitterEnd>, 3},
    {"SetTranslating", Own<&SetTranslating>, 2},
};

// The lambda runs while the program's static objects are being set up, before any call from main.
// GetGlobalOSISystem therefore has to work that early, whatever the order of the source files. The
// table stands above this line in the same file, so it is ready when the loop reads it.
const bool theRukScriptClass = [] {
    for (const McRukMethod& method : kMethods)
        method.add(method.name, method.minArgs);
    // The value itself means nothing; it gives the constant something to be initialised with,
    // which is what makes the loop run.
    return true;
}();

} // namespace

// A linker takes an object file out of a static library only when something refers to a symbol in
// it. Calling this empty function creates that reference, and the registrations above come along.
// Calling it does not register anything a second time.
void GrLinkRukScript()
{
    (void)theRukScriptClass;
}
