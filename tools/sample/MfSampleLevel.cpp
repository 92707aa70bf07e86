#include "tools/sample/MfSampleLevel.h"

#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

namespace {

// A name of four characters as the tables store an identifier, the first in the high byte.
MtULong Code(const char* name)
{
    MtULong code = 0;
    for (int i = 0; i < 4; ++i)
        code = (code << 8) | MtUInt8(name[i]);
    return code;
}

constexpr MtULong kObjArea = 0x010;
constexpr MtULong kStartPosition = 0x1000;
constexpr MtULong kPickUp = 0x20 | 0x40;

// A checkerboard of 8-pixel squares in two tones.
std::vector<MtUInt8> Checker(MtUInt16 size, MtULong light, MtULong dark)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            pixels.push_back(((x / 8 + y / 8) % 2) ? light : dark);
    return MrBuildTGA(size, size, pixels);
}

std::vector<MtUInt8> Flat(MtUInt16 width, MtUInt16 height, MtULong colour)
{
    return MrBuildTGA(width, height, std::vector<MtULong>(std::size_t(width) * height, colour));
}

// The loading bar's picture: a dark frame round a lighter strip, half transparent.
std::vector<MtUInt8> LoadingPicture()
{
    constexpr MtUInt16 kWidth = 144, kHeight = 16;
    std::vector<MtULong> pixels;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const bool edge = x < 2 || y < 2 || x >= kWidth - 2 || y >= kHeight - 2;
            pixels.push_back(edge ? 0xFF202060u : 0xA08090E0u);
        }
    return MrBuildTGA(kWidth, kHeight, pixels);
}

// An area model in the game's model frame (z up): a floor with blocks standing on it, every
// face drawn from both sides.
class McAreaModel {
public:
    void Quad(const std::array<std::array<float, 3>, 4>& corners, float repeat)
    {
        const std::array<float, 3> u = Sub(corners[1], corners[0]), v = Sub(corners[3], corners[0]);
        std::array<float, 3> normal = {u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2],
                                       u[0] * v[1] - u[1] * v[0]};
        const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1] + normal[2] * normal[2]);
        for (float& n : normal)
            n /= length;
        static constexpr float kUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (int side = 0; side < 2; ++side) {
            const MtULong first = MtULong(mMesh.mPositions.size());
            for (int c = 0; c < 4; ++c) {
                mMesh.mPositions.push_back(corners[std::size_t(c)]);
                mMesh.mTexCoords.push_back({kUV[c][0] * repeat, kUV[c][1] * repeat});
                const float sign = side ? -1.0f : 1.0f;
                mMesh.mNormals.push_back({normal[0] * sign, normal[1] * sign, normal[2] * sign});
            }
            if (side == 0) {
                mMesh.mFaces.push_back({first, first + 1, first + 2});
                mMesh.mFaces.push_back({first, first + 2, first + 3});
            } else {
                mMesh.mFaces.push_back({first, first + 2, first + 1});
                mMesh.mFaces.push_back({first, first + 3, first + 2});
            }
        }
    }

    void Block(float x, float y, float half, float height)
    {
        const float x0 = x - half, x1 = x + half, y0 = y - half, y1 = y + half;
        Quad({{{x0, y0, height}, {x1, y0, height}, {x1, y1, height}, {x0, y1, height}}}, 1.0f);
        Quad({{{x0, y0, 0}, {x1, y0, 0}, {x1, y0, height}, {x0, y0, height}}}, 1.0f);
        Quad({{{x1, y0, 0}, {x1, y1, 0}, {x1, y1, height}, {x1, y0, height}}}, 1.0f);
        Quad({{{x1, y1, 0}, {x0, y1, 0}, {x0, y1, height}, {x1, y1, height}}}, 1.0f);
        Quad({{{x0, y1, 0}, {x0, y0, 0}, {x0, y0, height}, {x0, y1, height}}}, 1.0f);
    }

    McXModelData Model(const std::string& texture)
    {
        mMesh.mName = "Area";
        mMesh.mNormalFaces = mMesh.mFaces;
        mMesh.mFaceMaterials.assign(mMesh.mFaces.size(), 0);
        McXMaterialData material;
        material.mTexture = texture;
        mMesh.mMaterials = {material};
        McXModelData model;
        model.mFrames.push_back({"Scene", kXIdentity, {mMesh}, {}});
        model.mDeclareStandardTemplates = true;
        return model;
    }

private:
    static std::array<float, 3> Sub(const std::array<float, 3>& a, const std::array<float, 3>& b)
    {
        return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
    }

    McXMeshData mMesh;
};

struct MtPosition {
    const char* mID;
    float mX, mY, mZ;
    MtULong mFlags;
};

// The area's model, its row in the object table and its tables. World coordinates: y up; the
// game camera looks from (0, 0, 6000) toward the origin, so the areas lie between.
struct MtSampleArea {
    const char* mName;
    const char* mTexture;
    MtULong mLight, mDark;
    std::array<float, 2> mBlocks[3];
    std::vector<MtPosition> mPositions;
    const char* mNextArea;
};

constexpr float kFloorHalf = 1200.0f;
constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;

std::vector<MtUInt8> ObjectTable(const char* area)
{
    McSLKImageBuilder image;
    image.PutU32(Code(area));
    image.PutU32(1);
    const MtULong rows = image.PutVector(1, 0);
    image.SetU32(rows + 4, image.Size());
    image.PutU32(Code("main"));
    for (float value : {kAreaX, kAreaY, kAreaZ, 0.0f, 0.0f, 0.0f})
        image.PutFloat(value);
    image.PutU32(0);
    for (int i = 0; i < 6; ++i)
        image.PutFloat(0.0f);
    image.PutU32(kObjArea);
    return image.Bytes();
}

