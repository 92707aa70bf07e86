// The script classes "GcSaver" and "GcGraphicsOptions" called from assembled scripts: argument
// narrowing, results and their types.
#include "Area/Save/GfSaverScript.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
#include "render/MfDeviceOptions.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Area/Save/SaverFolderTest.h"
#include "tests/Area/Save/SaverLevels.h"
#include "tests/support/MfRecordingContext.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Runs one method of the script class "GcSaver" and hands back what it returned. The check on the
// status is not fatal: after a script error the caller still gets a result, and the failure
// message carries the method's name and the last error text.
McOSIVariant Call(const char* method, std::initializer_list<std::string> arguments = {})
{
    // Linked before every run, so a test can run alone or in any order without relying on another
    // to have linked the class.
    GrLinkSaverScript();
    const auto [status, result] = RunScript("GcSaver", method, arguments);
    EXPECT_EQ(status.mError, _kNoException) << method << ": " << MrOSILastErrorText();
    return result;
}

// Checks the type tag before reading the value, so a method that answers a float or nothing is
// reported even if its number would match. The answer is signed; callers that compare identifiers
// cast it to MtULong first.
MtLong Integer(const McOSIVariant& value)
{
    EXPECT_EQ(value.type, kOSIInteger);
    return value.AsInteger();
}

// Points the static save path and the settings file into the test's folder and starts from a reset
// record. The reset is partial: quests and the hero's state survive it, so a test that changes
// such statics has to put them back itself.
class SaverScriptTest : public SaverFolderTest {
protected:
    // The base runs first, as the paths below are built from its folder. Every test then starts
    // with the path of player 0's file, which exists only once something saves.
    void SetUp() override
    {
        SaverFolderTest::SetUp();
        GcSaver::sPathString = (mFolder / "player0.sav").c_str();
        UseIni(mFolder / "Quarvine.ini");
        GcSaver::ResetData();
    }
};

// Each setter gets a number too wide for its static, except the energy and the mask, which must
// come through whole. 300 is 0x12C and keeps 0x2C = 44; 70000 - 65536 leaves 4464.
TEST_F(SaverScriptTest, HeroStateIsNarrowedToTheWidthOfItsStatic)
{
    struct Case {
        const char* setter;
        long long value;
        const char* getter;
        MtLong expected;
    };
    for (const Case& c : {Case{"SetHealth", 300, "GetHealth", 44}, Case{"SetGlyph", 0x1FF, "GetGlyph", 0xFF},
                          Case{"SetEnergy", 7, "GetEnergy", 7}, Case{"SetAmmo", 70000, "GetAmmo", 4464},
                          Case{"SetMask", 0x89ABCDEF, "GetMask", MtLong(0x89ABCDEF)}}) {
        EXPECT_EQ(Call(c.setter, {PushInt(c.value)}).type, kOSINothing) << c.setter;
        EXPECT_EQ(Integer(Call(c.getter)), c.expected) << c.getter;
    }
    // Read past the getters: the number is already cut when it is stored, not merely when it is
    // read back.
    EXPECT_EQ(GcSaver::sSaveHealth, 44);
    EXPECT_EQ(GcSaver::sAmmoCount, 4464);
}

