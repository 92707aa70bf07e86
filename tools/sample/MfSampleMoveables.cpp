#include "tools/sample/MfSampleMoveables.h"

#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/xfile/MfXModelWriter.h"

namespace {

constexpr MtULong kLitMoveable = 0x010 | 0x020;

// Planks: light boards with dark seams, 16 pixels square.
std::vector<MtUInt8> Planks()
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels.push_back(y % 4 == 0 || x == 0 ? 0xFF5A3A1Au : 0xFFC08A48u);
    return MrBuildTGA(16, 16, pixels);
}

} // namespace

std::vector<MtSampleObject> MrSampleMoveables(const std::string& area, const std::array<float, 3>& origin)
{
    if (area != "are1")
        return {};
    constexpr float h = kSampleCrateHalf;
    // It stands above the floor, beside the hero's start, until something sets it falling.
    MtSampleObject crate{"crat", {origin[0] - 200.0f, origin[1] + 3 * h, origin[2] + 200.0f}, kLitMoveable};
    crate.mBox = {-h, -h, -h, h, h, h};
    return {crate};
}

void MrAddSampleMoveables(McBlockArchiveWriter& archive, const std::string& area)
{
    if (area != "are1")
        return;
    constexpr float h = kSampleCrateHalf;
    McAreaModel crate;
    crate.Quad({{{-h, -h, h}, {h, -h, h}, {h, h, h}, {-h, h, h}}}, 1.0f);
    crate.Quad({{{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h}}}, 1.0f);
    crate.Quad({{{-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {-h, -h, h}}}, 1.0f);
    crate.Quad({{{-h, h, -h}, {h, h, -h}, {h, h, h}, {-h, h, h}}}, 1.0f);
    crate.Quad({{{-h, -h, -h}, {-h, h, -h}, {-h, h, h}, {-h, -h, h}}}, 1.0f);
    crate.Quad({{{h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}}}, 1.0f);
    archive.Add("crat.x", MrXWriteModel(crate.Model("Planks.tga"), MeXFileForm::kBinary));
    archive.Add("crat.TNG", MrWriteMaterialList({{"Planks"}}));
    archive.Add("Planks.tga", Planks(), true);
}
