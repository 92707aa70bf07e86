#include "tools/sample/MfSampleLevel.h"

#include "tools/sample/MfSampleAreaObjects.h"
#include "tools/sample/MfSampleBoss.h"
#include "tools/sample/MfSampleConversation.h"
#include "tools/sample/MfSampleCourt.h"
#include "tools/sample/MfSampleLayout.h"
#include "tools/sample/MfSampleLights.h"
#include "tools/sample/MfSampleMesh.h"
#include "tools/sample/MfSampleMoveables.h"
#include "tools/sample/MfSampleParticles.h"
#include "tools/sample/MfSampleSlope.h"
#include "tools/sample/MfSampleSurfaces.h"
#include "tools/sample/MfSampleTextures.h"

#include "tools/formats/MfMaterialListWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/sample/MfSampleCutScene.h"
#include "tools/sample/MfSampleHive.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>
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

using MtOrigin = std::array<float, 3>;

// The area's model, its row in the object table and its tables. World coordinates: y up; the
// areas' courts lie between the area's origin and the game camera's first eye at (0, 0, 6000).
struct MtSampleArea {
    const char* mName;
    // Where the area's main model stands; the plan counts from here.
    MtOrigin mOrigin;
    // The ground's and the walls' tones.
    MtULong mGroundLight, mGroundDark, mWall;
    std::vector<MtPosition> mPositions;
    const char* mNextArea;
};

constexpr float kAreaX = 0.0f, kAreaY = -400.0f, kAreaZ = 3000.0f;
constexpr MtOrigin kAreaOrigin = {kAreaX, kAreaY, kAreaZ};
// The world's z of a point of the plan, whose z counts from the area's origin.
constexpr float At(float z)
{
    return kAreaZ + z;
}

std::vector<MtUInt8> ObjectTable(const char* area, const MtOrigin& origin)
{
    std::vector<MtSampleObject> objects = {{"main", origin, kObjArea}};
    for (const MtSampleObject& object : MrSampleAreaObjects(area, origin))
        objects.push_back(object);
    for (const MtSampleObject& object : MrSampleMoveables(area, origin))
        objects.push_back(object);
    for (const MtSampleObject& object : MrSamplePortalMarker(area, origin))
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

// The given boxes; one plane across the gate in the far wall that leads into the other area, the
// hero arriving at its "st01" and facing its "lk01".
std::vector<MtUInt8> TriggerTable(const MtOrigin& origin, const char* nextArea,
                                  const std::vector<MtUInt8>& boxRows = {})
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
    // Across the opening of the far wall, up to the lintel.
    const float x = origin[0], farZ = origin[2] + kSampleGateZ, bottom = origin[1], top = bottom + 8.0f;
    const float g = kSampleGateHalf;
    for (const auto& corner : {std::array<float, 3>{x - g, bottom, farZ},
                               {x + g, bottom, farZ},
                               {x + g, top, farZ},
                               {x - g, top, farZ}})
        for (float value : corner)
            image.PutFloat(value);
    for (float value : {0.0f, 0.0f, 1.0f})
        image.PutFloat(value);
    image.PutU32(Code(nextArea));
    image.PutU32(Code("st01"));
    image.PutU32(Code("lk01"));
    return image.Bytes();
}

// The main model, in the model's frame (z up), where the world's (x, y, z) is the model's
// (x, -z, y): the floors, the walls, the ledge and in are1 the ramp, each in its texture.
McAreaModel MainModel(const std::string& name)
{
    constexpr float kGroundTile = 8.0f, kWallTile = 4.0f;
    McAreaModel model;
    model.UseTexture(kSampleGround);
    for (const MtSampleRect& floor : MrSampleFloors(name)) {
        const float x0 = floor.mMinX, x1 = floor.mMaxX, y0 = -floor.mMaxZ, y1 = -floor.mMinZ;
        model.QuadUV({{{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}}},
                     {{{x0 / kGroundTile, y0 / kGroundTile},
                       {x1 / kGroundTile, y0 / kGroundTile},
                       {x1 / kGroundTile, y1 / kGroundTile},
                       {x0 / kGroundTile, y1 / kGroundTile}}});
    }
    for (const MtSampleBox& box : MrSampleCourtBoxes(name)) {
        model.UseTexture(box.mSurface);
        model.Box(box.mMinX, -box.mMaxZ, box.mMaxX, -box.mMinZ, box.mMinY, box.mMaxY, kWallTile);
    }
    if (name == "are1") {
        model.UseTexture(kSampleLedge);
        MrAddSampleSlope(model);
    }
    return model;
}

