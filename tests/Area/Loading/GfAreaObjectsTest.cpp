// An area's scenery, characters and visual objects: the object, character and instance tables
// as the area load reads them (the sample areas' included), the area model's collision, script
// class and lens flare, and the visual object's matrix.
#include "tests/Area/AreaTestSupport.h"

#include "Area/GfArea.h"
#include "Area/GfGameUtils.h"
#include "Area/GfVisualObject.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfBackDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfTransDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Events/GfEventManager.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfMemory.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Hud/GfSprite.h"
#include "platform/d3d/MfD3DMath.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/support/MfArenaSqueeze.h"
#include "tools/collision/MfBCLWriter.h"
#include "tools/collision/MfOctreeImageBuilder.h"
#include "tools/formats/MfTGAWriter.h"
#include "tools/osi/MfOSIAssembler.h"
#include "tools/sample/MfSampleCharacter.h"
#include "tools/xfile/MfXModelWriter.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

namespace {

// Tables are written with Code(text) and looked up with Id(text), so both sides of a check come
// from the same conversion of the same text.
McIdentifier Id(const char* text)
{
    return McIdentifier(Code(text));
}

using MtRecords = std::vector<std::pair<std::string, std::string>>;

// Looks among the group's direct children by pointer. A null group or node counts as "not a
// child", so a failed lookup reads as hidden; a check that expects hidden has to make sure first
// that the node exists.
bool IsChild(McRenderNodeGroup* group, McRenderNode* node)
{
    return group && node && std::find(group->begin(), group->end(), node) != group->end();
}

// An identifier and a position.
struct MtPlaced {
    const char* mID;
    std::array<float, 3> mPos;
};

// Builds the table in the order count, vector header, rows. A row is 13 words or 52 bytes: the
// identifier, three floats of position and nine words of filler.
std::vector<MtUInt8> CharacterTable(const std::vector<MtPlaced>& rows)
{
    McSLKImageBuilder image;
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    // The vector's second word is written as 0 and patched once the header is complete, because
    // the rows begin where the image ends at this moment. Anything put between this line and the
    // loop would make the offset point at the wrong place.
    image.SetU32(list + 4, image.Size());
    for (const MtPlaced& row : rows) {
        image.PutU32(Code(row.mID));
        for (float value : row.mPos)
            image.PutFloat(value);
        // The filler keeps the row at its full length, so that the second row starts where a
        // reader expects it. Its pattern would show up as absurd values if it were taken for a
        // field.
        for (int i = 0; i < 9; ++i)
            image.PutU32(0xDEADBEEF);
    }
    return image.Bytes();
}

// Rows of instance identifier, model name and position.
std::vector<MtUInt8> InstanceTable(const std::vector<std::pair<MtPlaced, const char*>>& rows)
{
    // Same scheme as the character table with one more word in front, which moves the count and
    // the vector header four bytes further on. A row is 9 words or 36 bytes: identifier, model,
    // three floats and four words of filler.
    McSLKImageBuilder image;
    image.PutU32(MrFourCC("????"));
    image.PutU32(MtULong(rows.size()));
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    image.SetU32(list + 4, image.Size());
    for (const auto& [row, model] : rows) {
        image.PutU32(Code(row.mID));
        image.PutU32(Code(model));
        for (float value : row.mPos)
            image.PutFloat(value);
        for (int i = 0; i < 4; ++i)
            image.PutU32(0xDEADBEEF);
    }
    return image.Bytes();
}

// Fixture for tests that write an archive, load it with a real loader and then ask the loader's
// records and the static directors what came of it. Since the directors outlive a test, the
// destructor has to undo what the test left in them.
class AreaObjectsTest : public McAreaTestBase {
protected:
    ~AreaObjectsTest() override
    {
        // The directors, octrees and flags below are static. The area's objects go first, then the
        // octrees their collision lies in; whatever stayed here would be found by the next test's
        // lookups and rays.
        mLoader->CleanUpArea();
        GcOctreeDirector::DestroyOctrees();
        gUseCaustics = false;
        // A flag left set would keep the next test's flare hidden until its sun had once been out
        // of view, as the second flare test demonstrates.
        GcArea::sFlareVisible[0] = GcArea::sFlareVisible[1] = false;
        // The cached models hold textures of this test's device.
        McDrawableModel::FlushCache();
    }

    // Area and level are fixed, so a test's table entries must carry the prefix "are1_" to be
    // found. With show false the objects are made and registered but not attached to the scene
    // until ShowArea.
    void Load(bool show = true) { mLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), show); }

    // The sample creature's own archive.
    void WriteCreature() const
    {
        const std::filesystem::path path = mRoot / "Data/Characters/grub.blk";
        std::filesystem::create_directories(path.parent_path());
        const std::vector<MtUInt8> bytes = MrSampleCharacterArchive();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    // The records of the directors that the object, character and instance tables fill.
    MtRecords Records() const
    {
        // Keeps the order of the loader's list, which the tests compare exactly. The four
        // directors differ, so an entry gives at most one pair, and an object under another
        // director, such as the unlit one, gives none and must be looked up directly.
        MtRecords records;
        for (const _GcAreaInfo& info : mLoader->mAreaInfo)
            for (McIdentifier director :
                 {kAreaDirector, kTransDirector, kBackDirector, GcModelDirector::kModelDirector})
                if (info.whichDirector == director)
                    records.emplace_back(MrAsString(info.objID).c_str(), MrAsString(director).c_str());
        return records;
    }

    // The sample test replaces this loader for its second area; the assignment drops the old one,
    // which by then has been cleaned up.
    McAutoRefPtr<GcAreaLoader> mLoader = new GcAreaLoader;
};

