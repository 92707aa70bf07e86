#include "tools/sample/MfSampleHive.h"

#include "tools/formats/MfHiveTableWriter.h"
#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/xfile/MfXModelWriter.h"

namespace {

constexpr float kHalf = 1.5f, kHeight = 4.0f;
// From the area's origin: the hive, 40 into the court past the hero's arrival (-1104) and to its
// right, and its creatures' start between it and the hero.
constexpr std::array<float, 3> kHiveOffset = {12.0f, 0.0f, -1144.0f};
constexpr std::array<float, 3> kStartOffset = {8.0f, 0.0f, -1136.0f};

std::array<float, 3> At(const std::array<float, 3>& origin, const std::array<float, 3>& offset)
{
    return {origin[0] + offset[0], origin[1] + offset[1], origin[2] + offset[2]};
}

// Honey-coloured cells with dark rims.
std::vector<MtUInt8> Comb()
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(x % 4 == 0 || y % 4 == 0 ? 0xFF5A3208u : 0xFFD89A28u);
    return MrBuildTGA(16, 16, pixels);
}

} // namespace

std::array<float, 3> MrSampleHiveStart(const std::array<float, 3>& origin)
{
    return At(origin, kStartOffset);
}

void MrAddSampleHive(McBlockArchiveWriter& archive, const std::array<float, 3>& origin)
{
    McAreaModel model;
    model.Block(0.0f, 0.0f, kHalf, kHeight);
    archive.Add("hv01.x", MrXWriteModel(model.Model("Comb.tga"), MeXFileForm::kBinary));
    archive.Add("hv01.TNG", MrWriteMaterialList({{"Comb"}}));
    archive.Add("Comb.tga", Comb(), true);
    MtHiveRow hive{"hv01", At(origin, kHiveOffset), 0.0f, 15, "grub", kSampleHiveStart};
    hive.mMin = {-kHalf, 0.0f, -kHalf};
    hive.mMax = {kHalf, kHeight, kHalf};
    hive.mNum = 1;
    archive.Add("are2_hive.slb", MrHiveTable({hive}));
}
