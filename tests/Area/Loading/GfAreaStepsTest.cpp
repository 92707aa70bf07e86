// The area load's spot-light, conversation and hive steps: what each makes from its table, how a
// missing or damaged table is passed over, and what the area's clean-up takes away again.
#include "tests/Area/AreaTestSupport.h"

#include "Area/Loading/GfAreaLoader.h"
#include "Character/Bosses/GfHive.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "cinema/Conversation/GfConversationData.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfRenderer.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace {

McIdentifier Id(const char* text)
{
    return McIdentifier(Code(text));
}

using MtRecords = std::vector<std::pair<McIdentifier, McIdentifier>>;

const McIdentifier kLtDr = GcLightDirector::kLightDirector;

// Fixture for loads of one fixed area: a test writes its tables with WriteArea, calls Load, then
// reads the loader's mAreaInfo and the directors' static state. The current folder, the log and
// gConvInfo are process-wide, so they carry over from test to test unless they are reset here.
class AreaStepsTest : public McAreaTestBase {
protected:
    // The release log goes to a fresh file in the test's own folder.
    AreaStepsTest() : mWorkingFolder(std::filesystem::current_path())
    {
        std::filesystem::current_path(mRoot);
        gRInformInit = true;
    }
    // This body runs before mLoader and the base are destroyed, so the process has already left
    // mRoot when the base is torn down.
    ~AreaStepsTest() override
    {
        std::filesystem::current_path(mWorkingFolder);
        gConvInfo.clear();
    }

    // The area name comes first and the level second, the reverse of LoadConversation's order.
    void Load(bool show = true) { mLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), show); }

    // Keeps the order of mAreaInfo, so comparing the result with an expected vector also checks
    // the order of the load's steps.
    MtRecords Records() const
    {
        MtRecords records;
        for (const _GcAreaInfo& info : mLoader->mAreaInfo)
            records.emplace_back(info.objID, info.whichDirector);
        return records;
    }

    // The file name is relative, so this works only while the constructor's change of folder
    // holds. A log that was not written gives an empty vector, since the first getline fails.
    static std::vector<std::string> LogLinesWith(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (line.find(text) != std::string::npos)
                lines.push_back(line);
        return lines;
    }

    static GcHive* Hive(const char* id) { return dynamic_cast<GcHive*>(GcAreaDirector::Get(Id(id))); }

    static bool IsChild(McRenderNodeGroup* group, McRenderNode* node)
    {
        return node && std::find(group->begin(), group->end(), node) != group->end();
    }
    // Shown as one of the objects the director picks the nearest of each frame.
    static bool IsCandidate(McRenderNode* node)
    {
        const auto& ids = GcAreaDirector::sObjIDs;
        return node && std::find(ids.begin(), ids.end(), node->mID) != ids.end();
    }

    std::filesystem::path mWorkingFolder;
    McAutoRefPtr<GcAreaLoader> mLoader = new GcAreaLoader;
};