// Runs both sample areas through one set of checks in a single test, so the second pass also shows
// that the first area left nothing behind in the directors or octrees.
TEST_F(AreaObjectsTest, TheSampleAreasBuildTheirScenerySurfaceCharactersAndVisualObjects)
{
    // The loader reads below the test's own root. Linking the sample data in there lets the real
    // files be loaded without copying them.
    std::filesystem::create_directory_symlink(QUARVINE_SAMPLE_DATA, mRoot / "Data");
    for (const char* area : {"are1", "are2"}) {
        SCOPED_TRACE(area);
        // The loader is driven directly here, so the current area is set by hand. The archive of
        // the pass before is dropped, so that the second area cannot be served from the first
        // one's archive.
        GcAreaDirector::sCurAreaID = Id(area);
        GcAreaDirector::sAreaBlock.Cleanup();
        mLoader = new GcAreaLoader;
        mLoader->LoadArea(_McBaseString(area), _McBaseString("lev1"), true);

        // The first area holds the crate, the ball, the portal's marker and the sample creature.
        MtRecords expected = {{"main", "ardr"}, {"watr", "trdr"}, {"bkg1", "bkdr"}};
        // Comparing with a std::string compares the text; two plain character pointers would
        // compare addresses. The creature stands after the objects and before the posts because
        // characters are recorded between the object rows and the instance rows.
        if (area == std::string("are1"))
            expected.insert(expected.end(),
                            {{"crat", "ardr"}, {"ball", "ardr"}, {"prtl", "ardr"}, {"grub", "mldr"}});
        expected.insert(expected.end(), {{"pst1", "ardr"}, {"pst2", "ardr"}});
        // The second area's corner pool and plant follow its sky; its hive comes last.
        if (area == std::string("are2")) {
            // Index 3 is just behind main, watr and bkg1, so the second area's full order is main,
            // watr, bkg1, wat2, plnt, pst1, pst2, hv01.
            expected.insert(expected.begin() + 3, {{"wat2", "trdr"}, {"plnt", "ardr"}});
            expected.push_back({"hv01", "ardr"});
        }
        EXPECT_EQ(Records(), expected);

        // The main model's surface stands where the model does: the court's floor 400 below the
        // origin.
        const GtRayResult floor =
            GcOctreeDirector::CastRay(McPoint3d(0, -396, 1850), McPoint3d(0, -800, 1850));
        // mPolys tells whether the ray met anything. The hit point is meaningful just when it is
        // set, so it is checked first.
        EXPECT_TRUE(floor.mPolys);
        EXPECT_NEAR(floor.mHit.mY, -400.0f, 0.01f);
        // In the first area the ball's ramp rises from x -41.495 to -21.495, 5 high, across z 1825
        // to 1845: half way up at its middle.
        const GtRayResult ramp =
            GcOctreeDirector::CastRay(McPoint3d(-31.495f, -396, 1835), McPoint3d(-31.495f, -800, 1835));
        EXPECT_TRUE(ramp.mPolys);
        // The ray goes down at the ramp's middle, 10 of its 20 units along, where it is 2.5 high:
        // -400 + 2.5 = -397.5. The second area has no ramp there, and the same ray reaches the
        // floor at -400.
        EXPECT_NEAR(ramp.mHit.mY, area == std::string("are1") ? -397.5f : -400.0f, 0.01f);

        // The cast yields null both for a missing node and for one of another class, so the
        // assertion below covers the two cases and guards the reads after it.
        auto* water = dynamic_cast<GcArea*>(GcTransDirector::Get(Id("watr"), Id(area)));
        ASSERT_NE(water, nullptr);
        EXPECT_TRUE(water->mModel);
        EXPECT_FLOAT_EQ(water->GetPosition().mX, 22.0f);
        EXPECT_TRUE(IsChild(GcTransDirector::sTransNode, water));
        // The model's point of greatest second coordinate, moved but not turned.
        EXPECT_FLOAT_EQ(water->GetGreatestZ().y, -400.0f + 8.0f);
        EXPECT_TRUE(IsChild(GcGame::sMainBackNode, GcBackDirector::Get(Id("bkg1"))));

        auto* post = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(Id("pst2")));
        ASSERT_NE(post, nullptr);
        EXPECT_TRUE(post->mModel);
        // Beside the gate's opening, against the far wall.
        EXPECT_FLOAT_EQ(post->mMatrix._41, 5.6f);
        // _41 and _43 are the x and z of the matrix's translation row, so this reads the post's
        // place from what is drawn and not from a stored position.
        EXPECT_FLOAT_EQ(post->mMatrix._43, 1799.6f);
        EXPECT_TRUE(IsChild(GcAreaDirector::sAreaNode, post));

        // The lookup is null in the second area, which has no creature, and the block is skipped.
        // A creature missing from the first area is caught by the record list above.
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(Id("grub")))) {
            EXPECT_EQ(character->GetInputState(), kAIInput);
            EXPECT_FLOAT_EQ(character->mMoveInterpreter->mPosition.mZ, 1860.0f);
            EXPECT_TRUE(GcModelDirector::IsShown(Id("grub")));
        }

        // Both areas use the identifiers watr, bkg1 and pst1, so objects left registered here
        // would be mistaken for the next area's own.
        mLoader->CleanUpArea();
        EXPECT_EQ(GcModelDirector::Get(Id("grub")), nullptr);
        EXPECT_EQ(GcTransDirector::Get(Id("watr"), Id(area)), nullptr);
        EXPECT_EQ(GcBackDirector::Get(Id("bkg1")), nullptr);
        EXPECT_EQ(GcAreaDirector::Get(Id("pst1")), nullptr);
    }
}

