#pragma once
// The player's hero, as far as input reaches it.

#include "Character/GfCharacter.h"

class GcRuk : public GcCharacter {
public:
    // Whether the glyph weather special may start.
    virtual bool GlyphDone() { return false; }
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState) { return false; }

    // The damage of one of the hero's hits.
    MtUInt16 mRukDamage = 5;
};
