#include "tools/sample/MfSampleAreaObjects.h"

#include "tools/collision/MfOctreeImageBuilder.h"
#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCourt.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/sample/MfSampleSlope.h"
#include "tools/sample/MfSampleSurfaces.h"
#include "tools/sample/MfSampleTextures.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>

namespace {

// A name of four characters as the tables store an identifier, the first in the high byte.
MtULong Code(const char* name)
{
    MtULong code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | MtUInt8(name[i]);
    return code;
}

constexpr MtULong kObjBack = 0x008;
constexpr MtULong kObjArea = 0x010;
constexpr MtULong kObjTrans = 0x100;

std::vector<MtUInt8> Flat(MtUInt16 size, MtULong colour)
{
    return MrBuildTGA(size, size, std::vector<MtULong>(std::size_t(size) * size, colour));
}

// A model and its material list, named as the area's "Xs" folder names it.
void AddModel(McBlockArchiveWriter& archive, const char* name, McAreaModel& model, const char* texture,
              MtULong colour)
{
    const std::string file = std::string(texture) + ".tga";
    archive.Add(std::string(name) + ".x", MrXWriteModel(model.Model(file), MeXFileForm::kBinary));
    archive.Add(std::string(name) + ".TNG", MrWriteMaterialList({{texture}}));
    archive.Add(file, Flat(8, colour), true);
}

struct MtInstance {
    const char* mID;
    const char* mModel;
    std::array<float, 3> mOffset;
};
// The two posts frame the gate.
constexpr float kPostHalf = 0.6f, kPostHeight = 9.5f;
constexpr MtInstance kInstances[] = {
    {"pst1", "post", {-kSampleGateHalf - kPostHalf, 0, kSampleFarWallZ + kPostHalf}},
    {"pst2", "post", {kSampleGateHalf + kPostHalf, 0, kSampleFarWallZ + kPostHalf}}};

std::vector<MtUInt8> InstanceTable(const std::string& area, const std::array<float, 3>& origin)
{
    McSLKImageBuilder image;
    image.PutU32(Code(area.c_str()));
    image.PutU32(std::size(kInstances));
    const MtULong rows = image.PutVector(std::size(kInstances), 0);
    image.SetU32(rows + 4, image.Size());
    for (const MtInstance& instance : kInstances) {
        image.PutU32(Code(instance.mID));
        image.PutU32(Code(instance.mModel));
        for (int i = 0; i < 3; ++i)
            image.PutFloat(origin[std::size_t(i)] + instance.mOffset[std::size_t(i)]);
        for (int i = 0; i < 4; ++i)
            image.PutU32(0);
    }
    return image.Bytes();
}

using Mesh = std::vector<GcPolyNC>;

void Quad(Mesh& mesh, const McPoint3d& a, const McPoint3d& b, const McPoint3d& c, const McPoint3d& d,
          MeSampleMaterial material = kSampleEarth)
{
    mesh.emplace_back(a, b, c, MtInt16(material));
    mesh.emplace_back(a, c, d, MtInt16(material));
}

// A box of the area's main model, its top and sides, in the world's frame.
void Box(Mesh& mesh, const MtSampleBox& box)
{
    const float x0 = box.mMinX, x1 = box.mMaxX, y0 = box.mMinY, h = box.mMaxY, z0 = box.mMinZ, z1 = box.mMaxZ;
    Quad(mesh, {x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0});
    Quad(mesh, {x1, h, z0}, {x1, h, z1}, {x1, y0, z1}, {x1, y0, z0});
    Quad(mesh, {x0, y0, z0}, {x0, y0, z1}, {x0, h, z1}, {x0, h, z0});
    Quad(mesh, {x0, y0, z1}, {x1, y0, z1}, {x1, h, z1}, {x0, h, z1});
    Quad(mesh, {x0, h, z0}, {x1, h, z0}, {x1, y0, z0}, {x0, y0, z0});
}

// The main model's surface in the world's frame (y up): the floors in squares, dry or soft earth
// by where they lie, the boxes and in are1 the ramp.
std::vector<MtUInt8> FloorOctree(const std::string& area)
{
    constexpr float kSquare = 10.0f;
    Mesh mesh;
    for (const MtSampleRect& floor : MrSampleFloors(area))
        for (float x = floor.mMinX; x < floor.mMaxX; x += kSquare)
            for (float z = floor.mMinZ; z < floor.mMaxZ; z += kSquare) {
                const float x1 = std::min(x + kSquare, floor.mMaxX), z1 = std::min(z + kSquare, floor.mMaxZ);
                Quad(mesh, {x, 0, z}, {x, 0, z1}, {x1, 0, z1}, {x1, 0, z},
                     z1 <= kSampleSoftGroundZ ? kSampleSoftEarth : kSampleEarth);
            }
    for (const MtSampleBox& box : MrSampleCourtBoxes(area))
        Box(mesh, box);
    if (area == "are1")
        MrAddSampleSlope(mesh);
    return MrBuildOctreeImage(mesh);
}

// The sky's box round the area: hills along the foot of its sides, clear blue overhead. Seen from
// inside, its texture wraps twice round it; the hills' foot (three quarters down the texture)
// lies at the floor's height, so that the hills rise just above the walls.
McAreaModel Sky()
{
    constexpr float kHorizon = 0.75f;
    constexpr float s = kSampleSkyHalf, top = kSampleSkyHeight, bottom = top - top / kHorizon;
    constexpr float v1 = 1.0f;
    const std::array<std::array<float, 3>, 4> corners = {{{-s, -s, 0}, {s, -s, 0}, {s, s, 0}, {-s, s, 0}}};
    McAreaModel sky;
    for (std::size_t i = 0; i < 4; ++i) {
        const auto& a = corners[i];
        const auto& b = corners[(i + 1) % 4];
        const float u0 = 0.5f * float(i), u1 = u0 + 0.5f;
        sky.QuadUV({{{a[0], a[1], bottom}, {b[0], b[1], bottom}, {b[0], b[1], top}, {a[0], a[1], top}}},
                   {{{u0, v1}, {u1, v1}, {u1, 0}, {u0, 0}}});
    }
    sky.QuadUV({{{-s, -s, top}, {s, -s, top}, {s, s, top}, {-s, s, top}}},
               {{{0, 0.01f}, {1, 0.01f}, {1, 0.02f}, {0, 0.02f}}});
    return sky;
}

} // namespace

