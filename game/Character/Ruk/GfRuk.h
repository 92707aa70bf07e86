#pragma once
// The player's hero, as far as input reaches it.

#include "Character/GfCharacter.h"

class GcRuk : public GcCharacter {
public:
    // Whether the glyph weather special may start.
    virtual bool GlyphDone() { return false; }
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState) { return false; }

    // A footprint, or a puff of dust, under the bone (a footstep on a surface that leaves one).
    virtual void AddFootprint(McIdentifier) {}
    virtual void AddDust(McIdentifier) {}
    // The hero has landed on the character.
    virtual void JumpOn(GcCharacter*) {}
};
