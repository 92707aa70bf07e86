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
    // Where the hero's body first meets the water. The hero has no particle effects yet, so
    // the splash shows nothing; a hero that draws them overrides it.
    virtual void AddSplash(const McPoint3d&) {}
    // The hero's death; each call starts it again.
    virtual void RukMustDie();
};
