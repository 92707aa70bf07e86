/*
 * Renders the hero as a character, adding its motion system's drawing while collision boxes are
 * switched on.
 */
#include "Area/GfDebugOptions.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/Ruk/GfRuk.h"

int GcRuk::Render()
{
    const int result = GcCharacter::Render();
    if (GcDebugOptions::sCollisionBoxes && mMotionSystem)
        mMotionSystem->RenderMotion();
    return result;
}