std::vector<MtSampleObject> MrSampleAreaObjects(const std::array<float, 3>& origin)
{
    const auto at = [&origin](float x, float z) {
        return std::array<float, 3>{origin[0] + x, origin[1], origin[2] + z};
    };
    // The water lies right of the hero's way; the sky's box stands round the court.
    return {{"watr", at(22, -1150), kObjArea | kObjTrans}, {"bkg1", at(0, -1150), kObjBack}};
}

void MrAddSampleAreaObjects(McBlockArchiveWriter& archive, const std::string& area,
                            const std::array<float, 3>& origin)
{
    McAreaModel water;
    water.Quad({{{-8, -8, 0.05f}, {8, -8, 0.05f}, {8, 8, 0.05f}, {-8, 8, 0.05f}}}, 2.0f);
    archive.Add("watr.x", MrXWriteModel(water.Model("Water.tga"), MeXFileForm::kBinary));
    archive.Add("watr.TNG", MrWriteMaterialList({{"Water"}}));
    archive.Add("Water.tga", MrSampleWaterTexture(), true);

    archive.Add("bkg1.x", MrXWriteModel(Sky().Model("Sky.tga"), MeXFileForm::kBinary));
    archive.Add("bkg1.TNG", MrWriteMaterialList({{"Sky"}}));
    archive.Add("Sky.tga", MrSampleSkyTexture(), true);

    McAreaModel post;
    post.Box(-kPostHalf, -kPostHalf, kPostHalf, kPostHalf, 0, kPostHeight, 2.0f);
    AddModel(archive, "post", post, "Wood", 0xFF805020u);

    archive.Add(area + "_instance.slb", InstanceTable(area, origin));
    archive.Add("main.ocl", FloorOctree(area));
}