// There is no light table here, so the load makes the default ambient light AmbL. That is why
// three lights are expected for two spot rows.
TEST_F(AreaStepsTest, SpotLightsFollowTheLightTableAndHivesComeLastEachRecordedAndShown)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_pos.slb", MrPositionTable({{"st01", {5, 6, 7}, 0x1000}}));
    archive.Add("are1_spot.slb", MrSpotTable({"sp01", "sp02"}));
    archive.Add("are1_trigger.slb", MrTriggerTable({"tb01"}, {}));
    // A second row of a taken identifier is skipped.
    archive.Add("are1_hive.slb", MrHiveTable({{"hv01", {1, 2, 3}, 90.0f, 7, "crab", "st01"},
                                              {"hv02", {4, 0, 4}, 0.0f, 0, "crab", "st01"},
                                              {"hv01", {9, 9, 9}, 0.0f, 0, "crab", "st01"}}));
    WriteArea(archive);

    Load(false);

    // Lights come first, then the spots, the trigger box and the hives. hv01 keeps the values of
    // its first row: the checks below find y at 2, not 9.
    const MtRecords expected = {{Id("AmbL"), kLtDr},         {Id("sp01"), kLtDr},
                                {Id("sp02"), kLtDr},         {Id("tb01"), kCollisionPhysicsGroup},
                                {Id("hv01"), kAreaDirector}, {Id("hv02"), kAreaDirector}};
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 3u) << "lights are shown whatever the flag says";

    // Chosen for a frame, the spot light reaches the device after the default ambient light: a
    // cone three times its range.
    GcLightDirector::GetNearest({});
    MrInitRenderer(false);
    GcLightDirector::sLightNode->Render();
    D3DLIGHT8 light{};
    // Slot 0 belongs to the ambient light, so the spot is read from slot 1. The expected range of
    // 60 is three times 20, Phi is a quarter of pi, a full outer cone of 45 degrees, and the
    // direction points down the y axis.
    ASSERT_EQ(mDevice->GetLight(1, &light), D3D_OK);
    EXPECT_EQ(light.Type, D3DLIGHT_SPOT);
    EXPECT_FLOAT_EQ(light.Range, 60.0f);
    EXPECT_NEAR(light.Phi, 0.7853982f, 1e-6f);
    EXPECT_FLOAT_EQ(light.Direction.y, -1.0f);

    // Hives are shown at once too: the one with life runs with the area's moveable objects (level 1
    // gives it 15 life, its creatures the start position), the spawner hangs in the area group.
    GcHive* hive = Hive("hv01");
    ASSERT_NE(hive, nullptr);
    EXPECT_EQ(hive->mLife, 15);
    EXPECT_STREQ(hive->mName.c_str(), "hv01");
    EXPECT_FLOAT_EQ(hive->mCreatureTarget.mX, 5.0f);
    EXPECT_FLOAT_EQ(hive->mMoveInterpreter->mPosition.mY, 2.0f);
    EXPECT_TRUE(IsCandidate(hive));
    GcHive* spawner = Hive("hv02");
    ASSERT_NE(spawner, nullptr);
    // The row's fourth field is 0 where hv01 has 7. Such a hive gets life -1, does not use the
    // start position its row names, and is placed in the area group instead of the candidate list.
    EXPECT_EQ(spawner->mLife, -1);
    EXPECT_FLOAT_EQ(spawner->mCreatureTarget.mX, 4.0f) << "a spawner breeds where it stands";
    EXPECT_TRUE(IsChild(GcAreaDirector::sAreaNode, spawner));
    EXPECT_FALSE(IsCandidate(spawner));
}

// The flags decide what a row becomes. 0x80 gives a directional light and 0x40 a point light,
// which wins when both are set; a row with neither makes no light.
TEST_F(AreaStepsTest, TheLightTableMakesItsLightsAndOneFillLightFromTheFirstDirectionalRow)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_light.slb", MrLightTable({{"flik", {1, 2, 3}, 8, 0x40 | 0x04 | 0x20},
                                                {"sun1", {0, -2, 0}, 0, 0x80},
                                                {"sun2", {1, 0, 0}, 0, 0x80},
                                                {"both", {4, 5, 6}, 0, 0x40 | 0x80},
                                                {"none", {}, 0, 0}}));
    WriteArea(archive);
    Load();

    // Shad stands before sun1 because the fill light is made when the first directional row is
    // reached; sun2 adds no second one. The row "none" is recorded although no light exists under
    // its identifier, so code that walks the records has to expect a null from GetLight.
    EXPECT_EQ(Records(), (MtRecords{{Id("flik"), kLtDr},
                                    {Id("Shad"), kLtDr},
                                    {Id("sun1"), kLtDr},
                                    {Id("sun2"), kLtDr},
                                    {Id("both"), kLtDr},
                                    {Id("none"), kLtDr}}))
        << "a directional row: no default lighting";
    const GcLight* flicker = GcLightDirector::GetLight(Id("flik"));
    ASSERT_NE(flicker, nullptr);
    EXPECT_EQ(flicker->mStyle, kLS_Flicker) << "the first style bit decides";
    EXPECT_EQ(flicker->GetPosition().mZ, 3.0f);
    const GcLight* fill = GcLightDirector::GetLight(Id("Shad"));
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->GetType(), kFastLightDirectional);
    // sun1 points along (0, -2, 0), so the fill light gets y = 2. The length is kept, not brought
    // to 1.
    EXPECT_EQ(fill->GetDir().y, 2.0f) << "the first directional row's direction, turned round";
    EXPECT_EQ(fill->GetColor().mColor.r, 90.0f / 255.0f);
    EXPECT_EQ(GcLightDirector::GetLight(Id("both"))->GetType(), kFastLightPoint);
    EXPECT_EQ(GcLightDirector::GetLight(Id("none")), nullptr);
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 5u) << "a row without a light is not shown";
}