std::vector<MtUInt8> AreaArchive(const MtSampleArea& area)
{
    const std::string name = area.mName;
    const std::string ground = name + "Ground", wall = name + "Wall", ledge = name + "Ledge";
    McBlockArchiveWriter archive;
    archive.Add("main.x", MrXWriteModel(MainModel(name).Model(std::vector<std::string>{
                                            ground + ".tga", wall + ".tga", ledge + ".tga"}),
                                        MeXFileForm::kBinary));
    archive.Add("main.TNG", MrWriteMaterialList({{ground}, {wall}, {ledge}}));
    archive.Add(ground + ".tga", MrSampleGroundTexture(area.mGroundLight, area.mGroundDark), true);
    archive.Add(wall + ".tga", MrSampleWallTexture(area.mWall), true);
    archive.Add(ledge + ".tga", MrSampleWallTexture(0xFFB08850u), true);
    archive.Add(name + "_obj.slb", ObjectTable(area.mName, area.mOrigin));
    archive.Add(name + "_pos.slb", PositionTable(area.mPositions));
    if (name == "are1") {
        // The creature talks with the hero who walks into the box before the gate.
        archive.Add(name + "_trigger.slb",
                    TriggerTable(area.mOrigin, area.mNextArea, MrSampleConversationTriggerBox()));
        archive.Add(name + "_CONV.slb", MrSampleConversationTable());
    } else if (name == "are3") {
        // The boss wakes as the hero walks into the box past its arrival.
        archive.Add(name + "_trigger.slb",
                    TriggerTable(area.mOrigin, area.mNextArea, MrSampleBossTriggerBox(area.mOrigin)));
    } else {
        archive.Add(name + "_trigger.slb", TriggerTable(area.mOrigin, area.mNextArea));
    }
    archive.Add(name + "_light.slb", MrSampleLightTable(area.mOrigin));
    if (name == "are1") {
        // The creature stands left of the hero's way, in sight from the ledge.
        archive.Add(name + "_char.slb", MrSampleCharacterTable(kSampleCharacterKind, kSampleCreatureAt));
        archive.Add(name + "_spot.slb", MrSampleSpotTable(area.mOrigin));
    }
    MrAddSampleAreaObjects(archive, name, area.mOrigin);
    MrAddSampleMoveables(archive, name);
    if (name == "are2")
        MrAddSampleHive(archive, area.mOrigin);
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

// The hero's elemental shot in eight frames: a pale yellow glow that fades out from its middle
// and flickers in size.
void ShotFrames(McBlockArchiveWriter& art)
{
    constexpr MtUInt16 kSize = 16;
    constexpr int kFrames = 8;
    for (int frame = 0; frame < kFrames; ++frame) {
        const float radius = 6.0f + float(frame % 2);
        std::vector<MtULong> pixels;
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const float dx = float(x) - 7.5f, dy = float(y) - 7.5f;
                const float fade = std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / radius);
                pixels.push_back(MtULong(std::lround(255.0f * fade * fade)) << 24 | 0xFFF0A0u);
            }
        char name[64];
        std::snprintf(name, sizeof name, "uvnoprojectile%04d.tga", frame);
        art.Add(name, MrBuildTGA(kSize, kSize, pixels));
    }
}

} // namespace

