// The registry of tweakable values: its texts, its steps, its log and its script class.
#include "Area/GfTweak.h"
#include "foundation/MfFileManager.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIString.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdlib.h>
#include <string>

namespace {

// Exercises GcTweak, a static registry that changes floats owned by the tests through pointers.
// Entries are addressed by index: 0 and 1 are the float step and the integer step, which appear
// with the first registration, and the registered values follow from 2. The tests step entries,
// compare their display texts and compare the Tweak.log that SaveChanges writes under the scratch
// root. Because the registry and its steps are static, the fixture resets them for each test, and
// Call reaches the same registry from a small assembled script.
class Tweak : public ::testing::Test {
protected:
    void SetUp() override
    {
        GrLinkTweak();
        // Entries left by another test would shift the indices and could point at floats that no
        // longer exist.
        GcTweak::sData.clear();
        GcTweak::sFloatStep = GcTweak::kFloatStep;
        GcTweak::sIntStep = GcTweak::kIntStep;
        ASSERT_TRUE(mRoot.Mount("quarvine-tweak"));
    }
    void TearDown() override
    {
        mRoot.Release();
        GcTweak::sData.clear();
    }

    std::string Log() const
    {
        // Binary mode keeps the CR LF pairs that the expected texts spell out. A log that was
        // never written reads as an empty string.
        std::ifstream file(mRoot / "Tweak.log", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    static std::string Text(MtUInt16 index) { return GcTweak::GetText(index).c_str(); }

    // The value of GcTweak.method called from a script with the pushed arguments.
    static McOSIVariant Call(const char* method, const std::string& pushes, int count)
    {
        const std::string text = ".function F 0\n" + pushes + "\n CallGameFunction \"GcTweak\" \"" + method +
                                 "\" " + std::to_string(count) + "\n Return\n";
        MtOSIAssembly assembly = MrOSIAssemble(text);
        EXPECT_EQ(assembly.mError, "");
        // Each call gets its own virtual machine; what carries over from one call to the next is
        // the static registry.
        McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
        McOSIVariant result;
        const McCatchMessage status = MrGuard([&] { result = vm->CallWithReturn("F"); });
        EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
        return result;
    }

    McScratchRoot mRoot;
};

constexpr const char* kHeader = "Tweakable data log\r\n\r\n";

} // namespace

TEST_F(Tweak, EmptyRegistryLogsOnlyTheHeading)
{
    // A null pointer adds nothing, not even the two step entries, so the count stays 0 instead of
    // 2.
    float* nothing = nullptr;
    GcTweak::RegisterFloat("ignored", nothing, false);
    EXPECT_EQ(GcTweak::GetTextCount(), 0);
    GcTweak::SaveChanges();
    EXPECT_EQ(Log(), kHeader);
}

TEST_F(Tweak, StepsTextsAndTheLog)
{
    float x = 2.5f;
    float camera = 7.0f;
    float one = 1.0f;
    GcTweak::RegisterFloat("x", &x, false);
    GcTweak::RegisterFloat("Camera X", &camera, true);
    GcTweak::RegisterFloat("x", &one, false); // names may repeat
    ASSERT_EQ(GcTweak::GetTextCount(), 5);
    EXPECT_EQ(Text(0), "Flt Step 0.10");
    EXPECT_EQ(Text(1), "Int Step 1");
    EXPECT_EQ(Text(2), "x 2.50");

    GcTweak::StepValue(2, true);
    EXPECT_EQ(x, 2.5f + 0.1f);
    EXPECT_EQ(Text(2), "x 2.60");
    GcTweak::StepValue(3, true);
    EXPECT_EQ(camera, 7.0f) << "read-only";
    // Up and down again brings the value back to 1, yet the log below lists it: having been
    // stepped is what counts, not a difference. The read-only camera has no line there.
    GcTweak::StepValue(4, true);
    GcTweak::StepValue(4, false);
    EXPECT_EQ(Text(4), "x 1.00");

    GcTweak::StepValue(0, false);
    EXPECT_EQ(Text(0), "Flt Step 0.01");
    GcTweak::StepValue(0, false);
    EXPECT_EQ(Text(0), "Flt Step 0.00");
    // Two steps down take the integer step from 1 to -1, so it is not held at zero.
    GcTweak::StepValue(1, false);
    GcTweak::StepValue(1, false);
    EXPECT_EQ(Text(1), "Int Step -1");

    x = 3.0f; // the owner moves it: the log shows the value at the time of writing
    const std::string expected = std::string(kHeader) + "x changed from 2.500000 to 3.000000\r\n" +
                                 "x changed from 1.000000 to 1.000000\r\n";
    GcTweak::SaveChanges();
    GcTweak::SaveChanges(); // the whole list again, not appended
    EXPECT_EQ(Log(), expected);
    EXPECT_FALSE(std::filesystem::exists(mRoot / "Tweak.log.partial"));
}

TEST_F(Tweak, IndicesPastTheEndAndWithdrawnOwnersAreHarmless)
{
    GcTweak::StepValue(0, true);
    EXPECT_EQ(Text(0), "");
    {
        float owned = 4.0f;
        GcTweak::RegisterFloat("vine X", &owned, false);
        GcTweak::StepValue(2, true);
        // From here on the entry shows the value it last had, 4.10, since owned is about to go out
        // of scope and can no longer be read.
        GcTweak::Unregister(&owned);
    }
    // Two steps and one value take the indices 0 to 2, so 3 is the first past the end.
    EXPECT_EQ(Text(3), "");
    GcTweak::StepValue(3, true);
    ASSERT_EQ(GcTweak::GetTextCount(), 3) << "a withdrawn entry keeps its place";
    EXPECT_EQ(Text(2), "vine X 4.10");
    GcTweak::StepValue(2, true); // nothing left to write through
    EXPECT_EQ(Text(2), "vine X 4.10");
    GcTweak::SaveChanges();
    EXPECT_EQ(Log(), std::string(kHeader) + "vine X changed from 4.000000 to 4.100000\r\n");
}

TEST_F(Tweak, AWithdrawnEntryNeverSteppedIsTakenOverByItsNameOnly)
{
    float live = 1.0f;
    {
        float steppedX = 4.0f, idleY = 5.0f;
        GcTweak::RegisterFloat("vine X", &steppedX, false);
        GcTweak::RegisterFloat("vine Y", &idleY, false);
        GcTweak::RegisterFloat("crate X", &live, false);
        GcTweak::StepValue(2, true);
        GcTweak::Unregister(&steppedX);
        GcTweak::Unregister(&idleY);
    }
    // The vine built again, as each load of its area builds it; a second crate.
    float x = 6.0f, y = 7.0f, crate = 8.0f;
    // vine X was stepped, so its old entry stays at 2 and the new float goes to 5. vine Y was not,
    // so its place 3 is reused. The first crate X is still registered, so the second goes to 6.
    GcTweak::RegisterFloat("vine X", &x, false);
    GcTweak::RegisterFloat("vine Y", &y, false);
    GcTweak::RegisterFloat("crate X", &crate, false);
    ASSERT_EQ(GcTweak::GetTextCount(), 7);
    EXPECT_EQ(Text(2), "vine X 4.10") << "a stepped entry keeps its line in the log";
    EXPECT_EQ(Text(3), "vine Y 7.00");
    EXPECT_EQ(Text(4), "crate X 1.00") << "a live entry is never taken";
    EXPECT_EQ(Text(5), "vine X 6.00");
    EXPECT_EQ(Text(6), "crate X 8.00");
    GcTweak::StepValue(3, true);
    EXPECT_EQ(y, 7.0f + 0.1f);
    // The reused entry starts afresh: its line begins at 7, the value at its new registration, and
    // not at the old 5.
    GcTweak::SaveChanges();
    EXPECT_EQ(Log(), std::string(kHeader) + "vine X changed from 4.000000 to 4.100000\r\n" +
                         "vine Y changed from 7.000000 to 7.100000\r\n");
}

TEST_F(Tweak, AFailedWriteKeepsThePreviousLog)
{
    float x = 1.0f;
    GcTweak::RegisterFloat("x", &x, false);
    // Nothing has been stepped yet, so this writes the heading alone, which is what the failed
    // write below has to leave in place.
    GcTweak::SaveChanges();
    GcTweak::StepValue(2, true);
    // The temporary file cannot be made where a folder of its name stands.
    std::filesystem::create_directory(mRoot / "Tweak.log.partial");
    GcTweak::SaveChanges();
    EXPECT_EQ(Log(), kHeader);

    McFileManager::UnMountVolume("Root");
    GcTweak::SaveChanges(); // no game folder: nothing is written anywhere
    EXPECT_FALSE(std::filesystem::exists("Tweak.log"));
}

TEST_F(Tweak, ScriptClassUsesTheLowBitsOfItsArguments)
{
    float x = 2.5f;
    GcTweak::RegisterFloat("x", &x, false);
    EXPECT_EQ(Call("GetTextCount", "", 0).AsInteger(), 3);
    // 65538 is 65536 + 2, so its low 16 bits select index 2.
    McOSIVariant text = Call("GetText", "PushConstanti32 65538", 1);
    EXPECT_EQ(std::string(MrOSIStringText(text).c_str()), "x 2.50");
    text.Dispose();
    // The lowest byte of 256 is 0, which makes the direction false although the whole number is
    // not zero.
    Call("StepValue", "PushConstanti32 65538\n PushConstanti32 256", 2);
    EXPECT_EQ(x, 2.5f - 0.1f) << "256 counts as down";
    Call("StepValue", "PushConstanti32 2\n PushConstanti32 1", 2);
    // The sum is spelled out because float rounding need not lead back to exactly 2.5; the log
    // check below leaves the end value open for the same reason.
    EXPECT_EQ(x, 2.5f - 0.1f + 0.1f);
    Call("SaveChanges", "", 0);
    EXPECT_NE(Log().find("x changed from 2.500000 to"), std::string::npos);
}