// One hive with life and one spawner are used because they are shown in different places, the
// candidate list and the area group.
TEST_F(AreaStepsTest, HidingAndShowingTheAreaTakesItsSpotLightsAndHivesAlong)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_spot.slb", MrSpotTable({"sp01"}));
    archive.Add("are1_hive.slb", MrHiveTable({{"hv01", {1, 2, 3}, 0.0f, 7, "crab", "none"},
                                              {"hv02", {4, 0, 4}, 0.0f, 0, "crab", "none"}}));
    WriteArea(archive);
    Load();

    // Hiding keeps the records and the objects, so ShowArea brings them back without another load.
    // The two lights expected then are AmbL and sp01.
    mLoader->HideArea();
    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
    EXPECT_FALSE(IsCandidate(Hive("hv01")));
    EXPECT_FALSE(IsChild(GcAreaDirector::sAreaNode, Hive("hv02")));
    mLoader->ShowArea();
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 2u);
    EXPECT_TRUE(IsCandidate(Hive("hv01")));
    EXPECT_TRUE(IsChild(GcAreaDirector::sAreaNode, Hive("hv02")));
}

TEST_F(AreaStepsTest, CleanUpRemovesTheSpotLightsAndHivesAndDropsTheConversationTable)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_spot.slb", MrSpotTable({"sp01"}));
    archive.Add("are1_hive.slb", MrHiveTable({{"hv01", {1, 2, 3}, 0.0f, 7, "crab", "none"}}));
    archive.Add("are1_CONV.slb", MrConversationTable({{"npc1", 2}}));
    WriteArea(archive);
    Load();
    ASSERT_NE(gConversationEngine->mConvLoader, nullptr);
    // A counted reference of the test's own keeps the hive alive through the clean-up, so its
    // count can still be read. A count above 1 at the end would mean that something in the area
    // still held it.
    McAutoRefPtr<GcHive> hive = Hive("hv01");
    ASSERT_NE(hive, nullptr);

    mLoader->CleanUpArea();

    EXPECT_TRUE(mLoader->mAreaInfo.empty());
    EXPECT_EQ(gConversationEngine->mConvLoader, nullptr);
    EXPECT_EQ(GcAreaDirector::Get(Id("hv01")), nullptr);
    EXPECT_TRUE(GcAreaDirector::sObjIDs.empty());
    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
    EXPECT_EQ(hive->mRefCount, 1) << "only the test holds the hive";
}

TEST_F(AreaStepsTest, TheConversationTableBuildsThePartnersAndAnAreaWithoutOneKeepsThePrevious)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_CONV.slb", MrConversationTable({{"npc1", 2}, {"npc2", 0}}));
    WriteArea(archive);
    Load();

    GcConversationLoader* const table = gConversationEngine->mConvLoader;
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(gConvInfo.size(), 2u);
    EXPECT_EQ(gConvInfo[0].charCont, Id("npc1"));
    EXPECT_EQ(gConvInfo[0].rukName, Id("ruk "));
    ASSERT_EQ(gConvInfo[0].convData.size(), 2u);
    EXPECT_EQ(gConvInfo[0].convData[1].condStart, 1u);
    EXPECT_EQ(gConvInfo[0].convData[1].condEnd, 2u);
    EXPECT_EQ(gConvInfo[0].convData[1].lineSide, 1u);
    EXPECT_TRUE(gConvInfo[1].convData.empty());

    // Another area without a table: the engine keeps what it held and says nothing.
    gConversationEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are2"));
    EXPECT_EQ(gConversationEngine->mConvLoader, table);
    EXPECT_EQ(LogLinesWith("Conversation table Root/Data/Conversations/lev1/are2_CONV.slb").size(), 0u);
}

