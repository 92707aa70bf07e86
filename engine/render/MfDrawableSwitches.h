#pragma once
// The game's state that materials and models read while they draw: the pause, the hero's
// translation power, the light director's night-vision and underwater lighting, and the
// caustic frames. The game writes these when its own state changes; the engine never reaches
// up to the game for them.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"

#include <vector>

class McDrawableTexture;

class McDrawableSwitches {
public:
    McDrawableSwitches() = delete;

    // The game is paused: scrolling textures stand still.
    static bool sPauseGame;
    // The hero exists and its translation power runs: translation textures animate.
    static bool sHeroTranslating;
    // Night-vision lighting: materials blend their emissive colour towards green.
    static bool sUseSpecialLightColor;
    static MtULong sSpecialLightColor;
    // The green level of the night-vision blend; 0.5 at start.
    static float sNVisValue;
    // Underwater lighting: a second texture stage shows the caustic frame.
    static bool sUseCaustics;
    static MtLong sCausticFrame;
    static std::vector<McAutoRefPtr<McDrawableTexture>> sCausticTextures;
};