// Walks the record's queries from a reset state, then changes one thing at a time. The casts to
// MtULong keep the identifier comparisons unsigned.
TEST_F(SaverScriptTest, RecordReadsAndFindsAnswerIntegers)
{
    for (const char* getter : {"GetArea", "GetStart", "GetLook"})
        EXPECT_EQ(MtULong(Integer(Call(getter))), 0x3F3F3F3Fu) << getter;
    EXPECT_EQ(Integer(Call("GetPercentComplete")), -15);
    // An empty mask counts as set even on a reset record; a test for any shared bit would answer 0
    // here.
    EXPECT_EQ(Integer(Call("IsConditionSet", {PushInt(0)})), 1);

    // The area comes first because a pickup is recorded under the current one. FindMask looks
    // there, while FindMaskA takes the area as its second argument and so misses the mask under
    // arB2.
    GcSaver::SetCurrentArea(MrFourCC("arA1"));
    Call("PickupMask", {PushInt(MrFourCC("msk1"))});
    Call("PickupToken", {PushInt(MrFourCC("tok1"))});
    EXPECT_EQ(Integer(Call("FindMask", {PushInt(MrFourCC("msk1"))})), 1);
    EXPECT_EQ(Integer(Call("FindMaskA", {PushInt(MrFourCC("msk1")), PushInt(MrFourCC("arB2"))})), 0);
    // One mask and one token were picked up; only the token is counted.
    EXPECT_EQ(Integer(Call("GetTokenCount")), 1);

    // 0x30 sets the bits 0x10 and 0x20 together, and 0x10 can then be asked for alone.
    Call("SetCondition", {PushInt(0x30), PushInt(1)});
    EXPECT_EQ(Integer(Call("IsConditionSet", {PushInt(0x10)})), 1);
    Call("SetCondition", {PushInt(0x10), PushInt(256)});
    EXPECT_EQ(Integer(Call("IsConditionSet", {PushInt(0x10)})), 0)
        << "256 has no low byte: the mask is cleared";

    // The two calls split the proof: 0x102 becomes level 2 when the quest is set, and 0x203
    // becomes quest 3 when it is asked for.
    Call("SetQuest", {PushInt(0x102), PushInt(3)});
    EXPECT_EQ(Integer(Call("QuestComplete", {PushInt(2), PushInt(0x203)})), 1)
        << "level and quest take their low bytes";

    // A time that was never set answers -1, so a script can tell it from a stored 0. Setting the
    // same number again, as below, replaces the earlier time.
    EXPECT_EQ(Call("GetTime", {PushInt(5)}).AsFloat(), -1.0f);
    Call("SetTime", {PushInt(5), PushInt(3)});
    const McOSIVariant time = Call("GetTime", {PushInt(5)});
    EXPECT_EQ(time.type, kOSIFloat);
    EXPECT_EQ(time.AsFloat(), 3.0f) << "an integer time arrives as a float";
    Call("SetTime", {PushInt(5), PushFloat(1.5f)});
    EXPECT_EQ(Call("GetTime", {PushInt(5)}).AsFloat(), 1.5f);
}

TEST_F(SaverScriptTest, FlagsAndMaskNumbers)
{
    Call("SetMaskNum", {PushInt(1)});
    Call("SetMaskNum", {PushInt(4)});
    EXPECT_EQ(Integer(Call("GetMaskNum", {PushInt(4)})), 1);
    EXPECT_EQ(Integer(Call("GetMaskNum", {PushInt(2)})), 0);
    // One shared bit is enough: 6 is 4 | 2, and 4 was set while 2 was not. The argument is thus a
    // bit mask, not the position of a bit.
    EXPECT_EQ(Integer(Call("GetMaskNum", {PushInt(6)})), 1);

    EXPECT_EQ(Integer(Call("GetStoneFound")), 0);
    Call("SetStoneFound");
    EXPECT_EQ(Integer(Call("GetStoneFound")), 1);
    GcSaver::sHookFound = 2;
    EXPECT_EQ(Integer(Call("GetHookFound")), 0) << "only the value 1 counts";
    // Statics outlive the fixture, so the flags are cleared by hand for whichever test runs next.
    GcSaver::sStoneFound = GcSaver::sHookFound = GcSaver::sMaskNums = 0;
}

// A failed load must leave the record as it was; a successful one must replace what is in memory.
TEST_F(SaverScriptTest, LoadWithoutAFileAnswersZeroAndChangesNothing)
{
    McScratchRoot root;
    ASSERT_TRUE(root.Mount("quarvine-saver-script"));
    // The record saved below names level 3 and area are3, so a level folder with that area is set
    // up first.
    ASSERT_TRUE(MrWriteLevel(root, "lev3", {"are3"}));
    GcSaver::SetLevel(3);
    GcSaver::SetCurrentArea(MrFourCC("are3"));
    EXPECT_EQ(Integer(Call("Load")), 0);
    EXPECT_EQ(Integer(Call("GetLevel")), 3);
    GcSaver::Save();
    // Memory now differs from the file, so the 3 read back after the load can only have come from
    // the save.
    GcSaver::SetLevel(5);
    EXPECT_EQ(Integer(Call("Load")), 1);
    EXPECT_EQ(Integer(Call("GetLevel")), 3);
}