// Traces how the flag word picks the kind. With 0x010 set the row makes an area, and 0x008 or
// 0x020 beside it changes nothing; 0x100 beside it moves the area to the transparent director.
// Without 0x010, 0x008 makes a background and 0x020 an unlit moveable, with or without 0x100. The
// words 0, 0x100 and 0x001 make nothing.
TEST_F(AreaObjectsTest, EachObjectRowMakesTheKindItsFlagsSelectAndRowsOfNoKindMakeNothing)
{
    // An object the area director holds already under a row's identifier is not an area.
    GcAreaDirector::Add(new GcAreaLoader, Id("ar02"));
    McBlockArchiveWriter archive;
    // The last row's flags would make an area, but its identifier already leads to the loader
    // registered above. That object is no area, so the row must leave no record.
    archive.Add("are1_obj.slb", MrObjectTable({{"ar01", {10, 20, 30}, 0x010},
                                               {"tr01", {1, 2, 3}, 0x110},
                                               {"bk01", {4, 5, 6}, 0x008},
                                               {"bk02", {0, 0, 0}, 0x018},
                                               {"mv01", {0, 0, 0}, 0x030},
                                               {"ul01", {0, 0, 0}, 0x020},
                                               {"no01", {0, 0, 0}, 0x000},
                                               {"tr02", {0, 0, 0}, 0x100},
                                               {"tr03", {0, 0, 0}, 0x120},
                                               {"cy01", {0, 0, 0}, 0x001},
                                               {"ar02", {0, 0, 0}, 0x010}}));
    WriteArea(archive);

    Load(false);

    const MtRecords expected = {
        {"ar01", "ardr"}, {"tr01", "trdr"}, {"bk01", "bkdr"}, {"bk02", "ardr"}, {"mv01", "ardr"}};
    EXPECT_EQ(Records(), expected);
    // These two rows are absent from the list above because Records does not ask for the unlit
    // director. They are moveables, not areas, and tr03 shows that 0x100 does not turn an unlit
    // object into a transparent one.
    for (const char* unlit : {"ul01", "tr03"})
        EXPECT_NE(dynamic_cast<GcMoveableObj*>(GcNoLightDirector::Get(Id(unlit), kNoIdentifier)), nullptr)
            << unlit;
    auto* area = dynamic_cast<GcArea*>(GcAreaDirector::Get(Id("ar01")));
    ASSERT_NE(area, nullptr);
    EXPECT_FLOAT_EQ(area->GetPosition().mX, 10.0f);
    EXPECT_FLOAT_EQ(area->GetPosition().mZ, 30.0f);
    EXPECT_EQ(area->mOwnerAreaID, Id("are1"));
    auto* back = dynamic_cast<GcArea*>(GcBackDirector::Get(Id("bk01")));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->mID, Id("bk01")) << "the back director names the node by the object alone";
    EXPECT_FLOAT_EQ(back->GetPosition().mY, 5.0f);
    McRenderNode* water = GcTransDirector::Get(Id("tr01"), kNoIdentifier);
    // Looks afresh at each call, in the order area, background, transparent. A missing water node
    // counts as not shown, so it would fail the check after ShowArea.
    const auto shown = [&] {
        return std::vector<bool>{IsChild(GcAreaDirector::sAreaNode, area),
                                 IsChild(GcGame::sMainBackNode, back),
                                 IsChild(GcTransDirector::sTransNode, water)};
    };
    EXPECT_EQ(shown(), std::vector<bool>(3, false)) << "a hidden load shows nothing";
    mLoader->ShowArea();
    // The same three pointers are compared throughout: showing attaches the nodes that the hidden
    // load had already made and does not build new ones.
    EXPECT_EQ(shown(), std::vector<bool>(3, true));
    mLoader->HideArea();
    EXPECT_EQ(shown(), std::vector<bool>(3, false));
}

TEST_F(AreaObjectsTest, CharactersAndInstancesStandAtTheirRowsAndEveryInstanceRowIsRecorded)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_obj.slb", MrObjectTable({{"main", {0, 0, 0}, 0x010}}));
    archive.Add("are1_char.slb", CharacterTable({{"grub", {1, 2, 3}}, {"grub", {7, 8, 9}}}));
    WriteCreature();
    // No model called nomd is written, as placement and records do not depend on one. The third
    // row repeats the first row's identifier, and the fourth names the area made from the object
    // table.
    archive.Add("are1_instance.slb", InstanceTable({{{"in01", {1, 2, 3}}, "nomd"},
                                                    {{"in02", {4, 5, 6}}, "nomd"},
                                                    {{"in01", {7, 8, 9}}, "nomd"},
                                                    {{"main", {9, 9, 9}}, "nomd"}}));
    WriteArea(archive);

    Load(false);

    // The second character of a kind gets an identifier of its own; a repeated instance
    // identifier reaches the object registered first: moved, and recorded twice.
    const MtRecords expected = {{"main", "ardr"}, {"grub", "mldr"}, {"gr01", "mldr"}, {"in01", "ardr"},
                                {"in02", "ardr"}, {"in01", "ardr"}, {"main", "ardr"}};
    // The order is objects, characters, instances, and within a table the order of its rows. in01
    // and main appear twice because a row is recorded even when it meets an object that already
    // exists.
    EXPECT_EQ(Records(), expected);
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(Id("gr01")));
    ASSERT_NE(character, nullptr);
    // z 9 belongs to the second grub row, which proves that gr01 is the second creature and not
    // the first one renamed.
    EXPECT_FLOAT_EQ(character->mMoveInterpreter->mPosition.mZ, 9.0f);
    auto* instance = dynamic_cast<GcVisualObject*>(GcAreaDirector::Get(Id("in01")));
    ASSERT_NE(instance, nullptr);
    // The first row put in01 at x 1; the third row reached the same object and moved it to x 7.
    EXPECT_FLOAT_EQ(instance->mMatrix._41, 7.0f);
    // A freshly constructed visual object carries a key mixed from object and area, as the last
    // test shows. After the load it answers to the bare object identifier.
    EXPECT_EQ(instance->mID, Id("in01"));
    auto* main = dynamic_cast<GcArea*>(GcAreaDirector::Get(Id("main")));
    ASSERT_NE(main, nullptr);
    EXPECT_FLOAT_EQ(main->GetPosition().mX, 0.0f) << "an instance row never moves an area";

    // Characters are shown through the model director's own state, while visual objects are shown
    // by being a child of the area node, so the two need different checks.
    EXPECT_FALSE(GcModelDirector::IsShown(Id("gr01")));
    EXPECT_FALSE(IsChild(GcAreaDirector::sAreaNode, instance));
    mLoader->ShowArea();
    EXPECT_TRUE(GcModelDirector::IsShown(Id("gr01")));
    EXPECT_TRUE(IsChild(GcAreaDirector::sAreaNode, instance));
}

