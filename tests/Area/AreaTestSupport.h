#pragma once
// A game with its renderers, HUD camera, scene database and views on the recording device, a
// temporary folder mounted as "Root" for the level's archives, and the writers of the area
// tables the tests load.

#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCompressionCallback.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDrawableTexture.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRendererDirector.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "tests/Directors/DirectorsTestSupport.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfHiveTableWriter.h"
#include "tools/formats/MfSLKImageBuilder.h"
#include "tools/formats/MfTileFontWriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Opens the game's set-up and clean-up steps.
class McGameSteps : public GcGame {
public:
    using GcGame::CleanUpDatabase;
    using GcGame::SetUpCamera;
    using GcGame::SetUpDatabase;
    using GcGame::SetUpRenderer;
    using GcGame::SetUpView;
};

// A four-character name as an identifier's value.
inline MtULong Code(const char* name)
{
    return McMLOSIFoundation::StringToIdentifier(_McBaseString(name)).mIdentifier;
}

// One row of a position table.
struct MtPositionRow {
    const char* mID;
    std::array<float, 3> mPos;
    MtULong mFlags;
};

// One row of an object table: identifier, position and flags.
struct MtObjectRow {
    const char* mID;
    std::array<float, 3> mPos;
    MtULong mFlags;
};

inline std::vector<MtUInt8> MrObjectTable(const std::vector<MtObjectRow>& rows)
{
    McSLKImageBuilder image;
    image.PutU32(MrFourCC("????"));
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (const MtObjectRow& row : rows) {
        image.PutU32(Code(row.mID));
        for (float value : row.mPos)
            image.PutFloat(value);
        for (int i = 0; i < 10; ++i)
            image.PutU32(0);
        image.PutU32(row.mFlags);
    }
    return image.Bytes();
}

inline std::vector<MtUInt8> MrPositionTable(const std::vector<MtPositionRow>& rows)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (const MtPositionRow& row : rows) {
        image.PutU32(Code(row.mID));
        for (float value : row.mPos)
            image.PutFloat(value);
        image.PutU32(row.mFlags);
    }
    return image.Bytes();
}

// Boxes and planes named by their identifiers; every coordinate of row r is r, the boxes'
// maximum corners r + 1, the planes' destinations "dst" and a digit.
inline std::vector<MtUInt8> MrTriggerTable(const std::vector<const char*>& boxes,
                                           const std::vector<const char*>& planes)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(boxes.size()));
    const MtULong boxList = image.PutVector(MtULong(boxes.size()), 0);
    image.PutU32(MtULong(planes.size()));
    const MtULong planeList = image.PutVector(MtULong(planes.size()), 0);
    image.SetU32(boxList + 4, image.Size());
    for (std::size_t r = 0; r < boxes.size(); ++r) {
        image.PutU32(Code(boxes[r]));
        for (int i = 0; i < 3; ++i)
            image.PutFloat(float(r));
        for (int i = 0; i < 3; ++i)
            image.PutFloat(float(r) + 1.0f);
    }
    image.SetU32(planeList + 4, image.Size());
    for (std::size_t r = 0; r < planes.size(); ++r) {
        image.PutU32(Code(planes[r]));
        for (int i = 0; i < 15; ++i)
            image.PutFloat(float(r));
        image.PutU32(MrFourCC("dst0") + MtULong(r));
        image.PutU32(MrFourCC("st01"));
        image.PutU32(MrFourCC("lk01"));
    }
    return image.Bytes();
}

// Spot lights named by their identifiers: row r stands at (r, 10, 0), shines straight down,
// white at intensity 1, with cones of 30 and 45 degrees and range 20.
inline std::vector<MtUInt8> MrSpotTable(const std::vector<const char*>& ids)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(ids.size()));
    const MtULong list = image.PutVector(MtULong(ids.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (std::size_t r = 0; r < ids.size(); ++r) {
        image.PutU32(Code(ids[r]));
        for (float value :
             {float(r), 10.0f, 0.0f, 0.0f, -1.0f, 0.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 30.0f, 45.0f, 20.0f})
            image.PutFloat(value);
    }
    return image.Bytes();
}

// One row of a light table: identifier, x y z (position or direction), range and flags; white
// at intensity 1.
struct MtLightRow {
    const char* mID;
    std::array<float, 3> mAt;
    float mRange;
    MtULong mFlags;
};

inline std::vector<MtUInt8> MrLightTable(const std::vector<MtLightRow>& rows)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (const MtLightRow& row : rows) {
        image.PutU32(Code(row.mID));
        for (float value : {row.mAt[0], row.mAt[1], row.mAt[2], 1.0f, row.mRange, 1.0f, 1.0f, 1.0f, 1.0f})
            image.PutFloat(value);
        image.PutU32(row.mFlags);
    }
    return image.Bytes();
}

