// The script classes of the editor controls: their registrations, the narrowing of the
// arguments, and controls made and driven by an assembled script.
#include "editor/Controls/GfEditorButton.h"
#include "editor/Controls/GfEditorSlider.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/editor/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the script classes of the two controls by two roads that end at the same registrations.
// Run sends an assembled script through the machine, while Call finds the registered native and
// calls it directly with raw words. The constructor links the control scripts before a test body
// looks anything up. Objects a script makes are collected in mMade and released in the destructor,
// so a test may use the plain pointer for as long as it runs.
class EditorControlsScriptTest : public EditorHudTest {
protected:
    EditorControlsScriptTest() { GrLinkEditorControlScripts(); }
    ~EditorControlsScriptTest() override
    {
        // This body runs before the base fixture's destructor, so the controls go while the test
        // HUD set up by the base is still there.
        for (const McOSIVariant& value : mMade)
            GetGlobalOSISystem().NativeObjects().Release(value.Word());
    }

    // Runs the method through a script and keeps what it made until the test ends.
    McOSIVariant Run(const char* className, const char* method, std::initializer_list<std::string> arguments)
    {
        const auto [status, result] = RunScript(className, method, arguments);
        EXPECT_EQ(status.mError, _kNoException) << className << "." << method;
        // Only object results are kept for release. An integer, type 0x10, or an empty result lies
        // below 0x20 and owns nothing here.
        if (result.type >= 0x20)
            mMade.push_back(result);
        return result;
    }
    // Calls the native as the machine does for a method: the object's address first.
    static McOSIVariant Call(const char* className, const char* name, const void* object,
                             std::initializer_list<MtOSIWord> arguments)
    {
        const McOSISystem::RegisteredFunction* function =
            GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(name), McOSISystem::GetToken(className));
        EXPECT_NE(function, nullptr) << className << " " << name;
        // The words not given stay zero, since ten are passed on whatever the method's own count.
        // The object takes w[0], so a caller can give at most kOSIMaxArguments - 1 more.
        MtOSIWord w[kOSIMaxArguments] = {MtOSIWord(reinterpret_cast<std::uintptr_t>(object))};
        std::copy(arguments.begin(), arguments.end(), w + 1);
        return function->mFunction(nullptr, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
    }

    std::vector<McOSIVariant> mMade;
};

TEST_F(EditorControlsScriptTest, SevenMethodsAreRegisteredWithTheirCountsAndTypes)
{
    constexpr MtUInt16 i = 0x10, s = kOSIString;
    // SetActive, SetButtonState and CheckButtonState have their own class as the first type
    // because the object is argument 0; Create has no object yet and starts with the string.
    const MtUInt16 button = theOSIType<GcEditorButton>(), slider = theOSIType<GcEditorSlider>();
    const struct {
        const char* className;
        const char* name;
        std::vector<MtUInt16> types;
    } golden[] = {
        {"GcEditorButton", "Create", {s, i, i, i, i}},
        {"GcEditorButton", "SetActive", {button, i}},
        {"GcEditorButton", "SetButtonState", {button, i, i, i}},
        {"GcEditorSlider", "Create", {s, i, i, i, i, i, i, i, i}},
        {"GcEditorSlider", "SetActive", {slider, i}},
        {"GcEditorSlider", "SetButtonState", {slider, i, i, i}},
        {"GcEditorSlider", "CheckButtonState", {slider}},
    };
    for (const auto& g : golden) {
        const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
            McOSISystem::GetToken(g.name), McOSISystem::GetToken(g.className));
        // The lines below read through the pointer, so a missing registration has to end the test
        // here.
        ASSERT_NE(function, nullptr) << g.className << " " << g.name;
        EXPECT_EQ(function->mMaxArgs, g.types.size()) << g.className << " " << g.name;
        // Least and most are equal: no argument is optional, which is why a Create one argument
        // short fails in the tests below.
        EXPECT_EQ(function->mMinArgs, g.types.size()) << g.className << " " << g.name;
        // The slots past the count are checked too. For the button's SetActive, slots 0 and 1
        // carry types and every slot from 2 up must be kOSINothing.
        for (std::size_t k = 0; k < kOSIMaxArguments; ++k)
            EXPECT_EQ(function->mArgTypes[k], k < g.types.size() ? g.types[k] : kOSINothing)
                << g.className << " " << g.name << " " << k;
    }
    EXPECT_EQ(GetGlobalOSISystem().FindFunction(McOSISystem::GetToken("CheckButtonState"),
                                                McOSISystem::GetToken("GcEditorButton")),
              nullptr);
}