// A bad count must cost the whole table, its one intact row included, while tables that follow are
// still read.
TEST_F(AreaObjectsTest, CharacterAndInstanceTablesWhoseRowsRunPastTheirEndMakeNothing)
{
    // Each table's count claims a row more than its image holds; the next table still loads.
    std::vector<MtUInt8> characters = CharacterTable({{"npcA", {1, 2, 3}}});
    std::vector<MtUInt8> instances = InstanceTable({{{"in01", {1, 2, 3}}, "nomd"}});
    // The count was 1, so changing its lowest byte is enough to claim 2. In the instance table it
    // lies four bytes further on, behind the extra leading word. The claimed second row would
    // begin exactly at the image's end.
    characters[4] = 2;
    instances[8] = 2;
    McBlockArchiveWriter archive;
    archive.Add("are1_char.slb", characters);
    archive.Add("are1_instance.slb", instances);
    archive.Add("are1_obj.slb", MrObjectTable({{"main", {0, 0, 0}, 0x010}}));
    WriteArea(archive);

    Load();

    EXPECT_EQ(Records(), (MtRecords{{"main", "ardr"}}));
    EXPECT_EQ(GcModelDirector::Get(Id("npcA")), nullptr);
    EXPECT_EQ(GcAreaDirector::Get(Id("in01")), nullptr);
}

