/*
 * Defines the storage for the game-written drawing switches, so before the game writes any, every
 * flag is off and the caustic list is empty.
 */
#include "render/MfDrawableSwitches.h"

#include "render/MfDrawableTexture.h"

bool McDrawableSwitches::sPauseGame = false;
bool McDrawableSwitches::sHeroTranslating = false;
bool McDrawableSwitches::sUseSpecialLightColor = false;
MtULong McDrawableSwitches::sSpecialLightColor = 0;
float McDrawableSwitches::sNVisValue = 0.5f;
bool McDrawableSwitches::sUseCaustics = false;
MtLong McDrawableSwitches::sCausticFrame = 0;
std::vector<McAutoRefPtr<McDrawableTexture>> McDrawableSwitches::sCausticTextures;