TEST_F(EditorControlsScriptTest, AScriptMadeButtonLatchesWhileTheScriptHearsNothing)
{
    // Positions are cut to their low 16 bits: -1 becomes 65535, and 65546 is 65536 + 10, so the
    // top edge is 10.
    const McOSIVariant made = Run("GcEditorButton", "Create",
                                  {"PushConstantString \"Root/Data/Art/Editor/Save\"", "PushConstanti32 -1",
                                   "PushConstanti32 65546", "PushConstanti32 20", "PushConstanti32 10"});
    GcEditorButton* button = MrOSIObjectOf<GcEditorButton>(made);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->mLeft, 65535) << "-1 reaches the button as 65535";
    EXPECT_EQ(button->mTop, 10);
    EXPECT_TRUE(Shown().empty());
    // The flag is read from its low byte, and 256 has a low byte of 0.
    Call("GcEditorButton", "SetActive", button, {256});
    EXPECT_TRUE(Shown().empty()) << "256 is false";
    Call("GcEditorButton", "SetActive", button, {1});
    EXPECT_EQ(Shown(), std::vector{button->mSpriteIDs[0]});

    // A second button, at 10 to 30 on both axes, gives the pointer at (15, 15) something to hit;
    // the scripted one starts at 65535.
    const McAutoRefPtr<GcEditorButton> inside =
        new GcEditorButton(McFixedStringTemplate<255>("x"), 10, 10, 20, 20);
    const McOSIVariant pressed = Call("GcEditorButton", "SetButtonState", inside, {15, 15, 1});
    // 0x100 again has a low byte of 0, so this counts as the button let go. A press and a release
    // inside are what latch it.
    const McOSIVariant released = Call("GcEditorButton", "SetButtonState", inside, {15, 15, 0x100});
    EXPECT_EQ(inside->mState, GcEditorButton::kLatched);
    // Neither call hands anything back, so a script cannot learn of the latch from the result; the
    // test has to read mState.
    EXPECT_EQ(pressed.type, kOSINothing);
    EXPECT_EQ(released.type, kOSINothing);

    // Four of the five arguments. The run must end in an error and not fill the last one in.
    const auto [tooFew, none] = RunScript(
        "GcEditorButton", "Create",
        {"PushConstantString \"x\"", "PushConstanti32 1", "PushConstanti32 1", "PushConstanti32 1"});
    EXPECT_NE(tooFew.mError, _kNoException);
}

TEST_F(EditorControlsScriptTest, AScriptMadeSliderReportsItsValue)
{
    // The sixth and seventh arguments show the narrowing: 256 as the vertical flag has a low byte
    // of 0, so false, and 65535 as a signed 16-bit travel is -1. The last argument is the starting
    // offset, 0.
    const McOSIVariant made =
        Run("GcEditorSlider", "Create",
            {"PushConstantString \"Root/Data/Art/Editor/Knob\"", "PushConstanti32 100", "PushConstanti32 200",
             "PushConstanti32 20", "PushConstanti32 10", "PushConstanti32 256", "PushConstanti32 65535",
             "PushConstanti32 9", "PushConstanti32 0"});
    GcEditorSlider* slider = MrOSIObjectOf<GcEditorSlider>(made);
    ASSERT_NE(slider, nullptr);
    EXPECT_FALSE(slider->mVertical);
    EXPECT_EQ(slider->mTravel, -1) << "65535 is a travel of -1";
    // Shown on the HUD only while the script keeps it active.
    const auto setActive = [&](long long flag) {
        // Goes through the machine with the object as a variant, so the object argument's handling
        // is covered as well as the native.
        const auto [status, result] =
            RunMethod("GcEditorSlider", "SetActive", CreateVariant<GcEditorSlider>(slider), {PushInt(flag)});
        EXPECT_EQ(status.mError, _kNoException);
        EXPECT_EQ(result.type, kOSINothing);
    };
    EXPECT_TRUE(Shown().empty());
    setActive(256);
    EXPECT_TRUE(Shown().empty()) << "256 is false";
    setActive(1);
    EXPECT_EQ(Shown(), std::vector{slider->mSpriteIDs[GcEditorSlider::kIdle]});
    setActive(0);
    EXPECT_TRUE(Shown().empty());
    // A travel of -1 leaves no room to move, so a usable one is set before the drag.
    slider->mTravel = 50;
    // The knob spans 100 to 120, so 110 is its middle and the press grabs it without moving it.
    // The next call moves the pointer by 20, which is the value returned.
    Call("GcEditorSlider", "SetButtonState", slider, {110, 205, 1});
    const McOSIVariant value = Call("GcEditorSlider", "SetButtonState", slider, {130, 205, 1});
    EXPECT_EQ(value.type, 0x10);
    EXPECT_EQ(value.AsInteger(), 20);
    // CheckButtonState takes its pointer from the mouse driver and not from the calls above. The
    // knob keeps its offset of 20 but loses the grab.
    EXPECT_EQ(Call("GcEditorSlider", "CheckButtonState", slider, {}).AsInteger(), 20);
    EXPECT_EQ(slider->mState, GcEditorSlider::kIdle) << "the mouse driver's pointer is elsewhere";

    // Eight of the nine arguments, one short of the registered count.
    const auto [tooFew, none] =
        RunScript("GcEditorSlider", "Create",
                  {"PushConstantString \"x\"", "PushConstanti32 1", "PushConstanti32 1", "PushConstanti32 1",
                   "PushConstanti32 1", "PushConstanti32 1", "PushConstanti32 1", "PushConstanti32 1"});
    EXPECT_NE(tooFew.mError, _kNoException);
}

} // namespace
