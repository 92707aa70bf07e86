// The script class "GcSoundscapeEditor": its thirteen functions with their argument counts and
// types, editors made by scripts, and the level, area and save flag as scripts pass them.
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/editor/Soundscape/SoundscapeEditorTestSupport.h"

#include <algorithm>
#include <bit>
#include <vector>

namespace {

// The constructor links the script functions before a test body runs, so Find can look them up by
// name. Call goes straight to a native function, while RunScript and RunMethod go through the
// script machine and also report its status.
class SoundscapeEditorScriptTest : public SoundscapeEditorTest {
protected:
    SoundscapeEditorScriptTest() { GrLinkSoundscapeEditorScripts(); }

    // Calls the native as the machine does for a method: the editor's address first.
    static McOSIVariant Call(const char* name, GcSoundscapeEditor* editor,
                             std::initializer_list<MtOSIWord> arguments)
    {
        // The native is reached through the registered entry, so the test runs the same function
        // that a script's call would find.
        const McOSISystem::RegisteredFunction* function = Find(name);
        EXPECT_NE(function, nullptr) << name;
        // The words after the editor's address start as zero, so an argument missing from the list
        // reaches the native as 0. The list may hold at most kOSIMaxArguments - 1 words, because
        // the first slot is taken.
        MtOSIWord w[kOSIMaxArguments] = {MtOSIWord(reinterpret_cast<std::uintptr_t>(editor))};
        std::copy(arguments.begin(), arguments.end(), w + 1);
        return function->mFunction(nullptr, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
    }
    static const McOSISystem::RegisteredFunction* Find(const char* name)
    {
        // The lookup needs both tokens, the function's and the class's.
        return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(name),
                                                 McOSISystem::GetToken("GcSoundscapeEditor"));
    }
};

TEST_F(SoundscapeEditorScriptTest, ThirteenFunctionsWithTheirCountsAndTypes)
{
    // In the table below, i stands for the level, area and flag words and f for the distances,
    // which travel as the bits of a float.
    constexpr MtUInt16 i = 0x10, f = 0x12;
    const MtUInt16 e = theOSIType<GcSoundscapeEditor>();
    // The maximum comes before the minimum: Deactivate's 2, 1 means that its flag may be left out.
    // The editor counts as an argument, so a method without parameters has 1, 1, and only Create,
    // which needs no editor, has 0, 0.
    const struct {
        const char* name;
        MtUInt8 max, min;
        std::vector<MtUInt16> types;
    } golden[] = {
        {"Create", 0, 0, {}},
        {"Activate", 3, 3, {e, i, i}},
        {"Deactivate", 2, 1, {e, i}},
        {"PickFrontestSound", 1, 1, {e}},
        {"PickClosestSound", 1, 1, {e}},
        {"UnPick", 1, 1, {e}},
        {"PushPickedSound", 2, 2, {e, f}},
        {"PullPickedSound", 2, 2, {e, f}},
        {"StartAdjustPickedSound", 1, 1, {e}},
        {"EndAdjustPickedSound", 1, 1, {e}},
        {"AddAndPickSound", 1, 1, {e}},
        {"RemovePickedSound", 1, 1, {e}},
        {"SaveSlkFile", 1, 1, {e}},
    };
    for (const auto& g : golden) {
        const McOSISystem::RegisteredFunction* function = Find(g.name);
        ASSERT_NE(function, nullptr) << g.name;
        EXPECT_EQ(function->mMaxArgs, g.max) << g.name;
        EXPECT_EQ(function->mMinArgs, g.min) << g.name;
        // Every slot is compared, not just the listed ones, so a type left in a slot past the last
        // argument fails too.
        for (std::size_t k = 0; k < kOSIMaxArguments; ++k)
            EXPECT_EQ(function->mArgTypes[k], k < g.types.size() ? g.types[k] : kOSINothing)
                << g.name << " " << k;
    }
}

TEST_F(SoundscapeEditorScriptTest, ScriptsMakeEditorsAndActivateThemForALevelAndArea)
{
    // Create runs twice so that the second editor can be compared with the first: each call must
    // make its own.
    const auto [status, made] = RunScript("GcSoundscapeEditor", "Create", {});
    ASSERT_EQ(status.mError, _kNoException);
    const auto [again, other] = RunScript("GcSoundscapeEditor", "Create", {});
    GcSoundscapeEditor* editor = MrOSIObjectOf<GcSoundscapeEditor>(made);
    ASSERT_NE(editor, nullptr);
    EXPECT_NE(MrOSIObjectOf<GcSoundscapeEditor>(other), editor);
    EXPECT_EQ(editor->mRefCount, 1) << "held by the script's value";
    EXPECT_FALSE(editor->mActivated);

    AddSound("snd0", {1, 2, 3});
    EXPECT_EQ(Call("Activate", editor, {MrFourCC("lev1"), MrFourCC("are1")}).type, kOSINothing);
    EXPECT_TRUE(editor->mActivated);
    EXPECT_EQ(editor->mLevelID, kLevel);
    EXPECT_EQ(editor->mAreaID, kArea);
    EXPECT_EQ(editor->mSounds.size(), 1u);
    // A pick measures the carrying distance, and the checks below are relative to that measured
    // value.
    editor->PickClosestSound();
    const float distance = editor->mPickDistance;
    // The word carries the float's bit pattern, not its converted value. Pushing by 2 and then
    // pulling by 0.5 leaves the distance 1.5 above the start.
    EXPECT_EQ(Call("PushPickedSound", editor, {std::bit_cast<MtULong>(2.0f)}).type, kOSINothing);
    EXPECT_EQ(editor->mPickDistance, distance + 2.0f);
    EXPECT_EQ(Call("PullPickedSound", editor, {std::bit_cast<MtULong>(0.5f)}).type, kOSINothing);
    EXPECT_EQ(editor->mPickDistance, distance + 1.5f);
    // A flag left out arrives as 0.
    EXPECT_EQ(Call("Deactivate", editor, {0}).type, kOSINothing);
    EXPECT_FALSE(editor->mActivated);
    EXPECT_TRUE(editor->mSounds.empty());
    EXPECT_EQ(Call("UnPick", editor, {}).type, kOSINothing) << "nothing picked: nothing, and no value";

    // Create takes no arguments, so a single pushed constant must end in an error instead of an
    // editor.
    const auto [tooMany, none] = RunScript("GcSoundscapeEditor", "Create", {"PushConstanti32 1"});
    EXPECT_NE(tooMany.mError, _kNoException);
    // Both values are released by hand, and only here, after the last use of the editor they hold.
    for (const McOSIVariant& value : {made, other})
        GetGlobalOSISystem().NativeObjects().Release(value.Word());
}

// Picking, adjusting, adding and removing as the editor's script calls them on the editor it
// holds. The eye stands at (0, 2, -6) looking at the origin.
TEST_F(SoundscapeEditorScriptTest, ScriptsPickAdjustAddAndRemoveSounds)
{
    // The line of sight is (0, -2, 6). This sound lies (0, -2, 16) from the eye, a cosine of about
    // 0.981 at distance 16.1; the next lies (0, 0, 1) away, about 0.949 at distance 1. The two
    // ways of picking must therefore disagree.
    Gc3DSound* ahead = AddSound("snd0", {0, 0, 10});
    Gc3DSound* near = AddSound("snd1", {0, 2, -5});
    mEditor->Activate(kLevel, kArea);
    // Runs a method through the machine with the fixture's editor as its object, and checks that
    // it ends without an error and returns no value.
    const auto call = [&](const char* method) {
        const auto [status, result] =
            RunMethod("GcSoundscapeEditor", method, CreateVariant<GcSoundscapeEditor>(mEditor), {});
        EXPECT_EQ(status.mError, _kNoException) << method;
        EXPECT_EQ(result.type, kOSINothing) << method;
    };
    // Reads the pick afresh at each call, since adding and removing change both the records and
    // the pointer to the picked one.
    const auto picked = [&]() -> Gc3DSound* {
        return mEditor->mPickedSound ? static_cast<Gc3DSound*>(mEditor->mPickedSound->mSound) : nullptr;
    };

    call("PickFrontestSound");
    EXPECT_EQ(picked(), ahead) << "nearest to the line of sight";
    call("PickClosestSound");
    EXPECT_EQ(picked(), near) << "nearest to the eye";

    call("StartAdjustPickedSound");
    EXPECT_TRUE(mEditor->mAdjusting);
    call("EndAdjustPickedSound");
    EXPECT_FALSE(mEditor->mAdjusting);

    call("AddAndPickSound");
    ASSERT_EQ(mEditor->mSounds.size(), 3u);
    ASSERT_NE(picked(), nullptr);
    EXPECT_NE(picked(), ahead);
    EXPECT_NE(picked(), near);
    // Copied now, because the removal below clears mPickedSound while the identifier is still
    // needed to search the registry.
    const McIdentifier added = mEditor->mPickedSound->mSoundID;
    // Counts entries instead of looking for one, so a sound registered twice would fail as well.
    const auto registered = [&] {
        const std::vector<_GtStaticSound>& sounds = *GcStaticSoundsPtrArray::GetArrayPtr();
        return std::count_if(sounds.begin(), sounds.end(),
                             [&](const _GtStaticSound& entry) { return entry.mSoundID == added; });
    };
    EXPECT_EQ(registered(), 1) << "registered with the area's sounds";

    call("RemovePickedSound");
    EXPECT_EQ(mEditor->mSounds.size(), 2u);
    EXPECT_EQ(mEditor->mPickedSound, nullptr);
    EXPECT_EQ(registered(), 0) << "unregistered";
}

} // namespace
