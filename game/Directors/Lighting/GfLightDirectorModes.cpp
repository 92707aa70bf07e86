// The scene-wide lighting modes.

#include "Directors/Lighting/GfLightDirector.h"

void GcLightDirector::SetUnderWaterLighting(bool on)
{
    gUseCaustics = on;
}