// Constructs areas directly, without a loader, to separate the two conditions of the flare: the
// piece must be main and its owner must be bech. The first area meets just the former, the second
// just the latter, the third both.
TEST_F(AreaObjectsTest, TheAreaModelImportsItsOctreeImageAndOnlyMainOfBechCarriesTheFlare)
{
    // One triangle, covering the half of the square where z is at least x. The ray at (-5, 5)
    // passes through its inside.
    const std::vector<GcPolyNC> floor = {GcPolyNC({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, MtInt16(0))};
    McBlockArchiveWriter archive;
    archive.Add("main.ocl", MrBuildOctreeImage(floor));
    WriteArea(archive);
    // No loader runs in this test, so the archive has to be opened by hand before the first area
    // looks for its octree image.
    GcAreaDirector::LoadAreaBlockHeader();

    const McAutoRefPtr<GcArea> plain =
        new GcArea("main", Id("main"), McPoint3d(0, -50, 0), "Root/Data/Levels/lev1/are1", Id("are1"), false);
    ASSERT_TRUE(GcOctreeDirector::sMain);
    // The area refers to the octree that the director holds; DestroyOctrees can therefore take it
    // away while the area lives on, which the end of this test relies on.
    EXPECT_EQ(plain->mOctree, GcOctreeDirector::sMain.get());
    const GtRayResult ground = GcOctreeDirector::CastRay(McPoint3d(-5, 0, 5), McPoint3d(-5, -100, 5));
    EXPECT_TRUE(ground.mPolys);
    EXPECT_FLOAT_EQ(ground.mHit.mY, -50.0f) << "placed at the position";
    EXPECT_EQ(GcNoLightDirector::Get(Id("f000"), kNoIdentifier), nullptr);

    const McAutoRefPtr<GcArea> water =
        new GcArea("watr", Id("watr"), McPoint3d(), nullptr, Id("bech"), false);
    EXPECT_EQ(water->mOctree, nullptr) << "no secondary octree";
    EXPECT_EQ(GcNoLightDirector::Get(Id("f000"), kNoIdentifier), nullptr);

    {
        // The inner scope ends the area's life before the check below it, which expects the eight
        // sprites to leave the director together with their area.
        const McAutoRefPtr<GcArea> flare =
            new GcArea("main", Id("main"), McPoint3d(), nullptr, Id("bech"), false);
        EXPECT_EQ(flare->mID, McIdentifier(0xB6725AD1u));
        for (const char* id : {"f000", "l001", "l002", "l003", "l100", "l101", "l102", "l103"}) {
            McRenderNode* node = GcNoLightDirector::Get(Id(id), kNoIdentifier);
            ASSERT_NE(node, nullptr) << id;
            // The node's own identifier mixes sprite and area, yet the director still finds it by
            // the sprite's identifier alone.
            EXPECT_EQ(node->mID, McIdentifier(GcEventManager::EventKey(Id(id), Id("bech")))) << id;
            EXPECT_FALSE(IsChild(GcNoLightDirector::sNoLightNode, node)) << "registered hidden";
        }
        EXPECT_EQ(MrGetCurBlockFile(), &GcAreaDirector::sAreaBlock) << "the archive is current again";
    }
    EXPECT_EQ(GcNoLightDirector::Get(Id("l103"), kNoIdentifier), nullptr) << "gone with its area";

    // The octree view after a hide destroyed the octree, and after a later load replaced it:
    // the area must not reach the freed octree (the sanitizer build sees a stale read).
    plain->mRenderOctree = true;
    GcOctreeDirector::DestroyOctrees();
    // Render returns -1 after an ordinary draw too, so the value alone proves little. What counts
    // is that the call comes back without touching the destroyed octree.
    EXPECT_EQ(plain->Render(), -1);
    // Now a main octree exists again, but it is not the one the first area imported. A mere test
    // for "some octree is there" would let the first area through to its stale pointer.
    const McAutoRefPtr<GcArea> later =
        new GcArea("main", Id("main"), McPoint3d(), "Root/Data/Levels/lev1/are1", Id("are2"), false);
    EXPECT_EQ(later->mOctree, GcOctreeDirector::sMain.get());
    EXPECT_EQ(plain->Render(), -1);
}

// A flat square of side 20 about the origin at height y, as a collision mesh.
std::vector<MtUInt8> FloorMesh(float y)
{
    // Two triangles sharing a diagonal cover the whole square, so a ray at (5, 5) meets the mesh
    // at y.
    return MrWriteBCL({{-10, y, -10}, {-10, y, 10}, {10, y, 10}, {10, y, -10}}, {{0, 1, 2, 0}, {0, 2, 3, 0}});
}

// Reads the log from the working directory. A log that cannot be opened gives an empty list, and
// callers that expect a count of 1 also catch a failure logged twice.
std::vector<std::string> ReleaseLogLinesWith(const std::string& text)
{
    std::ifstream log("ReleaseInform.log", std::ios::binary);
    std::vector<std::string> lines;
    for (std::string line; std::getline(log, line);)
        if (line.find(text) != std::string::npos)
            lines.push_back(line);
    return lines;
}

// A piece that ships no octree image is built from its collision mesh; an image, where there is
// one, is taken alone. Without either, or with a damaged mesh, the piece stands without collision.
TEST_F(AreaObjectsTest, AnAreaPieceWithoutAnOctreeImageTakesItsCollisionMesh)
{
    const std::vector<GcPolyNC> floor = {GcPolyNC({-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, MtInt16(0))};
    const std::vector<MtUInt8> empty;
    // The damage is a single missing byte at the end, so the mesh looks right until its length is
    // checked against its contents.
    std::vector<MtUInt8> damaged = FloorMesh(0);
    damaged.pop_back();
    McBlockArchiveWriter archive;
    archive.Add("meshonly.bcl", FloorMesh(20));
    archive.Add("both.ocl", MrBuildOctreeImage(floor));
    archive.Add("both.bcl", FloorMesh(20));
    archive.Add("damaged.bcl", damaged);
    archive.Add("empty.bcl", empty);
    WriteArea(archive);
    GcAreaDirector::LoadAreaBlockHeader();
    const char* const directory = "Root/Data/Levels/lev1/are1";
    // The height at which a ray down through (5, 5) meets the main octree, or nothing.
    const auto ground = [] {
        // The ray spans y 100 to -100, which takes in both possible floors. 1000 lies outside that
        // span and so cannot be confused with a real hit.
        const GtRayResult floor = GcOctreeDirector::CastRay(McPoint3d(5, 100, 5), McPoint3d(5, -100, 5));
        return floor.mPolys ? floor.mHit.mY : 1000.0f;
    };

    // The height reveals the source. The mesh lies at 20 and the image at 0, and the piece stands
    // at -50, so -30 means the mesh was used, -50 the image and 1000 neither. A null log path
    // leaves the log unchecked.
    const struct {
        const char* name;
        float ground;
        const char* logged;
    } cases[] = {
        {"meshonly", -30.0f, nullptr},
        {"both", -50.0f, nullptr},
        {"neither", 1000.0f, nullptr},
        {"damaged", 1000.0f, "Root/Data/Levels/lev1/are1/bcls/damaged.bcl"},
        {"empty", 1000.0f, "Root/Data/Levels/lev1/are1/bcls/empty.bcl"},
    };
    for (const auto& c : cases) {
        // Without this the floor of the case before would still answer the ray, and "neither"
        // would appear to have collision. It also makes the pointer check below hold for failed
        // imports, where both sides are null.
        GcOctreeDirector::DestroyOctrees();
        const McAutoRefPtr<GcArea> piece =
            new GcArea(c.name, Id("main"), McPoint3d(0, -50, 0), directory, Id("are1"), false);
        EXPECT_EQ(ground(), c.ground) << c.name;
        EXPECT_EQ(piece->mOctree, GcOctreeDirector::sMain.get()) << c.name;
        EXPECT_EQ(piece->GetAreaID(), Id("main")) << c.name << ": no error stops the piece";
        if (c.logged) {
            EXPECT_EQ(ReleaseLogLinesWith(c.logged).size(), 1u) << c.name;
        }
    }

    // Without a directory the mesh is the area folder's, named by the first four characters.
    GcOctreeDirector::DestroyOctrees();
    // With no archive current, the mesh written as a loose file below is the one the piece can
    // find.
    MrSetCurBlockFile(nullptr);
    std::filesystem::create_directories(mRoot / "Data/areas/abcd");
    const std::vector<MtUInt8> mesh = FloorMesh(0);
    std::ofstream(mRoot / "Data/areas/abcd/abcd.bcl", std::ios::binary)
        .write(reinterpret_cast<const char*>(mesh.data()), std::streamsize(mesh.size()));
    const McAutoRefPtr<GcArea> loose =
        new GcArea("abcdef", Id("abcd"), McPoint3d(), nullptr, Id("are1"), false);
    McPoint3d hit;
    // The piece's identifier is not main, so its mesh goes to the secondary octree. The water ray
    // from y 5 to -5 has to cross the floor at 0.
    EXPECT_TRUE(GcOctreeDirector::CastWaterRay(McPoint3d(5, 5, 5), McPoint3d(5, -5, 5), &hit) != nullptr);
    EXPECT_EQ(loose->mOctree, GcOctreeDirector::sSecondary.get());
}

// A piece whose collision mesh needs more than the arena holds stands without collision: the
// import gives back what it built, the log names the mesh and the reason once, the octree in place
// stays and the next piece loads as before.
TEST_F(AreaObjectsTest, AnAreaPieceWhoseMeshFillsTheArenaStandsWithoutCollision)
{
    McBlockArchiveWriter archive;
    archive.Add("meshonly.bcl", FloorMesh(20));
    archive.Add("scattered.bcl", MrScatteredTrianglesBCL(200, 1));
    WriteArea(archive);
    GcAreaDirector::LoadAreaBlockHeader();
    const char* const directory = "Root/Data/Levels/lev1/are1";
    const McAutoRefPtr<GcArea> floor =
        new GcArea("meshonly", Id("main"), McPoint3d(0, -50, 0), directory, Id("are1"), false);
    // Kept to compare addresses later: a failed import must leave this very octree in place, not
    // an equal one built again.
    const GcSurfaceOctree* octree = GcOctreeDirector::sMain.get();
    ASSERT_NE(octree, nullptr);

    {
        // Unused model records of the floor's or earlier loads would be given back below too.
        McDrawableModel::FlushCache();
        const McArenaSqueeze small(4000000);
        // Measured after the flush and after the arena is squeezed, since both change the amount
        // of free memory. The piece lives in a scope of its own so that its memory is back before
        // the second measurement.
        const MtULong free = MrTotalOfFreeBlocks();
        {
            const McAutoRefPtr<GcArea> piece =
                new GcArea("scattered", Id("main"), McPoint3d(), directory, Id("are1"), false);
            EXPECT_EQ(piece->mOctree, nullptr);
        }
        McDrawableModel::FlushCache(); // its record of the piece's missing model
        EXPECT_EQ(MrTotalOfFreeBlocks(), free) << "all given back";
    }
    EXPECT_EQ(GcOctreeDirector::sMain.get(), octree);
    const GtRayResult ground = GcOctreeDirector::CastRay(McPoint3d(5, 100, 5), McPoint3d(5, -100, 5));
    ASSERT_TRUE(ground.mPolys);
    EXPECT_EQ(ground.mHit.mY, -30.0f);
    const std::vector<std::string> lines =
        ReleaseLogLinesWith("Root/Data/Levels/lev1/are1/bcls/scattered.bcl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("mful"), std::string::npos) << lines[0];

    // The arena has its full size again. Loading the good mesh under another identifier fills the
    // secondary octree, which shows that the failed import left the importer usable.
    const McAutoRefPtr<GcArea> water =
        new GcArea("meshonly", Id("watr"), McPoint3d(), directory, Id("are1"), false);
    EXPECT_TRUE(water->mOctree);
    EXPECT_EQ(water->mOctree, GcOctreeDirector::sSecondary.get());
}

// A quad of one leaf material, whose texture has an alpha channel, as the area piece "name" of
// the area's folder.
void WriteLeafPiece(const std::filesystem::path& root, const std::string& name)
{
    McXMeshData mesh;
    mesh.mName = name;
    // The corners run round the square, and the faces (0, 1, 2) and (0, 2, 3) split it along the
    // diagonal from 0 to 2. Both faces share the single normal and the single material, hence the
    // zero indices.
    mesh.mPositions = {{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}};
    mesh.mTexCoords = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    mesh.mNormals = {{0, 0, 1}};
    mesh.mFaces = {{0, 1, 2}, {0, 2, 3}};
    mesh.mNormalFaces = {{0, 0, 0}, {0, 0, 0}};
    mesh.mFaceMaterials = {0, 0};
    McXMaterialData leaf;
    leaf.mFaceColor = {1, 1, 1, 1};
    leaf.mTexture = "leaf.tga";
    mesh.mMaterials = {leaf};
    McXModelData model;
    model.mMesh = mesh;
    const auto write = [&root](const std::string& path, const std::vector<MtUInt8>& bytes) {
        std::filesystem::create_directories((root / path).parent_path());
        std::ofstream(root / path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    };
    // The model goes to the area's own folder and the texture to the folder shared by the level;
    // the material names the texture by its file name alone.
    write("Data/Levels/lev1/are1/Xs/" + name + ".x", MrXWriteModel(model, MeXFileForm::kText));
    // The pixels' high bytes are 128, 255, 0 and 64, so the leaf is neither wholly solid nor
    // wholly clear and the choice between blending and cutting out matters.
    write("Data/Levels/lev1/textures/leaf.tga", MrBuildTGA(2, 2, {0x80FFFFFFu, 0xFFFFFFFFu, 0, 0x40FFFFFFu}));
}

// Plants and trees cut their leaves out by the alpha test alone, every other piece blends them;
// the drawing context's switch is off again after every piece.
TEST_F(AreaObjectsTest, PlantsAndTreesDrawTheirLeavesUnblended)
{
    // The switch under test lives in this shared context, so one is made if none exists yet.
    if (!McGraphicsDriver::mpContext)
        McGraphicsDriver::mpContext = new McDrawableContext(0);
    const struct {
        const char* name;
        bool blended;
    } cases[] = {{"plnt", false}, {"tre1", false}, {"main", true}};
    // The three pieces have the same geometry and texture and differ just in name and identifier,
    // so nothing else can account for the different blending.
    for (const auto& c : cases) {
        WriteLeafPiece(mRoot, c.name);
        const McAutoRefPtr<GcArea> piece =
            new GcArea(c.name, Id(c.name), McPoint3d(), "Root/Data/Levels/lev1/are1", Id("are1"), false);
        ASSERT_TRUE(piece->mModel) << c.name;
        // Recording begins after the piece is built, so that the calls examined below come from
        // drawing it.
        mDevice->RecordCalls();
        // The switch stands the other way before, so that only Render can set it right.
        McGraphicsDriver::mpContext->mNoAlphaBlend = c.blended;
        EXPECT_EQ(piece->Render(), -1);
        // Whether blending was on at each draw of the piece.
        std::vector<bool> blending;
        // Starts from the device's present state, because drawing need not set a state that
        // already has the wanted value. From there the flag follows the recorded changes, and its
        // value is noted at both kinds of indexed draw.
        bool on = mDevice->State().mRender[D3DRS_ALPHABLENDENABLE] != FALSE;
        for (const MtDeviceCall& call : mDevice->Calls()) {
            if (call.mCall == MeDeviceCall::kSetRenderState && call.mArgs[0] == D3DRS_ALPHABLENDENABLE)
                on = call.mArgs[1] != FALSE;
            if (call.mCall == MeDeviceCall::kDrawIndexedPrimitive ||
                call.mCall == MeDeviceCall::kDrawIndexedPrimitiveUP)
                blending.push_back(on);
        }
        ASSERT_FALSE(blending.empty()) << c.name;
        // The last draw is the one judged; an earlier draw of the same piece may blend differently
        // without failing the test.
        EXPECT_EQ(blending.back(), c.blended) << c.name << ": the leaves";
        EXPECT_FALSE(McGraphicsDriver::mpContext->mNoAlphaBlend) << c.name;
    }
}

// The script class through the script machine: the octree switch takes the low byte, the
// position is the matrix's translation.
TEST_F(AreaObjectsTest, ScriptsSwitchTheOctreeViewAndReadThePosition)
{
    // The script class must be linked before the machine runs code that calls it by name.
    GrLinkAreaScript();
    const McAutoRefPtr<GcArea> area = new GcArea("sky1", Id("sky1"), McPoint3d(), nullptr, Id("are1"), false);
    // The area was built at the origin and the matrix is changed directly, so getters that
    // returned the construction position would give 0 here.
    area->mAreaMatrix._41 = 10.0f;
    area->mAreaMatrix._42 = 3.0f;
    area->mAreaMatrix._43 = -5.0f;
    const MtOSIAssembly assembly = MrOSIAssemble(R"(
.function Octree 2
    GetVariableValue 0
    GetVariableValue 1
    CallGameFunction "GcArea" "RenderOctree" 2
    Return
.function X 1
    GetVariableValue 0
    CallGameFunction "GcArea" "GetPositionX" 1
    Return
.function Y 1
    GetVariableValue 0
    CallGameFunction "GcArea" "GetPositionY" 1
    Return
.function Z 1
    GetVariableValue 0
    CallGameFunction "GcArea" "GetPositionZ" 1
    Return
.function Wiggle 1
    GetVariableValue 0
    CallGameFunction "GcArea" "StartWebWiggle" 1
    Return
)");
    ASSERT_EQ(assembly.mError, "");
    const McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    const auto self = [&area] { return CreateVariant(static_cast<GcArea*>(area)); };
    // 256 is 0x100 with a low byte of 0, so it switches off; 257 is 0x101 with a low byte of 1, so
    // it switches on. The values are ordered so that the switch changes at each step and a call
    // without effect would be noticed.
    for (const auto& [value, on] :
         std::vector<std::pair<MtLong, bool>>{{1, true}, {256, false}, {257, true}, {0, false}}) {
        vm->CallWithReturn("Octree", self(), McOSIVariant::Integer(value));
        EXPECT_EQ(area->mRenderOctree, on) << value;
    }
    const McOSIVariant x = vm->CallWithReturn("X", self());
    // FLOAT is checked as the type before the value is read, since a converted integer 10 would
    // otherwise pass as well.
    EXPECT_EQ(x.type, kOSIFloat);
    EXPECT_FLOAT_EQ(x.AsFloat(), 10.0f);
    EXPECT_FLOAT_EQ(vm->CallWithReturn("Y", self()).AsFloat(), 3.0f);
    EXPECT_FLOAT_EQ(vm->CallWithReturn("Z", self()).AsFloat(), -5.0f);
    EXPECT_EQ(vm->CallWithReturn("Wiggle", self()).type, kOSINothing);
    EXPECT_EQ(area->Render(), -1) << "the octree view without an octree draws nothing";
}

// Sets up the shared game camera and a main piece of bech, whose flare sprites SunFlare shows or
// hides according to where that camera stands and looks.
class LensFlareTest : public AreaObjectsTest {
protected:
    LensFlareTest()
    {
        mCamera = GcGame::sCamera;
        // The fields are written directly, so the projection is marked as out of date by hand. The
        // qualified call runs the base camera's Process and not an override of the derived camera,
        // which builds the matrices without further camera behaviour.
        mCamera->mNear = 1.0f;
        mCamera->mFar = 5000.0f;
        mCamera->mFieldOfView = 0.8f;
        mCamera->mProjectionDirty = true;
        mCamera->McCamera::Process(0.0, 0.0, nullptr);
    }

    // The camera at eye looking at target; true when each sun's four sprites are all shown,
    // checked to be all or none.
    std::array<bool, 2> Frame(const McPoint3d& eye, const McPoint3d& target)
    {
        mCamera->SetCameraPosition(eye);
        mCamera->SetTargetPosition(target);
        // SunFlare works from the camera's current place and target, so both must be set before
        // it. It is what attaches and detaches the sprites counted below.
        mArea->SunFlare();
        std::array<bool, 2> shown{};
        const char* ids[2][4] = {{"f000", "l001", "l002", "l003"}, {"l100", "l101", "l102", "l103"}};
        for (int sun = 0; sun < 2; ++sun) {
            int count = 0;
            for (const char* id : ids[sun])
                count +=
                    IsChild(GcNoLightDirector::sNoLightNode, GcNoLightDirector::Get(Id(id), kNoIdentifier));
            EXPECT_TRUE(count == 0 || count == 4) << "sun " << sun;
            shown[std::size_t(sun)] = count == 4;
            // After an ordinary frame the static flag and the sprites agree. That does not hold
            // right after an area is replaced, where this helper would report a failure.
            EXPECT_EQ(GcArea::sFlareVisible[sun], shown[std::size_t(sun)]);
        }
        return shown;
    }

    GcZorvCamera* mCamera;
    // Member initialisers run before the constructor's body, so the area and its hidden sprites
    // exist before the camera is set up.
    McAutoRefPtr<GcArea> mArea = new GcArea("main", Id("main"), McPoint3d(), nullptr, Id("bech"), false);
};

// Sun 0 stands at (-3143.426, 203.105, 3519.86), sun 1 at (-2902.985, 17.047, 3912.671).
const McPoint3d kBelowSun0(-3143.426f, 0.0f, 1000.0f);
// Looking along z from the point above, sun 0 is about 2528 units away and sun 1 about 2923. Both
// lie within 0.1 radians of the line of sight, well inside the field of view of 0.8.
const McPoint3d kTowardSun0(-3143.426f, 0.0f, 2000.0f);

TEST_F(LensFlareTest, ASunInViewUnoccludedAndNearShowsItsChainOnTheLineFromTheTarget)
{
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0), (std::array<bool, 2>{true, true}));
    auto* big = dynamic_cast<GcSprite*>(
        static_cast<McRenderObject*>(GcNoLightDirector::Get(Id("l003"), kNoIdentifier)->mRenderObject));
    ASSERT_NE(big, nullptr);
    // One hundredth of the way from the target to the sun, 20 units wide.
    EXPECT_NEAR(big->mY, 2.03105f, 1e-4f);
    // The sun is 3519.86 - 2000 = 1519.86 beyond the target in z, and a hundredth of that is
    // 15.1986. In y it is 203.105 / 100 = 2.03105.
    EXPECT_NEAR(big->mZ, 2000.0f + 15.1986f, 1e-3f);
    EXPECT_FLOAT_EQ(big->mHalfWidth, 10.0f);

    EXPECT_EQ(Frame(kBelowSun0, McPoint3d(-3143.426f, 0.0f, 0.0f)), (std::array<bool, 2>{false, false}))
        << "looking away hides it";
    // The suns are now about 3725 and 4120 units away. They are still straight ahead and nearer
    // than the far plane at 5000, so distance alone hides them.
    EXPECT_EQ(Frame(McPoint3d(-3143.426f, 0.0f, -200.0f), McPoint3d(-3143.426f, 0.0f, 2000.0f)),
              (std::array<bool, 2>{false, false}))
        << "3700 units and more from the sun";
    // Showing the flare again between two hiding cases makes the next one a real change; otherwise
    // it could pass on the state left by the case before.
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0), (std::array<bool, 2>{true, true}));
    gUseCaustics = true;
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0), (std::array<bool, 2>{false, false})) << "under water";
    gUseCaustics = false;
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0), (std::array<bool, 2>{true, true}));

    // Anything of the world between the camera and a sun hides that sun's flare alone.
    const std::vector<GcPolyNC> wall = {
        GcPolyNC({-3300, -100, 3000}, {-3150, 600, 3000}, {-3000, -100, 3000}, MtInt16(0))};
    McBlockArchiveWriter archive;
    archive.Add("main.ocl", MrBuildOctreeImage(wall));
    WriteArea(archive);
    GcAreaDirector::LoadAreaBlockHeader();
    // The fixture's area was built without a directory and before this archive existed, so the
    // wall is imported by hand.
    ASSERT_TRUE(GcOctreeDirector::ImportOCL("Root/Data/Levels/lev1/are1/bcls/main.ocl", Id("main"),
                                            kNoIdentifier, false, nullptr));
    // At the wall's z of 3000 the line to sun 0 passes x -3143, y 161, inside the triangle. The
    // line to sun 1 passes x -2978, y 12, where the triangle's edge is at about -3024, so it slips
    // by.
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0), (std::array<bool, 2>{false, true}));
}

