#include "tools/sample/MfSampleSurfaces.h"

#include "tools/formats/MfMaterialTableWriter.h"

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleSurfaces()
{
    return {
        {"Levels/lev1/material.slb", MrMaterialTableImage({{0, kSampleEarthFlags}, {1, kSampleStoneFlags}})}};
}
