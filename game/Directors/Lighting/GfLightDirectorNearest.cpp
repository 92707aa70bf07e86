// The frame's choice of lights around the point the camera attends to.

#include "Directors/Lighting/GfLightDirector.h"
#include "render/MfAmbientLight.h"

namespace {

constexpr McRGBAFloats kNoLightsAmbient{0.15f, 0.15f, 0.2f, 0.0f};

} // namespace

void GcLightDirector::GetNearest(const McPoint3d&)
{
    if (sLightNode && sLightNode->empty())
        MrSetGlobalAmbientLight(kNoLightsAmbient, 1.0f);
}
