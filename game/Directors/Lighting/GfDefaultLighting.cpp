/*
 * Creates an area's default lights through the light director and enters each one in the area's
 * record list. The level number chooses between a single ambient light and a sun with an opposing
 * fill light, and it also chooses their colours. A light has to be added before Record is called,
 * because Record shows it by its identifier alone.
 */
#include "Directors/Lighting/GfDefaultLighting.h"

#include "Directors/Lighting/GfLightDirector.h"

namespace {

constexpr McIdentifier kAmbientLight{MrFourCC("AmbL")};
constexpr McIdentifier kSunLight{MrFourCC("SunL")};
constexpr McIdentifier kShadowLight{MrFourCC("Shad")};
constexpr McRGBAFloats kAmbientColour{120.0f / 255.0f, 120.0f / 255.0f, 120.0f / 255.0f, 1.0f};
constexpr McPoint3d kSunDirection{0.855704010f, -0.516422987f, 0.0328423008f};

McRGBAFloats SunColour(MtUInt8 levelNumber)
{
    if (levelNumber == 3)
        return {1.0f, 250.0f / 255.0f, 213.0f / 255.0f, 1.0f};
    if (levelNumber == 5)
        return {244.0f / 255.0f, 1.0f, 221.0f / 255.0f, 1.0f};
    // Levels other than 3 and 5 get an untinted sun.
    return kWhiteRGBAFloats;
}

void Record(std::vector<_GcAreaInfo>& records, McIdentifier id)
{
    records.push_back({id, GcLightDirector::kLightDirector});
    GcLightDirector::Show(id);
}

} // namespace

McRGBAFloats GrShadowLightColour(MtUInt8 levelNumber)
{
    return levelNumber == 4 ? McRGBAFloats{90.0f / 255.0f, 120.0f / 255.0f, 140.0f / 255.0f, 1.0f}
                            : McRGBAFloats{90.0f / 255.0f, 90.0f / 255.0f, 90.0f / 255.0f, 1.0f};
}

void GrSetDefaultLighting(std::vector<_GcAreaInfo>& records, MtUInt8 levelNumber)
{
    if (levelNumber <= 2) {
        GcLightDirector::AddAmbientLight(kAmbientLight, kAmbientColour);
        Record(records, kAmbientLight);
        return;
    }
    GcLightDirector::AddDirectionalLight(kSunLight, SunColour(levelNumber), 1.0f, kSunDirection);
    Record(records, kSunLight);
    // Negating the sun's direction gives about (-0.856, 0.516, -0.033), so this light shines
    // upwards against the falling sunlight.
    GcLightDirector::AddDirectionalLight(kShadowLight, GrShadowLightColour(levelNumber), 1.0f,
                                         {-kSunDirection.mX, -kSunDirection.mY, -kSunDirection.mZ});
    Record(records, kShadowLight);
}