// Settings are narrowed to their width first and limited afterwards. A reader of the expected
// values needs both steps.
TEST_F(SaverScriptTest, SettingsThroughTheScript)
{
    Call("SetGamma", {PushInt(-20)});
    EXPECT_EQ(Integer(Call("GetGamma")), -20) << "sign-extended";
    // The low 16 bits are 0xFFEC = 65516, which as a signed 16-bit number is 65516 - 65536 = -20.
    Call("SetGamma", {PushInt(0x1FFEC)});
    EXPECT_EQ(Integer(Call("GetGamma")), -20) << "the low 16 bits";
    Call("SetParticleDetail", {PushInt(0x196)});
    EXPECT_EQ(Integer(Call("GetParticleDetail")), 100) << "0x96 = 150, limited";
    // This value shows the order of the two steps: 0x132 is 306, whose low byte 0x32 is 50.
    // Limiting before narrowing would have given 100.
    Call("SetSoundVolume", {PushInt(0x132)});
    EXPECT_EQ(Integer(Call("GetSoundVolume")), 50);
    EXPECT_EQ(Integer(Call("GetFog")), 1) << "no key: the default";
    EXPECT_EQ(Integer(Call("Cheat")), 0);
}

// Runs the same checks on three kinds of pickup. An object counts as found only together with the
// area it was collected in, so the same identifier is unknown elsewhere.
TEST_F(SaverScriptTest, PickupsAreFoundInTheAreaTheyWereCollectedIn)
{
    struct Case {
        const char* pickup;
        const char* find;
        const char* findInArea;
    };
    const MtULong areaA = MrFourCC("arA1"), areaB = MrFourCC("arB2");
    for (const Case& c :
         {Case{"PickupGlyph", "FindGlyph", "FindGlyphA"}, Case{"PickupItem", "FindItem", "FindItemA"},
          Case{"PickupMask", "FindMask", "FindMaskA"}}) {
        // The reset drops what the previous kind collected under the same identifier. It also
        // clears the current area, so the area has to be set after it.
        GcSaver::ResetData();
        GcSaver::SetCurrentArea(areaA);
        const MtULong object = MrFourCC("obj1");
        EXPECT_EQ(Integer(Call(c.find, {PushInt(object)})), 0) << c.find;
        EXPECT_EQ(Call(c.pickup, {PushInt(object)}).type, kOSINothing) << c.pickup;
        EXPECT_EQ(Integer(Call(c.find, {PushInt(object)})), 1) << c.find;
        EXPECT_EQ(Integer(Call(c.find, {PushInt(MrFourCC("obj2"))})), 0) << c.find;
        EXPECT_EQ(Integer(Call(c.findInArea, {PushInt(object), PushInt(areaA)})), 1) << c.findInArea;
        EXPECT_EQ(Integer(Call(c.findInArea, {PushInt(object), PushInt(areaB)})), 0) << c.findInArea;
        GcSaver::SetCurrentArea(areaB);
        EXPECT_EQ(Integer(Call(c.find, {PushInt(object)})), 0) << c.find << " in another area";
        EXPECT_EQ(Integer(Call("GetTokenCount")), 0) << c.pickup << " collects no token";
    }
}