std::vector<MtUInt8> PositionTable(const std::vector<MtPosition>& positions)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(positions.size()));
    const MtULong rows = image.PutVector(MtULong(positions.size()), 0);
    image.SetU32(rows + 4, image.Size());
    for (const MtPosition& position : positions) {
        image.PutU32(Code(position.mID));
        image.PutFloat(position.mX);
        image.PutFloat(position.mY);
        image.PutFloat(position.mZ);
        image.PutU32(position.mFlags);
    }
    return image.Bytes();
}

// No boxes; one plane across the far end of the floor that leads into the other area, the hero
// arriving at its "st01" and facing its "lk01".
std::vector<MtUInt8> TriggerTable(const char* nextArea)
{
    McSLKImageBuilder image;
    image.PutU32(0);
    const MtULong boxes = image.PutVector(0, 0);
    image.PutU32(1);
    const MtULong planes = image.PutVector(1, 0);
    image.SetU32(boxes + 4, image.Size());
    image.SetU32(planes + 4, image.Size());
    image.PutU32(Code("tp01"));
    const float farZ = kAreaZ - kFloorHalf, bottom = kAreaY, top = kAreaY + 600.0f;
    for (const auto& corner : {std::array<float, 3>{-kFloorHalf, bottom, farZ},
                               {kFloorHalf, bottom, farZ},
                               {kFloorHalf, top, farZ},
                               {-kFloorHalf, top, farZ}})
        for (float value : corner)
            image.PutFloat(value);
    for (float value : {0.0f, 0.0f, 1.0f})
        image.PutFloat(value);
    image.PutU32(Code(nextArea));
    image.PutU32(Code("st01"));
    image.PutU32(Code("lk01"));
    return image.Bytes();
}

std::vector<MtUInt8> AreaArchive(const MtSampleArea& area)
{
    McAreaModel model;
    model.Quad({{{-kFloorHalf, -kFloorHalf, 0},
                 {kFloorHalf, -kFloorHalf, 0},
                 {kFloorHalf, kFloorHalf, 0},
                 {-kFloorHalf, kFloorHalf, 0}}},
               8.0f);
    for (const auto& block : area.mBlocks)
        model.Block(block[0], block[1], 150.0f, 500.0f);
    const std::string texture = std::string(area.mTexture) + ".tga";

    McBlockArchiveWriter archive;
    archive.Add("main.x", MrXWriteModel(model.Model(texture), MeXFileForm::kBinary));
    archive.Add("main.TNG", MrWriteMaterialList({{area.mTexture}}));
    archive.Add(texture, Checker(64, area.mLight, area.mDark), true);
    const std::string name = area.mName;
    archive.Add(name + "_obj.slb", ObjectTable(area.mName));
    archive.Add(name + "_pos.slb", PositionTable(area.mPositions));
    archive.Add(name + "_trigger.slb", TriggerTable(area.mNextArea));
    if (name == "are1")
        archive.Add(name + "_char.slb",
                    MrSampleCharacterTable(kSampleCharacterKind, {200.0f, kAreaY, kAreaZ + 200.0f}));
    return archive.Bytes();
}

// The frames of a looping pickup, a small disc that pulses in one hue.
void PickUpFrames(McBlockArchiveWriter& art, const char* prefix, int frames, MtULong rgb)
{
    constexpr MtUInt16 kSize = 16;
    for (int frame = 0; frame < frames; ++frame) {
        const float radius = 4.0f + 3.0f * float(frame) / float(frames);
        std::vector<MtULong> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                pixels.push_back(dx * dx + dy * dy <= radius * radius ? 0xFF000000u | rgb : 0u);
            }
        char name[64];
        std::snprintf(name, sizeof name, "%s%04d.tga", prefix, frame);
        art.Add(name, MrBuildTGA(kSize, kSize, pixels));
    }
}

} // namespace

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleLevel(McBlockArchiveWriter& art)
{
    art.Add("loading.tga", LoadingPicture());
    PickUpFrames(art, "sphere", 12, 0x40A0FF);
    PickUpFrames(art, "fruit", 32, 0xFF8020);

    // The under-water caustics, frames 00 to 30.
    McBlockArchiveWriter level;
    for (int frame = 0; frame <= 30; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "uv_lev_21xx_water_4%02d.tga", frame);
        level.Add(name, Flat(8, 8, 0xFF3060A0u + MtULong(frame) * 0x020200u));
    }

    const MtSampleArea areas[] = {
        {"are1",
         "Meadow",
         0xFF60B040u,
         0xFF2E6A24u,
         {{-600, 300}, {500, -200}, {0, 800}},
         {{"st01", 0, kAreaY, kAreaZ + 900, kStartPosition},
          {"lk01", 0, kAreaY, kAreaZ, kStartPosition},
          {"pe01", -300, kAreaY + 50, kAreaZ, kPickUp},
          {"ph01", 300, kAreaY + 50, kAreaZ + 300, kPickUp}},
         "are2"},
        {"are2",
         "Stone",
         0xFFB0B0B8u,
         0xFF606068u,
         {{-400, -400}, {400, -400}, {0, 500}},
         {{"st01", 0, kAreaY, kAreaZ + 900, kStartPosition},
          {"lk01", 0, kAreaY, kAreaZ, kStartPosition},
          {"pe02", 0, kAreaY + 50, kAreaZ + 200, kPickUp}},
         "are1"},
    };
    std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> files;
    files.emplace_back("Levels/lev1/lev1.blk", level.Bytes());
    for (const MtSampleArea& area : areas)
        files.emplace_back(std::filesystem::path("Levels/lev1") / (std::string(area.mName) + ".blk"),
                           AreaArchive(area));
    return files;
}
