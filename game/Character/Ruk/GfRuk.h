#pragma once
// The player's hero, as far as input reaches it.

#include "Character/GfCharacter.h"

class GcRuk : public GcCharacter {
public:
    // Whether the glyph weather special may start.
    virtual bool GlyphDone() { return false; }
    // Offers one event of the attack binding to the hero's special attack; true when taken.
    virtual bool UseSpecialAttack(MeActionState) { return false; }
    // Whether model shadows may be drawn this frame: not while the hero is dead or hangs, nor
    // while its feet or head are under water unless the camera is under water too.
    bool CanCastShadow() const;
};