// A table cut short, or one whose rows run past its end, is refused with a line in the release
// log; the load goes on to its last step and keeps what the other tables made.
TEST_F(AreaStepsTest, AMissingOrDamagedTableIsPassedOverWithALogLine)
{
    auto cut = [](std::vector<MtUInt8> bytes) {
        bytes.resize(bytes.size() / 2);
        return bytes;
    };
    // Raises the second byte of the row count, low byte first: a count of 1, bytes 01 00 00 00,
    // becomes 0x0301, or 769 rows. countAt is 4 for the tables with a word ahead of the count and
    // 0 for the conversation table.
    auto claimsTooMany = [](std::vector<MtUInt8> bytes, std::size_t countAt) {
        bytes[countAt + 1] = 0x03;
        return bytes;
    };
    struct Case {
        const char* name;
        const char* file;
        std::vector<MtUInt8> bytes;
        const char* logged;
        bool emptiesPartners;
        std::size_t lines = 1; // a table that is not there is no failure: it gets none
    };
    const std::vector<Case> cases = {
        {"cut light", "are1_light.slb", cut(MrLightTable({{"pt01", {}, 5, 0x40}, {"pt02", {}, 5, 0x40}})),
         "are1_light.slb skipped", false},
        {"long light", "are1_light.slb", claimsTooMany(MrLightTable({{"pt01", {}, 5, 0x40}}), 4),
         "are1_light.slb skipped: error 'fbad'", false},
        {"missing spot", nullptr, {}, "are1_spot.slb", false, 0},
        {"cut spot", "are1_spot.slb", cut(MrSpotTable({"sp01", "sp02"})), "are1_spot.slb skipped", false},
        {"long spot", "are1_spot.slb", claimsTooMany(MrSpotTable({"sp01"}), 4),
         "are1_spot.slb skipped: error 'fbad'", false},
        {"missing hive", nullptr, {}, "are1_hive.slb", false, 0},
        {"cut hive", "are1_hive.slb", cut(MrHiveTable({{"hv01", {}, 0, 7, "crab", "st01"}})),
         "are1_hive.slb skipped", false},
        {"long hive", "are1_hive.slb", claimsTooMany(MrHiveTable({{"hv01", {}, 0, 7, "crab", "st01"}}), 4),
         "are1_hive.slb skipped: error 'fbad'", false},
        {"missing conversation", nullptr, {}, "are1_CONV.slb", false, 0},
        {"cut conversation", "are1_CONV.slb", cut(MrConversationTable({{"npc1", 2}})),
         "are1_CONV.slb not loaded", true},
        {"long conversation", "are1_CONV.slb", claimsTooMany(MrConversationTable({{"npc1", 1}}), 0),
         "are1_CONV.slb not loaded: error 'fbad'", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again for each case, so that lines logged by an earlier case are not counted in this
        // one.
        gRInformInit = true;
        // One blank partner is put in first, so an emptied list can be told from one the load did
        // not touch.
        gConvInfo = {GtConvChar{}};
        McBlockArchiveWriter archive;
        archive.Add("are1_trigger.slb", MrTriggerTable({"tb01"}, {}));
        if (c.file)
            archive.Add(c.file, c.bytes);
        WriteArea(archive);
        // The area block is static and outlives the loader, so what the case before left in it is
        // dropped before the new archive is loaded.
        GcAreaDirector::sAreaBlock.Cleanup();
        mLoader = new GcAreaLoader;

        Load();

        // The same two records are expected in every case. AmbL shows that a missing or damaged
        // light table falls back to the default light with none of its rows kept, and tb01 that
        // the trigger step still ran.
        EXPECT_EQ(Records(), (MtRecords{{Id("AmbL"), kLtDr}, {Id("tb01"), kCollisionPhysicsGroup}}));
        EXPECT_EQ(LogLinesWith(c.logged).size(), c.lines);
        EXPECT_EQ(gConvInfo.empty(), c.emptiesPartners) << "a table found nowhere leaves the partners";
        mLoader->CleanUpArea();
    }
}

} // namespace
