#include "tools/sample/MfSampleMoveables.h"

#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/sample/MfSampleSlope.h"
#include "tools/xfile/MfXModelWriter.h"

#include <cmath>
#include <numbers>
#include <utility>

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

// Red and cream patches, eight round the ball and four from pole to pole, so that its turning
// shows.
std::vector<MtUInt8> Patches()
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back((x / 4 + y / 4) % 2 ? 0xFFF0E0C0u : 0xFFC02818u);
    return MrBuildTGA(32, 16, pixels);
}

// A ball of radius r centred on the origin, in bands from pole to pole and segments round the
// z axis, the texture wrapped once round it; every face drawn from both sides, as the area
// models are.
McXModelData Ball(float r, const std::string& texture)
{
    constexpr int kBands = 8, kSegments = 16;
    McXMeshData mesh;
    mesh.mName = "Ball";
    for (int side = 0; side < 2; ++side) {
        const MtULong first = MtULong(mesh.mPositions.size());
        const float sign = side ? -1.0f : 1.0f;
        for (int i = 0; i <= kBands; ++i) {
            const double polar = std::numbers::pi * i / kBands;
            for (int j = 0; j <= kSegments; ++j) {
                const double around = 2.0 * std::numbers::pi * j / kSegments;
                const std::array<float, 3> n = {float(std::sin(polar) * std::cos(around)),
                                                float(std::sin(polar) * std::sin(around)),
                                                float(std::cos(polar))};
                mesh.mPositions.push_back({r * n[0], r * n[1], r * n[2]});
                mesh.mNormals.push_back({sign * n[0], sign * n[1], sign * n[2]});
                mesh.mTexCoords.push_back({float(j) / kSegments, float(i) / kBands});
            }
        }
        const auto at = [first](int i, int j) { return first + MtULong(i * (kSegments + 1) + j); };
        const auto face = [&mesh, side](MtULong a, MtULong b, MtULong c) {
            mesh.mFaces.push_back(side ? std::vector<MtULong>{a, c, b} : std::vector<MtULong>{a, b, c});
        };
        // Counter-clockwise seen from outside; the bands at the poles are fans of triangles.
        for (int i = 0; i < kBands; ++i)
            for (int j = 0; j < kSegments; ++j) {
                if (i > 0)
                    face(at(i, j), at(i + 1, j), at(i, j + 1));
                if (i + 1 < kBands)
                    face(at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
            }
    }
    return MrSingleMeshModel(std::move(mesh), texture);
}

} // namespace

std::vector<MtSampleObject> MrSampleMoveables(const std::string& area, const std::array<float, 3>& origin)
{
    if (area != "are1")
        return {};
    constexpr float h = kSampleCrateHalf;
    // It stands above the floor beside the foot of the hero's ledge until something sets it
    // falling; its near side is 6 to the side of the hero's way, where the hero, landed below the
    // ledge, steps sideways into it.
    constexpr float kSide = 6.0f, kLanding = -1125.0f;
    MtSampleObject crate{
        "crat", {origin[0] + kSide + h, origin[1] + 3 * h, origin[2] + kLanding}, kLitMoveable};
    crate.mBox = {-h, -h, -h, h, h, h};
    // It lies near the top of the ramp, a little above it, until the script sets it rolling.
    constexpr float r = kSampleBallRadius;
    const float x = kSampleSlope.mHighX - 2.0f * r, z = 0.5f * (kSampleSlope.mMinZ + kSampleSlope.mMaxZ);
    MtSampleObject ball{
        "ball", {origin[0] + x, origin[1] + MrSampleSlopeHeight(x) + r + 0.5f, origin[2] + z}, kLitMoveable};
    ball.mBox = {-r, -r, -r, r, r, r};
    return {crate, ball};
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
    archive.Add("ball.x", MrXWriteModel(Ball(kSampleBallRadius, "Patches.tga"), MeXFileForm::kBinary));
    archive.Add("ball.TNG", MrWriteMaterialList({{"Patches"}}));
    archive.Add("Patches.tga", Patches(), true);
}
