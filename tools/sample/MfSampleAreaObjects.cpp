#include "tools/sample/MfSampleAreaObjects.h"

#include "tools/collision/MfBCLWriter.h"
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
#include <cmath>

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

// A pool's surface, in the world's frame about its row's position: the water model's quad of
// the half width, turned y up.
constexpr float kPoolHeight = 0.05f;
std::vector<McPoint3d> PoolCorners(float half)
{
    const float h = half, y = kPoolHeight;
    return {{-h, y, -h}, {-h, y, h}, {h, y, h}, {h, y, -h}};
}

std::vector<MtUInt8> PoolMesh(float half)
{
    return MrWriteBCL(PoolCorners(half), {{0, 1, 2, kSampleEarth}, {0, 2, 3, kSampleEarth}});
}

std::vector<MtUInt8> PoolOctree(float half)
{
    const std::vector<McPoint3d> p = PoolCorners(half);
    return MrBuildOctreeImage({GcPolyNC(p[0], p[1], p[2], MtInt16(kSampleEarth)),
                               GcPolyNC(p[0], p[2], p[3], MtInt16(kSampleEarth))});
}

McAreaModel PoolModel(float half)
{
    McAreaModel water;
    water.Quad({{{-half, -half, kPoolHeight},
                 {half, -half, kPoolHeight},
                 {half, half, kPoolHeight},
                 {-half, half, kPoolHeight}}},
               half / 4.0f);
    return water;
}

// A bush of three leafy planes crossing at its middle, 4 wide and 4 high.
McAreaModel Plant()
{
    constexpr float kHalf = 2.0f, kHeight = 4.0f;
    McAreaModel plant;
    for (int i = 0; i < 3; ++i) {
        const float angle = 3.14159265f * float(i) / 3.0f;
        const float x = kHalf * std::cos(angle), y = kHalf * std::sin(angle);
        plant.Quad({{{-x, -y, 0}, {x, y, 0}, {x, y, kHeight}, {-x, -y, kHeight}}}, 1.0f);
    }
    return plant;
}

// The sky round the area: a prism of many sides, so that where two sides meet the clouds bend
// too little to show, its texture wrapping twice round it. The hills' foot (three quarters down
// the texture) lies at the floor's height, so that the hills rise just above the walls; a plain
// of their green reaches from under the floor to the sky's foot, so that nothing beyond the walls
// is empty. The sides' top and the roof take the middle of the texture's top row, which is
// cloudless, so that the roof is plain and no bottom row bleeds in across the wrap.
McAreaModel Sky()
{
    constexpr int kSides = 32;
    constexpr float kHorizon = 0.75f, kTopRow = 0.5f / 128.0f;
    constexpr float r = kSampleSkyHalf, top = kSampleSkyHeight, ground = -0.5f;
    constexpr float foot = (top - ground) * kHorizon / top;
    constexpr float kFieldTile = 40.0f;
    McAreaModel sky;
    const auto corner = [](int i, float radius, float height) {
        const float angle = 6.2831853f * float(i) / float(kSides);
        return std::array<float, 3>{radius * std::cos(angle), radius * std::sin(angle), height};
    };
    for (int i = 0; i < kSides; ++i) {
        const float u0 = 2.0f * float(i) / float(kSides), u1 = 2.0f * float(i + 1) / float(kSides);
        sky.QuadUV(
            {{corner(i, r, ground), corner(i + 1, r, ground), corner(i + 1, r, top), corner(i, r, top)}},
            {{{u0, foot}, {u1, foot}, {u1, kTopRow}, {u0, kTopRow}}});
        sky.TriangleUV({{{0, 0, top}, corner(i, r, top), corner(i + 1, r, top)}},
                       {{{u0, kTopRow}, {u0, kTopRow}, {u1, kTopRow}}});
    }
    sky.UseTexture(1);
    for (int i = 0; i < kSides; ++i) {
        const auto a = corner(i, r, ground), b = corner(i + 1, r, ground);
        sky.TriangleUV(
            {{{0, 0, ground}, a, b}},
            {{{0, 0}, {a[0] / kFieldTile, a[1] / kFieldTile}, {b[0] / kFieldTile, b[1] / kFieldTile}}});
    }
    return sky;
}

} // namespace

std::vector<MtSampleObject> MrSampleAreaObjects(const std::string& area, const std::array<float, 3>& origin)
{
    const auto at = [&origin](const std::array<float, 2>& plan) {
        return std::array<float, 3>{origin[0] + plan[0], origin[1], origin[2] + plan[1]};
    };
    // The water lies right of the hero's way; the sky's box stands round the court.
    std::vector<MtSampleObject> rows = {{"watr", at({22, -1150}), kObjArea | kObjTrans},
                                        {"bkg1", at({0, -1150}), kObjBack}};
    // The corner pool's water goes into the octree of the first pool's image; the plant is drawn
    // cut out by alpha alone.
    if (area == "are2")
        rows.insert(rows.end(), {{"wat2", at(kSampleCornerPoolAt), kObjArea | kObjTrans},
                                 {"plnt", at(kSamplePlantAt), kObjArea}});
    return rows;
}

void MrAddSampleAreaObjects(McBlockArchiveWriter& archive, const std::string& area,
                            const std::array<float, 3>& origin)
{
    constexpr float kPoolHalf = 8.0f;
    archive.Add("watr.x", MrXWriteModel(PoolModel(kPoolHalf).Model("Water.tga"), MeXFileForm::kBinary));
    archive.Add("watr.TNG", MrWriteMaterialList({{"Water"}}));
    archive.Add("Water.tga", MrSampleWaterTexture(), true);
    if (area == "are2") {
        // The water's octree comes from the first pool's image; the corner pool ships its surface
        // as a mesh alone, which the game inserts into that octree.
        archive.Add("watr.ocl", PoolOctree(kPoolHalf));
        archive.Add("wat2.x",
                    MrXWriteModel(PoolModel(kSampleCornerPoolHalf).Model("Water.tga"), MeXFileForm::kBinary));
        archive.Add("wat2.TNG", MrWriteMaterialList({{"Water"}}));
        archive.Add("wat2.bcl", PoolMesh(kSampleCornerPoolHalf));
        archive.Add("plnt.x", MrXWriteModel(Plant().Model("Leaves.tga"), MeXFileForm::kBinary));
        archive.Add("plnt.TNG", MrWriteMaterialList({{"Leaves"}}));
        archive.Add("Leaves.tga", MrSamplePlantTexture(), true);
    }

    archive.Add("bkg1.x", MrXWriteModel(Sky().Model(std::vector<std::string>{"Sky.tga", "Field.tga"}),
                                        MeXFileForm::kBinary));
    archive.Add("bkg1.TNG", MrWriteMaterialList({{"Sky"}, {"Field"}}));
    archive.Add("Sky.tga", MrSampleSkyTexture(), true);
    archive.Add("Field.tga", MrSampleGroundTexture(0xFF5A8070u, 0xFF2E5A3Cu), true);

    McAreaModel post;
    post.Box(-kPostHalf, -kPostHalf, kPostHalf, kPostHalf, 0, kPostHeight, 2.0f);
    AddModel(archive, "post", post, "Wood", 0xFF805020u);

    archive.Add(area + "_instance.slb", InstanceTable(area, origin));
    archive.Add("main.ocl", FloorOctree(area));
}