// Separates three scopes: ResetData clears the level, area, tokens and cinemas but keeps quests
// and health; SetPlayer changes only the number; InitData rebuilds the path and clears the quests
// as well.
TEST_F(SaverScriptTest, RecordStartsAndResetsThroughTheScript)
{
    const MtULong cinema = MrFourCC("cin1");
    EXPECT_EQ(Integer(Call("FindCinema", {PushInt(cinema)})), 0);
    GcSaver::FinishCinema(McIdentifier{cinema});
    EXPECT_EQ(Integer(Call("FindCinema", {PushInt(cinema)})), 1);
    EXPECT_EQ(Integer(Call("FindCinema", {PushInt(MrFourCC("cin2"))})), 0);

    GcSaver::sSaveRuk = McIdentifier{MrFourCC("ruk1")};
    EXPECT_EQ(MtULong(Integer(Call("GetRuk"))), MrFourCC("ruk1"));

    GcSaver::SetLevel(3);
    GcSaver::SetCurrentArea(MrFourCC("arA1"));
    GcSaver::SetQuest(3, 1);
    Call("PickupToken", {PushInt(MrFourCC("tok1"))});
    Call("SetHealth", {PushInt(9)});
    EXPECT_EQ(Call("ResetData").type, kOSINothing);
    EXPECT_EQ(Integer(Call("GetLevel")), 0);
    EXPECT_EQ(MtULong(Integer(Call("GetArea"))), 0x3F3F3F3Fu);
    EXPECT_EQ(Integer(Call("GetTokenCount")), 0);
    EXPECT_EQ(Integer(Call("FindCinema", {PushInt(cinema)})), 0);
    EXPECT_EQ(Integer(Call("QuestComplete", {PushInt(3), PushInt(1)})), 1) << "the quests stay";
    EXPECT_EQ(Integer(Call("GetHealth")), 9) << "the hero's state stays";

    const std::string folder = mProgram.string();
    // The reset left the level at 0; it is raised again so that the 0 expected after InitData
    // proves something.
    GcSaver::SetLevel(3);
    // 0x104 keeps its low byte, 4. The save path still names player 0's file until InitData runs,
    // so a script has to call the two in this order.
    EXPECT_EQ(Call("SetPlayer", {PushInt(0x104)}).type, kOSINothing);
    EXPECT_EQ(GcSaver::sPlayerNum, 4) << "the low 8 bits";
    EXPECT_EQ(std::string(GcSaver::sPathString.c_str()), (mFolder / "player0.sav").string())
        << "not rebuilt yet";
    EXPECT_EQ(Call("InitData").type, kOSINothing);
    EXPECT_EQ(std::string(GcSaver::sPathString.c_str()), folder + "/Data/player4.sav");
    EXPECT_EQ(Integer(Call("QuestComplete", {PushInt(3), PushInt(1)})), 0) << "the quests are cleared";
    EXPECT_EQ(Integer(Call("GetLevel")), 0);
    // Player 0 again, and the identifier and health that ResetData would leave behind. The save
    // path needs no care here, since SetUp assigns it anew.
    Call("SetPlayer", {PushInt(0)});
    GcSaver::sSaveRuk = kNoIdentifier;
    GcSaver::sSaveHealth = 0;
}

// The player's number decides whether anything is erased, and the save path decides which file.
// Both calls therefore aim at the same file, with only the number changed between them.
TEST_F(SaverScriptTest, EraseGameSparesPlayerZero)
{
    const fs::path file = mFolder / "player0.sav";
    GcSaver::Save();
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(Call("EraseGame").type, kOSINothing);
    EXPECT_TRUE(fs::exists(file)) << "player 0's game is never erased";

    Call("SetPlayer", {PushInt(2)});
    // Named outright, so the file called player0.sav goes once the number is 2: its name gives it
    // no protection.
    GcSaver::sPathString = file.c_str();
    Call("EraseGame");
    EXPECT_FALSE(fs::exists(file));
    Call("SetPlayer", {PushInt(0)});
}

