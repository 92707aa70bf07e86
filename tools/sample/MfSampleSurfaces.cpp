/*
 * Builds the level's material table by pairing each material number with its surface flags, in
 * number order.
 */
#include "tools/sample/MfSampleSurfaces.h"

#include "tools/formats/MfMaterialTableWriter.h"

std::vector<MtUInt8> MrSampleMaterialTable()
{
    return MrMaterialTableImage({{kSampleEarth, kSampleEarthFlags},
                                 {kSampleStone, kSampleStoneFlags},
                                 {kSampleSoftEarth, kSampleSoftEarthFlags}});
}
