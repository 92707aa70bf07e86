#pragma once
// Diagnostics for scripts, as script class "Debug": "Print" writes a line to the release log
// while the game's debug switch is on, "Assert" reports a false condition; both hand their
// text to the machine's message routine. Script text is never used as a format.

#include "script/osi/MfOSISystem.h"

class McMLOSIDebug {
public:
    // "Print"(text): appends a line feed to the text in place.
    static McOSIVariant Print(McOSIVirtualMachine* machine, MtOSIWord text, MtOSIWord, MtOSIWord, MtOSIWord,
                              MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord);
    // "Assert"(condition, text): the script goes on whatever the condition.
    static McOSIVariant Assert(McOSIVirtualMachine* machine, MtOSIWord condition, MtOSIWord text, MtOSIWord,
                               MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord);

    // The game's debug switch, asked on every "Print"; off until the game sets it.
    static void SetDebugSwitch(bool (*debugSwitch)());
};

// Registers "Debug"."Print" and "Debug"."Assert" when started; stopping withdraws nothing.
void InitMLOSIDebug(bool stop);