TEST_F(SaverScriptTest, FoundFlagsAndThePortal)
{
    struct Case {
        const char* setter;
        const char* getter;
        // A reference to the static itself, so the loop can check and overwrite the flag behind
        // the getter.
        MtUInt8& flag;
    };
    for (const Case& c : {Case{"SetGlyphFound", "GetGlyphFound", GcSaver::sGlyphFound},
                          Case{"SetHookFound", "GetHookFound", GcSaver::sHookFound}}) {
        EXPECT_EQ(Integer(Call(c.getter)), 0) << c.getter;
        EXPECT_EQ(Call(c.setter).type, kOSINothing) << c.setter;
        EXPECT_EQ(c.flag, 1) << c.setter;
        EXPECT_EQ(Integer(Call(c.getter)), 1) << c.getter;
        c.flag = 3;
        EXPECT_EQ(Integer(Call(c.getter)), 0) << c.getter << ": only the value 1 counts";
        c.flag = 0;
    }

    constexpr McIdentifier kSpeaker{MrFourCC("spk2")};
    // Speakers are stored from index 0 and levels count from 1, so level 2 looks at entry 1. The
    // portal stays inactive until the conversation memory holds an entry with that speaker, as
    // pushed below.
    GcSaver::sPortalSpeakers[1] = kSpeaker;
    GcSaver::SetLevel(2);
    EXPECT_EQ(Integer(Call("PortalActive")), 0);
    GcSaver::sConvMemory.push_back({McIdentifier{MrFourCC("shrn")}, kSpeaker, 0});
    EXPECT_EQ(Integer(Call("PortalActive")), 1);
    GcSaver::SetLevel(7);
    EXPECT_EQ(Integer(Call("PortalActive")), 0) << "no portal past level 6";
    GcSaver::sPortalSpeakers[1] = kNoIdentifier;
}

TEST_F(SaverScriptTest, SettingsReachTheFileAndTheGraphicsOptions)
{
    EXPECT_EQ(Integer(Call("GetShadowDetail")), 2) << "no key: the default";
    EXPECT_EQ(Integer(Call("GetMusicVolume")), 100) << "no key: the default";
    EXPECT_EQ(Integer(Call("CheatMenu")), 0);
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // next call reads it. It also replaces the whole file, which is why it comes before the
    // setters write their keys.
    std::ofstream(GcSaver::sIniString) << "[Misc]\r\nCheatMenu=" QUARVINE_CHEAT_CODE_B "\r\n";
    EXPECT_EQ(Integer(Call("CheatMenu")), 1);

    Call("SetShadowDetail", {PushInt(0x101)});
    EXPECT_EQ(Integer(Call("GetShadowDetail")), 1) << "the low 8 bits";
    // The setter has two targets: the settings file and the live graphics options.
    EXPECT_EQ(GcGraphicsOptions::GetShadowDetail(), 1);
    Call("SetMusicVolume", {PushInt(0x196)});
    EXPECT_EQ(Integer(Call("GetMusicVolume")), 100) << "0x96 = 150, limited";
    Call("SetMusicVolume", {PushInt(35)});
    EXPECT_EQ(Integer(Call("GetMusicVolume")), 35);
    // Fog reaches the device: a recording one that can fog.
    const McRecordingContext context;
    // Kept to be put back at the end, as the capability is a static shared with other tests.
    const bool tableFog = McDeviceOptions::sFogTableCaps;
    McDeviceOptions::sFogTableCaps = true;
    Call("SetFog", {PushInt(0x100)});
    EXPECT_EQ(Integer(Call("GetFog")), 0) << "256 has no low byte: off";
    EXPECT_FALSE(GcGraphicsOptions::GetFog());
    Call("SetFog", {PushInt(1)});
    EXPECT_EQ(Integer(Call("GetFog")), 1);
    EXPECT_EQ(Integer(Call("CheatMenu")), 1) << "the switch outlives the writes";
    // The options are statics too; the class test below expects fog to be off when it starts.
    GcGraphicsOptions::SetShadowDetail(2);
    GcGraphicsOptions::SetFog(false);
    McDeviceOptions::sFogTableCaps = tableFog;
}

