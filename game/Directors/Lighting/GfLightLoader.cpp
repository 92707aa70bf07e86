#include "Directors/Lighting/GfLightLoader.h"

#include "Directors/Lighting/GfDefaultLighting.h"

void GcLightLoader::LoadLights(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber) const
{
    // The rows' point, directional and ambient lights come with the light director's light
    // kinds; until then every table lights its area as one without a directional light does.
    CheckRows(GetLights(), kRowSize);
    GrSetDefaultLighting(records, levelNumber);
}
