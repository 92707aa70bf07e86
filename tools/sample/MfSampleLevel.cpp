#include "tools/sample/MfSampleLevel.h"

#include "tools/sample/MfSampleAreaObjects.h"
#include "tools/sample/MfSampleConversation.h"
#include "tools/sample/MfSampleLights.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/sample/MfSampleMoveables.h"
#include "tools/sample/MfSampleParticles.h"
#include "tools/sample/MfSampleSlope.h"

#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleCutScene.h"
#include "tools/sample/MfSampleHive.h"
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
    // Low blocks to stand on: the model's x, y, half width and height.
    std::vector<std::array<float, 4>> mLedges;
};

constexpr float kFloorHalf = 1200.0f;
constexpr float kBlockHalf = 150.0f, kBlockHeight = 500.0f;
constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;
// are1's ledge: a low square block whose near side stands 20 units before the gate.
constexpr float kLedgeHalf = 10.0f, kLedgeHeight = 3.0f, kLedgeZ = kAreaZ - kFloorHalf + 20.0f + kLedgeHalf;

std::vector<MtUInt8> ObjectTable(const char* area)
{
    std::vector<MtSampleObject> objects = {{"main", {kAreaX, kAreaY, kAreaZ}, kObjArea}};
    for (const MtSampleObject& object : MrSampleAreaObjects({kAreaX, kAreaY, kAreaZ}))
        objects.push_back(object);
    for (const MtSampleObject& object : MrSampleMoveables(area, {kAreaX, kAreaY, kAreaZ}))
        objects.push_back(object);
    for (const MtSampleObject& object : MrSamplePortalMarker(area, {kAreaX, kAreaY, kAreaZ}))
        objects.push_back(object);
    McSLKImageBuilder image;
    image.PutU32(Code(area));
    image.PutU32(MtULong(objects.size()));
    const MtULong rows = image.PutVector(MtULong(objects.size()), 0);
    image.SetU32(rows + 4, image.Size());
    for (const MtSampleObject& object : objects) {
        image.PutU32(Code(object.mID));
        for (float value : object.mPosition)
            image.PutFloat(value);
        for (int i = 0; i < 3; ++i)
            image.PutFloat(0.0f);
        image.PutU32(0);
        for (float value : object.mBox)
            image.PutFloat(value);
        image.PutU32(object.mFlags);
    }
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

// The given boxes; one plane across the far end of the floor that leads into the other area,
// the hero arriving at its "st01" and facing its "lk01".
std::vector<MtUInt8> TriggerTable(const char* nextArea, const std::vector<MtUInt8>& boxRows = {})
{
    const auto boxCount = MtULong(boxRows.size() / 28);
    McSLKImageBuilder image;
    image.PutU32(boxCount);
    const MtULong boxes = image.PutVector(boxCount, 0);
    image.PutU32(1);
    const MtULong planes = image.PutVector(1, 0);
    image.SetU32(boxes + 4, image.Size());
    image.PutBytes(boxRows);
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
        model.Block(block[0], block[1], kBlockHalf, kBlockHeight);
    for (const auto& ledge : area.mLedges)
        model.Block(ledge[0], ledge[1], ledge[2], ledge[3]);
    const std::string name = area.mName;
    if (name == "are1")
        MrAddSampleSlope(model);
    const std::string texture = std::string(area.mTexture) + ".tga";

    McBlockArchiveWriter archive;
    archive.Add("main.x", MrXWriteModel(model.Model(texture), MeXFileForm::kBinary));
    archive.Add("main.TNG", MrWriteMaterialList({{area.mTexture}}));
    archive.Add(texture, Checker(64, area.mLight, area.mDark), true);
    archive.Add(name + "_obj.slb", ObjectTable(area.mName));
    archive.Add(name + "_pos.slb", PositionTable(area.mPositions));
    if (name == "are1") {
        // The creature talks with the hero who walks into the box by the gate.
        archive.Add(name + "_trigger.slb", TriggerTable(area.mNextArea, MrSampleConversationTriggerBox()));
        archive.Add(name + "_CONV.slb", MrSampleConversationTable());
    } else {
        archive.Add(name + "_trigger.slb", TriggerTable(area.mNextArea));
    }
    if (name == "are1") {
        // The creature stands by the gate, just left of the hero's way to it, where the hero
        // faces it from the ledge.
        archive.Add(name + "_char.slb", MrSampleCharacterTable(kSampleCharacterKind,
                                                               {-3.0f, kAreaY, kAreaZ - kFloorHalf + 6.0f}));
        archive.Add(name + "_light.slb", MrSampleLightTable({kAreaX, kAreaY, kAreaZ}));
        archive.Add(name + "_spot.slb", MrSampleSpotTable({kAreaX, kAreaY, kAreaZ}));
    }
    MrAddSampleAreaObjects(archive, name, {kAreaX, kAreaY, kAreaZ}, kFloorHalf, area.mBlocks, kBlockHalf,
                           kBlockHeight, area.mLedges);
    MrAddSampleMoveables(archive, name);
    if (name == "are2")
        MrAddSampleHive(archive, {kAreaX, kAreaY, kAreaZ});
    MrAddSamplePortalMarker(archive, name);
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
          {"ph01", 300, kAreaY + 50, kAreaZ + 300, kPickUp},
          // Where the game starts the hero: on the ledge near the gate, facing it.
          {"st02", 0, kAreaY + kLedgeHeight, kLedgeZ + 4, kStartPosition},
          {"lk02", 0, kAreaY, kAreaZ - kFloorHalf, kStartPosition},
          // On the hero's way from the ledge to the gate, so that walking there collects it.
          {"pe03", 0, kAreaY, kAreaZ - kFloorHalf + 10, kPickUp}},
         "are2",
         {{0, kAreaZ - kLedgeZ, kLedgeHalf, kLedgeHeight}, MrSampleBallWallBlock()}},
        {"are2",
         "Stone",
         0xFFB0B0B8u,
         0xFF606068u,
         {{-400, -400}, {400, -400}, {0, 500}},
         {{"st01", 0, kAreaY, kAreaZ + 900, kStartPosition},
          {"lk01", 0, kAreaY, kAreaZ, kStartPosition},
          {"pe02", 0, kAreaY + 50, kAreaZ + 200, kPickUp},
          {kSampleHiveStart, MrSampleHiveStart({kAreaX, kAreaY, kAreaZ})[0], kAreaY,
           MrSampleHiveStart({kAreaX, kAreaY, kAreaZ})[2], kStartPosition}},
         "are1",
         {}},
    };
    std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> files;
    MrAddSampleCutScene(level);
    files.emplace_back("Levels/lev1/lev1.blk", level.Bytes());
    for (const MtSampleArea& area : areas)
        files.emplace_back(std::filesystem::path("Levels/lev1") / (std::string(area.mName) + ".blk"),
                           AreaArchive(area));
    return files;
}