TEST_F(LensFlareTest, AFlareShownWhenItsAreaGoesStaysHiddenInTheNextAreaUntilOnceOutOfView)
{
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0)[0], true);
    // Released first on purpose: assigning the new area directly would build it, and register
    // sprites under the same identifiers, while the old one was still alive.
    mArea = nullptr;
    mArea = new GcArea("main", Id("main"), McPoint3d(), nullptr, Id("bech"), false);
    mCamera->SetCameraPosition(kBelowSun0);
    // Called directly because Frame insists that flag and sprites agree. The target is still the
    // one set by the first Frame, so the sun stays in view; the static flag already says "shown",
    // and the new area's hidden sprites are not attached.
    mArea->SunFlare();
    EXPECT_FALSE(IsChild(GcNoLightDirector::sNoLightNode, GcNoLightDirector::Get(Id("f000"), kNoIdentifier)));
    EXPECT_TRUE(GcArea::sFlareVisible[0]);
    // Looking away clears the flag, and the next frame then sees the flare come into view and
    // attaches the new sprites.
    Frame(kBelowSun0, McPoint3d(-3143.426f, 0.0f, 0.0f));
    EXPECT_EQ(Frame(kBelowSun0, kTowardSun0)[0], true);
}

TEST(VisualObjectTest, TheMatrixIsTheBaseTurnThenScaleYawTiltRollAndMoveWhateverTheSetterOrder)
{
    const McAutoRefPtr<GcVisualObject> a = new GcVisualObject("Root/none", "post", Id("in01"), Id("are1"));
    EXPECT_EQ(a->mID, McIdentifier(GcEventManager::EventKey(Id("in01"), Id("are1"))));
    // Right after construction a model point (x, y, z) is drawn at nearly (x, z, -y).
    EXPECT_EQ(std::memcmp(&a->mMatrix, &a->mBaseRotation, sizeof(McFastMatrix)), 0);
    // With row vectors, y' = y * _22 + z * _32 and z' = y * _23 + z * _33, so _32 = 1 and _23 = -1
    // turn z into the new y and -y into the new z.
    EXPECT_NEAR(a->mMatrix._32, 1.0f, 1e-6f);
    EXPECT_NEAR(a->mMatrix._23, -1.0f, 1e-6f);

    const McPoint3d position(1, 2, 3), angles(0.3f, -0.7f, 1.1f), scale(2, 3, 4);
    a->SetScale(scale);
    a->SetPositionOrientation(position, angles);
    const McAutoRefPtr<GcVisualObject> b = new GcVisualObject("Root/none", "post", Id("in02"), Id("are1"));
    b->SetPositionOrientation(McPoint3d(), angles);
    b->SetPosition(position);
    b->SetScale(scale);
    // Hands the object its own position, which must change nothing. The two matrices are compared
    // bit for bit, so they agree when a setter rebuilds the matrix from the stored parts, not when
    // it multiplies onto the former result.
    b->SetPosition(b->mPosition);
    EXPECT_EQ(std::memcmp(&a->mMatrix, &b->mMatrix, sizeof(McFastMatrix)), 0);

    // The product written out: base turn, scale, then about y, x and z, then the move.
    D3DMATRIX expected = a->mBaseRotation.mMatrix, step, product;
    D3DUtil_SetIdentityMatrix(step);
    step._11 = 2, step._22 = 3, step._33 = 4;
    // The two matrices take turns as result, so no multiplication overwrites one it is still
    // reading. The order of the steps has to be the object's own, as another grouping could round
    // differently and fail the bitwise comparison.
    D3DMath_MatrixMultiply(product, expected, step);
    D3DUtil_SetRotateYMatrix(step, angles.mY);
    D3DMath_MatrixMultiply(expected, product, step);
    D3DUtil_SetRotateXMatrix(step, angles.mX);
    D3DMath_MatrixMultiply(product, expected, step);
    D3DUtil_SetRotateZMatrix(step, angles.mZ);
    D3DMath_MatrixMultiply(expected, product, step);
    // Added last and straight into the translation row, so the move itself is neither scaled nor
    // turned.
    expected._41 += 1, expected._42 += 2, expected._43 += 3;
    EXPECT_EQ(std::memcmp(&a->mMatrix.mMatrix, &expected, sizeof expected), 0);

    struct MtTurn {
        McVector direction;
        float yaw, tilt;
    };
    const float pi = 3.14159265f;
    // Yaw is the angle of x against z, and tilt the angle of y against z. Straight back, (0, 0,
    // -1), therefore gives pi for both, (1, 0, 0) gives a tilt of 0, and (0, 2, 2) shows that the
    // length of the direction does not matter.
    for (const MtTurn& turn : {MtTurn{{0, 0, 1}, 0, 0}, MtTurn{{1, 0, 0}, pi / 2, 0},
                               MtTurn{{0, 0, -1}, pi, pi}, MtTurn{{0, 2, 2}, 0, pi / 4}}) {
        a->SetOrientation(turn.direction);
        EXPECT_NEAR(a->mOrientation.mY, turn.yaw, 1e-6f);
        EXPECT_NEAR(a->mOrientation.mX, turn.tilt, 1e-6f);
        // The object still had a roll of 1.1 from the angles set earlier, so the first direction
        // proves that SetOrientation clears it.
        EXPECT_EQ(a->mOrientation.mZ, 0.0f) << "no roll";
    }
}

} // namespace
