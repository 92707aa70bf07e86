#include "tools/sample/MfSampleAreaObjects.h"

#include "tools/collision/MfOctreeImageBuilder.h"
#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/sample/MfSampleSlope.h"
#include "tools/xfile/MfXModelWriter.h"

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
constexpr MtInstance kInstances[] = {{"pst1", "post", {-250, 0, 700}}, {"pst2", "post", {250, 0, 700}}};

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

void Quad(Mesh& mesh, const McPoint3d& a, const McPoint3d& b, const McPoint3d& c, const McPoint3d& d)
{
    mesh.emplace_back(a, b, c, MtInt16(0));
    mesh.emplace_back(a, c, d, MtInt16(0));
}

// A block of the main model standing on the floor at its (x, y) point, in the world's frame.
void Box(Mesh& mesh, float x, float y, float half, float h)
{
    const float x0 = x - half, x1 = x + half;
    const float z0 = -y - half, z1 = -y + half;
    Quad(mesh, {x0, h, z0}, {x0, h, z1}, {x1, h, z1}, {x1, h, z0});
    Quad(mesh, {x1, h, z0}, {x1, h, z1}, {x1, 0, z1}, {x1, 0, z0});
    Quad(mesh, {x0, 0, z0}, {x0, 0, z1}, {x0, h, z1}, {x0, h, z0});
    Quad(mesh, {x0, 0, z1}, {x1, 0, z1}, {x1, h, z1}, {x0, h, z1});
    Quad(mesh, {x0, h, z0}, {x1, h, z0}, {x1, 0, z0}, {x0, 0, z0});
}

// The main model's surface in the world's frame (y up): the model's (x, y, z) is (x, z, -y).
std::vector<MtUInt8> FloorOctree(float floorHalf, std::span<const std::array<float, 2>> blocks, float half,
                                 float height, std::span<const std::array<float, 4>> ledges, bool slope)
{
    constexpr float kSquare = 200.0f;
    Mesh mesh;
    for (float x = -floorHalf; x < floorHalf; x += kSquare)
        for (float z = -floorHalf; z < floorHalf; z += kSquare)
            Quad(mesh, {x, 0, z}, {x, 0, z + kSquare}, {x + kSquare, 0, z + kSquare}, {x + kSquare, 0, z});
    for (const auto& block : blocks)
        Box(mesh, block[0], block[1], half, height);
    for (const auto& ledge : ledges)
        Box(mesh, ledge[0], ledge[1], ledge[2], ledge[3]);
    if (slope)
        MrAddSampleSlope(mesh);
    return MrBuildOctreeImage(mesh);
}

} // namespace

std::vector<MtSampleObject> MrSampleAreaObjects(const std::array<float, 3>& origin)
{
    const auto at = [&origin](float x, float z) {
        return std::array<float, 3>{origin[0] + x, origin[1], origin[2] + z};
    };
    return {{"watr", at(-700, 800), kObjArea | kObjTrans}, {"bkg1", at(0, -1400), kObjBack}};
}

void MrAddSampleAreaObjects(McBlockArchiveWriter& archive, const std::string& area,
                            const std::array<float, 3>& origin, float floorHalf,
                            std::span<const std::array<float, 2>> blocks, float blockHalf, float blockHeight,
                            std::span<const std::array<float, 4>> ledges)
{
    McAreaModel water;
    water.Quad({{{-250, -250, 5}, {250, -250, 5}, {250, 250, 5}, {-250, 250, 5}}}, 1.0f);
    AddModel(archive, "watr", water, "Water", 0xFF2050C0u);

    McAreaModel backdrop;
    backdrop.Quad({{{-1600, 0, 0}, {1600, 0, 0}, {1600, 0, 900}, {-1600, 0, 900}}}, 1.0f);
    AddModel(archive, "bkg1", backdrop, "Dusk", 0xFF503060u);

    McAreaModel post;
    post.Block(0, 0, 30, 400);
    AddModel(archive, "post", post, "Wood", 0xFF805020u);

    archive.Add(area + "_instance.slb", InstanceTable(area, origin));
    archive.Add("main.ocl", FloorOctree(floorHalf, blocks, blockHalf, blockHeight, ledges, area == "are1"));
}
