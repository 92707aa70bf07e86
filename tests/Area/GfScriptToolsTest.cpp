// The script tool functions called from an assembled script, and the debug switch.
#include "Area/GfScriptTools.h"
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Character/Ruk/GfRuk.h"
#include "platform/window/MfMessageBox.h"
#include "platform/window/MfVideoBackend.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The value of GcScriptTools.method called with the arguments pushed by code.
McOSIVariant Call(const char* method, const std::string& code, int count)
{
    // Linked on every call, so each test can run alone or in any order.
    GrLinkScriptTools();
    // The script is a single function F that pushes the arguments, calls the method and returns
    // its value. The count must equal the number of values pushed by code.
    const std::string text = ".function F 0\n" + code + "\n CallGameFunction \"GcScriptTools\" \"" + method +
                             "\" " + std::to_string(count) + "\n Return\n";
    MtOSIAssembly assembly = MrOSIAssemble(text);
    EXPECT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    McOSIVariant result;
    // The guard turns a script error into a status. The result is then never assigned and stays a
    // default variant, while the check below reports the error text.
    McCatchMessage status = MrGuard([&] { result = vm->CallWithReturn("F"); });
    EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
    return result;
}

std::string Floats(std::initializer_list<float> values)
{
    std::string code;
    for (float v : values) {
        char text[64];
        // Nine significant digits are enough to bring any float back bit for bit, which the exact
        // comparisons in the tests depend on.
        std::snprintf(text, sizeof text, "PushConstantf32 %.9g\n", v);
        code += text;
    }
    return code;
}

// The eight values are the start point, the end point, the number of divisions and the index of
// the wanted one; axis picks the coordinate that comes back.
float Division(char axis, std::initializer_list<float> values)
{
    const std::string method = std::string("Get") + axis + "DivisionAlong3DLine";
    McOSIVariant result = Call(method.c_str(), Floats(values), 8);
    EXPECT_EQ(result.type, kOSIFloat);
    return result.AsFloat();
}

McOSIVariant Text(const char* method, const char* text)
{
    return Call(method, std::string("PushConstantString \"") + text + "\"", 1);
}

} // namespace

TEST(ScriptTools, DivisionsAlongALine)
{
    EXPECT_EQ(Division('X', {1, 2, 3, 5, 6, 7, 4, 0}), 1.0f);
    EXPECT_FLOAT_EQ(Division('Y', {1, 2, 3, 5, 6, 7, 4, 4}), 6.0f);
    EXPECT_FLOAT_EQ(Division('Z', {1, 2, 3, 5, 6, 7, 4, 2}), 5.0f);
    // Ten units in 4 divisions make steps of 2.5, and six steps reach 15, beyond the end at 10.
    EXPECT_FLOAT_EQ(Division('X', {0, 0, 0, 10, 0, 0, 4, 6}), 15.0f) << "index past divisions extrapolates";
    // Single-precision steps as written: (d / |d|) * (|d| / n) * i + start.
    const float length = std::sqrt(3.0f * 3.0f + 4.0f * 4.0f + 12.0f * 12.0f);
    // The line from (0, -1, 0) to (3, 3, 12) has length 13. Mathematically y is 4 / 7 * 3 - 1,
    // about 0.714, but the grouping decides the rounding, and the next line compares exactly.
    const float expected = ((4.0f * (1.0f / length)) * (length / 7.0f)) * 3.0f + -1.0f;
    EXPECT_EQ(Division('Y', {0, -1, 0, 3, 3, 12, 7, 3}), expected);
    // A line of length 0 has no direction to divide by, so each coordinate must come back as the
    // start's.
    EXPECT_EQ(Division('X', {2, 3, 4, 2, 3, 4, 5, 1}), 2.0f) << "start and end equal";
    EXPECT_EQ(Division('Y', {2, 3, 4, 2, 3, 4, 5, 1}), 3.0f);
    EXPECT_EQ(Division('Z', {2, 3, 4, 2, 3, 4, 5, 1}), 4.0f);
}

