/*
 * Gives script-driven bosses their shared helpers, which work on the character passed in and keep
 * no state of their own. A name is checked and turned into an identifier before a boss is built.
 * The others reach through the boss to its AI controller or move interpreter and do nothing, or
 * answer 0, when that part is absent. Events go the other way, from the boss to the script
 * machine.
 */
#include "Character/Bosses/GfScriptedBoss.h"

#include "Area/GfGame.h"
#include "Area/GfTimer.h"
#include "Character/AI/GfAIInfoSLK.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "foundation/MfSharedConstants.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <cstring>

McIdentifier GrScriptedBossKind(const char* name)
{
    if (!name || std::strlen(name) != 4)
        return kNoIdentifier;
    // The space, 0x20, is refused too. A byte above 0x7F fails either way: negative where char is
    // signed, above 0x7E where it is not.
    for (const char* c = name; *c; ++c)
        if (*c < 0x21 || *c > 0x7E || *c == '/' || *c == '\\' || *c == '.')
            return kNoIdentifier;
    return McMLOSIFoundation::StringToIdentifier(_McBaseString(name));
}

void GrRestBossAI(GcCharacter& boss)
{
    GcCharacterAIController* ai = boss.mAIController;
    if (!ai)
        return;
    ai->mDefault = false;
    ai->mAmountToTurn = McPoint3d();
    // The operands are promoted to int, hence the cast back to 16 bits. Flags other than these two
    // keep their value.
    ai->mFlags = MtUInt16(
        ai->mFlags & ~(GcCharacterAIController::kHandlesReactions | GcCharacterAIController::kBecomesHappy));
    ai->mState = GcCharacterAIController::kIdle;
    // A timer that is not in a cycle is left alone.
    if (ai->mTimer && ai->mTimer->mInCycle)
        ai->mTimer->Reset(false);
}

MtUInt16 GrBossHitPoints(const GcCharacter& boss)
{
    const GcCharacterAIController* ai = boss.mAIController;
    return ai && ai->mSLKInfo ? ai->mSLKInfo->HitPoints() : 0;
}

void GrPlayBossAnimation(GcCharacter& boss, McIdentifier animation)
{
    if (!boss.mMoveInterpreter)
        return;
    boss.mMoveInterpreter->mSplitAnimationID = animation;
    boss.mMoveInterpreter->mSplitTime = -1.0;
}

void GrFlashBoss(GcCharacter& boss)
{
    boss.mFlashing = true;
    boss.mFlashTime = 0.0f;
    boss.mFlashMax = 1.2f;
    // The character's own flash is set in any case; the controller joins in only while it has the
    // input.
    if (boss.GetInputState() == kAIInput && boss.mAIController)
        boss.mAIController->Flash(true);
}

void GrBossScriptEvent(MtULong event, McOSIVariant a0, McOSIVariant a1, McOSIVariant a2, McOSIVariant a3,
                       McOSIVariant a4, McOSIVariant a5)
{
    if (GcGame::sVM)
        GcGame::sVM->Call("OnEvent", CreateVariant(event), a0, a1, a2, a3, a4, a5);
}
