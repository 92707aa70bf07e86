#pragma once
// The player's hero, as far as input reaches it.

#include "Character/GfCharacter.h"

class GcRuk : public GcCharacter {
public:
    // Whether the glyph weather special may start.
    virtual bool GlyphDone() { return false; }
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState) { return false; }
    // The hero's death; each call starts it again.
    virtual void RukMustDie();
    // The character's drawing, then, with the collision boxes on, the motion probes.
    int Render() override;
};