// A conversation table: one partner per entry, named by its object identifier, with the given
// number of conversations; conversation n starts on condition n and sets condition n + 1, and
// holds one frame.
inline std::vector<MtUInt8> MrConversationTable(const std::vector<std::pair<const char*, MtULong>>& partners)
{
    McSLKImageBuilder image;
    const MtULong list = image.PutVector(MtULong(partners.size()), 0);
    image.SetU32(list + 4, image.Size());
    std::vector<MtULong> conversationLists;
    for (const auto& [partner, count] : partners) {
        image.PutU32(Code("ruk "));
        image.PutU32(Code("spkr"));
        image.PutU32(Code(partner));
        conversationLists.push_back(image.PutVector(count, 0));
    }
    for (std::size_t p = 0; p < partners.size(); ++p) {
        image.SetU32(conversationLists[p] + 4, image.Size());
        std::vector<MtULong> frameLists;
        for (MtULong n = 0; n < partners[p].second; ++n) {
            for (MtULong value : {MtULong(1), n, n + 1, MtULong(7), n})
                image.PutU32(value);
            frameLists.push_back(image.PutVector(1, 0));
        }
        for (const MtULong frames : frameLists) {
            image.SetU32(frames + 4, image.Size());
            for (MtULong value : {0, 1, 0x48, 2, 0})
                image.PutU32(value);
            image.PutOffset(image.Size() + 4);
            image.PutText("#a01");
            image.Align(4);
        }
    }
    return image.Bytes();
}

class McAreaTestBase : public McViewTestBase {
protected:
    McAreaTestBase()
    {
        McDrawableContext::mD3DDevice = mDevice;
        mRoot.Mount("quarvine");
        MrCompressionInit(false);
        McGameSteps::SetUpRenderer();
        McGameSteps::SetUpCamera();
        McGameSteps::SetUpDatabase();
        McGameSteps::SetUpView();
        GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
        GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
    }

    ~McAreaTestBase() override
    {
        McGameSteps::CleanUpDatabase();
        GcGame::sMainEmitterNode = nullptr;
        GcGame::sMainParticleNode = nullptr;
        GcGame::sMainProjectileNode = nullptr;
        GcGame::sCamera = nullptr;
        MrInitCameraDirector(true);
        MrInitRendererDirector(true);
        MrInitRenderObjectDirector(true);
        McDrawableSwitches::sCausticTextures.clear();
        // After the directors let go of them: the cached models hold textures of this device.
        McDrawableModel::FlushCache();
        McDrawableTexture::FlushCache();
        GcCollisionPhysicsGroup::ResetNodes();
        GcCollisionPhysicsGroup::sFadeState = GcCollisionPhysicsGroup::kNoFade;
        MrSetCurBlockFile(nullptr);
        MrSetCurSecondBlockFile(nullptr);
        GcAreaDirector::sAreaBlock.Cleanup();
        GcAreaDirector::sLevelBlock.Cleanup();
        GcAreaDirector::sLevelID = kNoIdentifier;
        GcAreaDirector::sCurAreaID = kNoIdentifier;
        MrInitFileManager(true);
        MrCompressionInit(true);
        mRoot.Release();
        mDevice->SetIndices(nullptr, 0);
        mDevice->SetStreamSource(0, nullptr, 0);
        McDrawableContext::mD3DDevice = nullptr;
    }

    // Writes the area's archive "Levels/lev1/are1.blk" holding the given tables, and the
    // loading bar's font.
    void WriteArea(McBlockArchiveWriter& archive) const
    {
        const std::filesystem::path path = mRoot / "Data/Levels/lev1/are1.blk";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(archive.Write(path));
        WriteFont();
    }

    // The font every area load's loading bar reads.
    void WriteFont() const
    {
        std::filesystem::create_directories(mRoot / "Data/Art/Fonts");
        const std::vector<MtUInt8> font = MrWriteTileFontArchive("QuarvineFont", MrPixelFont(1, 0xFFFFFFFFu));
        std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary)
            .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    }

    McScratchRoot mRoot;
};