// Has no fixture to prepare a state: it expects the statics at their defaults, so tests that
// change these options must restore them.
TEST(GraphicsOptionsScript, ClassAnswersFromItsStatics)
{
    const auto [status, distance] = RunScript("GcGraphicsOptions", "GetDrawDistance", {});
    EXPECT_EQ(status.mError, _kNoException);
    EXPECT_EQ(distance.type, kOSIFloat);
    EXPECT_EQ(distance.AsFloat(), 4700.0f);
    EXPECT_EQ(Integer(RunScript("GcGraphicsOptions", "GetFog", {}).second), 0);
    EXPECT_EQ(Integer(RunScript("GcGraphicsOptions", "GetGammaCorrection", {}).second), 256);

    RunScript("GcGraphicsOptions", "SetCharDetailHigh", {PushInt(0x100)});
    EXPECT_FALSE(GcGraphicsOptions::GetCharDetailHigh());
    // The script passes an integer, which arrives as the float the option holds.
    RunScript("GcGraphicsOptions", "SetDrawDistance", {PushInt(3000)});
    EXPECT_EQ(GcGraphicsOptions::GetDrawDistance(), 3000.0f);
    // GcSaver's method of the same name stops at 100; here the number is stored as given.
    RunScript("GcGraphicsOptions", "SetParticleDetail", {PushInt(200)});
    EXPECT_EQ(GcGraphicsOptions::GetParticleDetail(), 200) << "no limit here";

    const auto [refused, nothing] = RunScript("GcGraphicsOptions", "SetScreenResolution", {PushInt(3)});
    EXPECT_NE(refused.mError, _kNoException) << "its argument type converts from nothing";
    // The refused call never reached the setter: the resolution is unchanged.
    EXPECT_EQ(GcGraphicsOptions::GetScreenResolution(), 4);
    GcGraphicsOptions::SetCharDetailHigh(true);
    GcGraphicsOptions::SetDrawDistance(4700.0f);
    GcGraphicsOptions::SetParticleDetail(100);
}

// Checks each option twice, through the script getter and on the recording device, so a setter
// that only updated its static would fail.
TEST(GraphicsOptionsScript, SettersReachTheDevice)
{
    const McRecordingContext context;
    const bool tableFog = McDeviceOptions::sFogTableCaps;
    McDeviceOptions::sFogTableCaps = true;
    const auto integer = [](const char* method) {
        return Integer(RunScript("GcGraphicsOptions", method, {}).second);
    };
    // Asks the device, not the options, for the state now in force.
    const auto renderState = [&](D3DRENDERSTATETYPE state) {
        DWORD value = 0;
        context.mDevice->GetRenderState(state, &value);
        return value;
    };

    RunScript("GcGraphicsOptions", "SetFSAA", {PushInt(0x100)});
    EXPECT_EQ(integer("GetFSAA"), 0) << "256 has no low byte";
    EXPECT_EQ(renderState(D3DRS_MULTISAMPLEANTIALIAS), 0u);
    RunScript("GcGraphicsOptions", "SetFSAA", {PushInt(1)});
    EXPECT_EQ(integer("GetFSAA"), 1);
    EXPECT_EQ(renderState(D3DRS_MULTISAMPLEANTIALIAS), 1u);

    RunScript("GcGraphicsOptions", "SetFog", {PushInt(1)});
    EXPECT_EQ(integer("GetFog"), 1);
    EXPECT_EQ(renderState(D3DRS_FOGENABLE), 1u);
    RunScript("GcGraphicsOptions", "SetFog", {PushInt(0)});
    EXPECT_EQ(integer("GetFog"), 0);
    EXPECT_EQ(renderState(D3DRS_FOGENABLE), 0u);

    RunScript("GcGraphicsOptions", "SetGammaCorrection", {PushInt(100)});
    EXPECT_EQ(integer("GetGammaCorrection"), 190) << "limited to 190..320";
    D3DGAMMARAMP ramp{};
    context.mDevice->GetGammaRamp(&ramp);
    // The last ramp entry scales with the limited correction, not the requested one: 255 * 190 =
    // 48450, where 100 would give 25500.
    EXPECT_EQ(ramp.green[255], 48450);
    // Inside the limits, so it is taken as it is; it is also the default the class test expects.
    RunScript("GcGraphicsOptions", "SetGammaCorrection", {PushInt(256)});
    EXPECT_EQ(integer("GetGammaCorrection"), 256);

    GcGraphicsOptions::SetCharDetailHigh(true);
    EXPECT_EQ(integer("GetCharDetailHigh"), 1);
    GcGraphicsOptions::SetParticleDetail(77);
    EXPECT_EQ(integer("GetParticleDetail"), 77);
    GcGraphicsOptions::SetParticleDetail(100);
    EXPECT_EQ(integer("GetScreenResolution"), 4);
    McDeviceOptions::sFogTableCaps = tableFog;
}

} // namespace
