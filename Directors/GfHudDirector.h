#pragma once
// The HUD director: the overlay's node groups, and whether the intro movie may play.

class GcHudDirector {
public:
    // Tested before the intro movie plays; the command line "-nointro" clears it.
    static bool sCanPlayCinematic;
};
