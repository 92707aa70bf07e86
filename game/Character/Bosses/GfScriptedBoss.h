#pragma once
// What the bosses that the script creates and steps itself (mud, rock) share: their making from
// a four-character name, their AI put at rest, their life from the AI table, their animations
// played as splits and their reports to the script.

#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "base/MfError.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIVariant.h"

// The kind a boss's four-character name gives, or '????' for a name that is no four printable
// characters or that holds '/', '\\' or '.', which would lead its files out of the kind's folder.
McIdentifier GrScriptedBossKind(const char* name);

// Builds the boss of the name for the controller and hands it to the model director (whose
// answer is not looked at). A bad name or a failed construction (its table or art missing or
// damaged) makes no boss: a line naming the class and the name goes to the release log and the
// answer is null.
template <class B> B* GrCreateScriptedBoss(const char* className, const char* name, McIdentifier controller)
{
    const McIdentifier kind = GrScriptedBossKind(name);
    if (kind == kNoIdentifier) {
        __MrDebugMessageRelease("%s \"%s\": no four-character boss name", className, name ? name : "");
        return nullptr;
    }
    B* boss = nullptr;
    try {
        boss = new B(name, kind, controller);
    } catch (const McCatchMessage& failure) {
        __MrDebugMessageRelease(
            "%s \"%s\": set-up failed (error %ld); its tables or art are missing or damaged", className, name,
            long(failure.mError.mError));
        return nullptr;
    }
    GcModelDirector::AddCharacter(boss);
    return boss;
}

// The AI controller at rest: no default behaviour, no turn, reactions and happiness off, idle,
// its timer reset without a restart. Nothing without an AI controller.
void GrRestBossAI(GcCharacter& boss);
// The hit points of the boss's AI table; 0 without one.
MtUInt16 GrBossHitPoints(const GcCharacter& boss);
// Plays the animation in place of the move list's choice until it ends.
void GrPlayBossAnimation(GcCharacter& boss, McIdentifier animation);
// The damage flash of 1.2 s, the AI controller's too under AI input.
void GrFlashBoss(GcCharacter& boss);
// Calls the script's "OnEvent" with the event number and up to six values; nothing without a
// script machine.
void GrBossScriptEvent(MtULong event, McOSIVariant a0 = {}, McOSIVariant a1 = {}, McOSIVariant a2 = {},
                       McOSIVariant a3 = {}, McOSIVariant a4 = {}, McOSIVariant a5 = {});
