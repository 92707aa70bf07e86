#include "Directors/Lighting/GfDefaultLighting.h"

#include "Directors/Lighting/GfLightDirector.h"

namespace {

constexpr McIdentifier kAmbientLight{MrFourCC("AmbL")};
constexpr McRGBAFloats kAmbientColour{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};

} // namespace

void GrSetDefaultLighting(std::vector<_GcAreaInfo>& records, MtUInt8)
{
    GcLightDirector::AddAmbientLight(kAmbientLight, kAmbientColour);
    records.push_back({kAmbientLight, GcLightDirector::kLightDirector});
    GcLightDirector::Show(kAmbientLight);
}
