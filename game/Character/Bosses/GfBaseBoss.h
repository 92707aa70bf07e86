#pragma once
// What the bosses share, as far as the model director builds and registers them: a character
// whose kind and own identifier are both the boss's identifier, under no controller input.
// The bosses' fights build on it.

#include "Character/GfCharacter.h"
#include "script/osi/MfOSIClassName.h"

class GcBaseBoss : public GcCharacter {
public:
    // The character's construction errors pass to the caller.
    GcBaseBoss(const char* name, McIdentifier bossID);
};

OSI_SCRIPT_CLASS(GcBaseBoss);