TEST(ScriptTools, TextToNumbersArcTangentAndRays)
{
    // The number at the front is read and the rest ignored; text without one gives 0. The integer
    // form stops at the decimal point, so "-3.5" gives -3.
    EXPECT_EQ(Text("StringToFloat", "12abc").AsFloat(), 12.0f);
    EXPECT_EQ(Text("StringToLongInteger", "12abc").AsInteger(), 12);
    EXPECT_EQ(Text("StringToFloat", "abc").AsFloat(), 0.0f);
    EXPECT_EQ(Text("StringToLongInteger", "abc").AsInteger(), 0);
    EXPECT_EQ(Text("StringToFloat", " -3.5").AsFloat(), -3.5f);
    EXPECT_EQ(Text("StringToLongInteger", "-3.5").AsInteger(), -3);

    // The first argument is y and the second x: (1, 0) is a quarter turn and (0, -1) a half turn.
    EXPECT_EQ(Call("ArcTan2", Floats({1, 0}), 2).AsFloat(), float(std::atan2(1.0, 0.0)));
    EXPECT_EQ(Call("ArcTan2", Floats({0, -1}), 2).AsFloat(), float(std::atan2(0.0, -1.0)));

    EXPECT_EQ(Call("GetMaterialFromRukRay", Floats({1, 2, 3}), 3).AsInteger(), -1) << "no hero";
    GcRuk hero;
    // The hero lives on the stack, so the static pointer must be cleared before the test ends.
    GcGame::sRuk = &hero;
    EXPECT_EQ(Call("GetMaterialFromRukRay", Floats({1, 2, 3}), 3).AsInteger(), -1) << "nothing to hit";
    GcGame::sRuk = nullptr;
}

// Without a display the box's text is on record and its first button, OK, is the answer, so
// the boxes keep coming; once a Cancel has silenced them nothing is shown.
TEST(ScriptTools, MessageBoxesShowTheScriptsTextUntilCancelled)
{
    const MeVideoBackend video = MrVideoBackend();
    MrSetVideoBackend(MeVideoBackend::kNull);
    // Static because the echo below is a lambda without captures, which can only reach static
    // storage; cleared in case the test is repeated in one process.
    static std::vector<std::string> shown;
    shown.clear();
    MrSetMessageBoxEcho(
        [](const char* caption, const char* text) { shown.push_back(std::string(caption) + "|" + text); });
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Text("ScriptMessageBox", "stage two").type, kOSINothing);
    Text("ScriptMessageBox", "stage three");
    EXPECT_EQ(shown, (std::vector<std::string>{"Script Message|stage two", "Script Message|stage three"}));
    EXPECT_TRUE(GcScriptTools::mKeepShowingMessageBoxes);
    // Stands in for a Cancel, which the null backend never answers. The flag is static and is set
    // back at the end for later tests.
    GcScriptTools::mKeepShowingMessageBoxes = false;
    Text("ScriptMessageBox", "silenced");
    EXPECT_EQ(shown.size(), 2u);
    ::testing::internal::GetCapturedStderr();
    GcScriptTools::mKeepShowingMessageBoxes = true;
    MrSetMessageBoxEcho(nullptr);
    MrSetVideoBackend(video);
}

TEST(Saver, DebugSwitchNeedsTheExactCode)
{
    // The process number keeps test processes running side by side from sharing a file.
    const auto ini = std::filesystem::temp_directory_path() / ("quarvine-ini-" + std::to_string(::getpid()));
    std::strcpy(GcSaver::sIniString, ini.c_str());
    for (const auto& [text, on] :
         {std::pair{"RedWolfBoots", true}, {"redwolfboots", false}, {"RedWolfBoots2", false}, {"", false}}) {
        // Each round overwrites the file, and the temporary stream closes it before CheatDebug
        // reads it. Other letter case, an extra character or an empty value all leave the switch
        // off.
        std::ofstream(ini) << "[Cheat]\r\nCheat=" << text << "\r\n";
        EXPECT_EQ(GcSaver::CheatDebug(), on) << text;
    }
    std::filesystem::remove(ini);
    // With the file gone the switch reads as off.
    EXPECT_FALSE(GcSaver::CheatDebug());
    GcSaver::sIniString[0] = 0;
}
