// The script classes "GcSaver" and "GcGraphicsOptions" called from assembled scripts: argument
// narrowing, results and their types.
#include "Area/Save/GfSaverScript.h"
#include "Area/GfGraphicsOptions.h"
#include "Area/Save/GfSaver.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Area/Save/SaverFolderTest.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

McOSIVariant Call(const char* method, std::initializer_list<std::string> arguments = {})
{
    GrLinkSaverScript();
    const auto [status, result] = RunScript("GcSaver", method, arguments);
    EXPECT_EQ(status.mError, _kNoException) << method << ": " << MrOSILastErrorText();
    return result;
}

std::string Int(long long value)
{
    return "PushConstanti32 " + std::to_string(value);
}

std::string Float(float value)
{
    char text[64];
    std::snprintf(text, sizeof text, "PushConstantf32 %.9g", value);
    return text;
}

MtLong Integer(const McOSIVariant& value)
{
    EXPECT_EQ(value.type, kOSIInteger);
    return value.AsInteger();
}

class SaverScriptTest : public SaverFolderTest {
protected:
    void SetUp() override
    {
        SaverFolderTest::SetUp();
        GcSaver::sPathString = (mFolder / "player0.sav").c_str();
        UseIni(mFolder / "Quarvine.ini");
        GcSaver::ResetData();
    }
};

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
        EXPECT_EQ(Call(c.setter, {Int(c.value)}).type, kOSINothing) << c.setter;
        EXPECT_EQ(Integer(Call(c.getter)), c.expected) << c.getter;
    }
    EXPECT_EQ(GcSaver::sSaveHealth, 44);
    EXPECT_EQ(GcSaver::sAmmoCount, 4464);
}

TEST_F(SaverScriptTest, RecordReadsAndFindsAnswerIntegers)
{
    for (const char* getter : {"GetArea", "GetStart", "GetLook"})
        EXPECT_EQ(MtULong(Integer(Call(getter))), 0x3F3F3F3Fu) << getter;
    EXPECT_EQ(Integer(Call("GetPercentComplete")), -15);
    EXPECT_EQ(Integer(Call("IsConditionSet", {Int(0)})), 1);

    GcSaver::SetCurrentArea(MrFourCC("arA1"));
    Call("PickupMask", {Int(MrFourCC("msk1"))});
    Call("PickupToken", {Int(MrFourCC("tok1"))});
    EXPECT_EQ(Integer(Call("FindMask", {Int(MrFourCC("msk1"))})), 1);
    EXPECT_EQ(Integer(Call("FindMaskA", {Int(MrFourCC("msk1")), Int(MrFourCC("arB2"))})), 0);
    EXPECT_EQ(Integer(Call("GetTokenCount")), 1);

    Call("SetCondition", {Int(0x30), Int(1)});
    EXPECT_EQ(Integer(Call("IsConditionSet", {Int(0x10)})), 1);
    Call("SetCondition", {Int(0x10), Int(256)});
    EXPECT_EQ(Integer(Call("IsConditionSet", {Int(0x10)})), 0) << "256 has no low byte: the mask is cleared";

    Call("SetQuest", {Int(0x102), Int(3)});
    EXPECT_EQ(Integer(Call("QuestComplete", {Int(2), Int(0x203)})), 1)
        << "level and quest take their low bytes";

    EXPECT_EQ(Call("GetTime", {Int(5)}).AsFloat(), -1.0f);
    Call("SetTime", {Int(5), Int(3)});
    const McOSIVariant time = Call("GetTime", {Int(5)});
    EXPECT_EQ(time.type, kOSIFloat);
    EXPECT_EQ(time.AsFloat(), 3.0f) << "an integer time arrives as a float";
    Call("SetTime", {Int(5), Float(1.5f)});
    EXPECT_EQ(Call("GetTime", {Int(5)}).AsFloat(), 1.5f);
}

TEST_F(SaverScriptTest, FlagsAndMaskNumbers)
{
    Call("SetMaskNum", {Int(1)});
    Call("SetMaskNum", {Int(4)});
    EXPECT_EQ(Integer(Call("GetMaskNum", {Int(4)})), 1);
    EXPECT_EQ(Integer(Call("GetMaskNum", {Int(2)})), 0);
    EXPECT_EQ(Integer(Call("GetMaskNum", {Int(6)})), 1);

    EXPECT_EQ(Integer(Call("GetStoneFound")), 0);
    Call("SetStoneFound");
    EXPECT_EQ(Integer(Call("GetStoneFound")), 1);
    GcSaver::sHookFound = 2;
    EXPECT_EQ(Integer(Call("GetHookFound")), 0) << "only the value 1 counts";
    GcSaver::sStoneFound = GcSaver::sHookFound = GcSaver::sMaskNums = 0;
}

TEST_F(SaverScriptTest, LoadWithoutAFileAnswersZeroAndChangesNothing)
{
    GcSaver::SetLevel(3);
    EXPECT_EQ(Integer(Call("Load")), 0);
    EXPECT_EQ(Integer(Call("GetLevel")), 3);
    GcSaver::Save();
    GcSaver::SetLevel(5);
    EXPECT_EQ(Integer(Call("Load")), 1);
    EXPECT_EQ(Integer(Call("GetLevel")), 3);
}

TEST_F(SaverScriptTest, SettingsThroughTheScript)
{
    Call("SetGamma", {Int(-20)});
    EXPECT_EQ(Integer(Call("GetGamma")), -20) << "sign-extended";
    Call("SetGamma", {Int(0x1FFEC)});
    EXPECT_EQ(Integer(Call("GetGamma")), -20) << "the low 16 bits";
    Call("SetParticleDetail", {Int(0x196)});
    EXPECT_EQ(Integer(Call("GetParticleDetail")), 100) << "0x96 = 150, limited";
    Call("SetSoundVolume", {Int(0x132)});
    EXPECT_EQ(Integer(Call("GetSoundVolume")), 50);
    EXPECT_EQ(Integer(Call("GetFog")), 1) << "no key: the default";
    EXPECT_EQ(Integer(Call("Cheat")), 0);
}

TEST(GraphicsOptionsScript, ClassAnswersFromItsStatics)
{
    const auto [status, distance] = RunScript("GcGraphicsOptions", "GetDrawDistance", {});
    EXPECT_EQ(status.mError, _kNoException);
    EXPECT_EQ(distance.type, kOSIFloat);
    EXPECT_EQ(distance.AsFloat(), 4700.0f);
    EXPECT_EQ(Integer(RunScript("GcGraphicsOptions", "GetFog", {}).second), 0);
    EXPECT_EQ(Integer(RunScript("GcGraphicsOptions", "GetGammaCorrection", {}).second), 256);

    RunScript("GcGraphicsOptions", "SetCharDetailHigh", {Int(0x100)});
    EXPECT_FALSE(GcGraphicsOptions::GetCharDetailHigh());
    RunScript("GcGraphicsOptions", "SetDrawDistance", {Int(3000)});
    EXPECT_EQ(GcGraphicsOptions::GetDrawDistance(), 3000.0f);
    RunScript("GcGraphicsOptions", "SetParticleDetail", {Int(200)});
    EXPECT_EQ(GcGraphicsOptions::GetParticleDetail(), 200) << "no limit here";

    const auto [refused, nothing] = RunScript("GcGraphicsOptions", "SetScreenResolution", {Int(3)});
    EXPECT_NE(refused.mError, _kNoException) << "its argument type converts from nothing";
    EXPECT_EQ(GcGraphicsOptions::GetScreenResolution(), 4);
}

} // namespace
