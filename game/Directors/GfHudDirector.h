#pragma once
// The HUD director: the overlay's node groups, and whether the intro movie may play.

#include "foundation/MfIdentifier.h"

class GcHudDirector {
public:
    // The HUD's identifier: its node group, its renderer and its view.
    static constexpr McIdentifier kHudDirector{MrFourCC("HdDr")};

    // Tested before the intro movie plays; the command line "-nointro" clears it.
    static bool sCanPlayCinematic;
};