std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> MrSampleLevel(McBlockArchiveWriter& art)
{
    art.Add("loading.tga", LoadingPicture());
    PickUpFrames(art, "sphere", 12, 0x40A0FF);
    PickUpFrames(art, "fruit", 32, 0xFF8020);
    // The ammunition pickup of the first element shows the frames of the status screen's
    // ammunition icon, which share its name.
    ShotFrames(art);

    // The level's archive, current while the level is: the game reads the level's tables from it.
    McBlockArchiveWriter level;
    level.Add("material.slb", MrSampleMaterialTable());
    // The under-water caustics, frames 00 to 30.
    for (int frame = 0; frame <= 30; ++frame) {
        char name[64];
        std::snprintf(name, sizeof name, "uv_lev_21xx_water_4%02d.tga", frame);
        level.Add(name, Flat(8, 8, 0xFF3060A0u + MtULong(frame) * 0x020200u));
    }

    // The hero arrives in either area just inside the near wall, facing the gate; in are1 the game
    // starts it on the ledge. Pickups float at the hero's waist.
    const float ledgeTop = kAreaY + kSampleLedgeHeight;
    const MtOrigin& arena = kSampleArenaOrigin;
    const MtSampleArea areas[] = {
        {"are1",
         kAreaOrigin,
         0xFF6DB84Au,
         0xFF2F6A26u,
         0xFF9A9488u,
         {{"st01", -14, kAreaY, At(-1104), kStartPosition},
          {"lk01", 0, kAreaY, At(kSampleGateZ), kStartPosition},
          {"pe01", -14, kAreaY + 1.5f, At(-1130), kPickUp},
          {"ph01", 14, kAreaY + 1.5f, At(-1128), kPickUp},
          // Where the game starts the hero: on the ledge, facing the gate.
          {"st02", kSampleLedgeAt[0], ledgeTop, At(kSampleLedgeAt[1] + 4.0f), kStartPosition},
          {"lk02", 0, kAreaY, At(kSampleGateZ), kStartPosition},
          // Ten shots more, on the ledge on the hero's way down the court.
          {"am01", kSampleLedgeAt[0], ledgeTop + 1.5f, At(kSampleLedgeAt[1] - 4.0f), kPickUp},
          // On the hero's way from the vine to the gate, so that walking there collects it.
          {"pe03", 3.5f, kAreaY, At(-1192), kPickUp}},
         "are2"},
        {"are2",
         kAreaOrigin,
         0xFFB8B4A8u,
         0xFF6E6A62u,
         0xFF8088A0u,
         {{"st01", 0, kAreaY, At(-1104), kStartPosition},
          {"lk01", 0, kAreaY, At(kSampleGateZ), kStartPosition},
          {"pe02", 0, kAreaY + 1.5f, At(-1130), kPickUp},
          {kSampleHiveStart, MrSampleHiveStart(kAreaOrigin)[0], kAreaY, MrSampleHiveStart(kAreaOrigin)[2],
           kStartPosition}},
         "are3"},
        // The boss's arena: an open court of dark earth.
        {"are3",
         arena,
         0xFF8A6A40u,
         0xFF5A4020u,
         0xFF706050u,
         {{"st01", arena[0], arena[1], arena[2] + kSampleArenaNearZ - kSampleArrivalDepth, kStartPosition},
          {"lk01", arena[0], arena[1], arena[2] + kSampleGateZ, kStartPosition}},
         // Its far gate leads nowhere while the fight lasts: the script opens it to are1 once
         // the boss is beaten.
         "????"},
    };
    std::vector<std::pair<std::filesystem::path, std::vector<MtUInt8>>> files;
    MrAddSampleCutScene(level);
    files.emplace_back("Levels/lev1/lev1.blk", level.Bytes());
    for (const MtSampleArea& area : areas)
        files.emplace_back(std::filesystem::path("Levels/lev1") / (std::string(area.mName) + ".blk"),
                           AreaArchive(area));
    return files;
}
