// The script classes "McTileFont" and "McTextObject": their registrations, the conversions of
// their natives, and the fonts and texts that "Create" makes for a script.
#include "overlay/Fonts/MfTextObject.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Fonts/TileFontTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

namespace {

// Links both script classes before each test, so that the lookups by class and method name below
// have something to find.
class FontScriptTest : public TileFontTest {
protected:
    FontScriptTest()
    {
        GrLinkTileFontScript();
        GrLinkTextObjectScript();
    }
};

const McOSISystem::RegisteredFunction* Find(const char* className, const char* name)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(name), McOSISystem::GetToken(className));
}

// Calls a native directly, past the script interpreter and its conversions, so a test can hand
// over raw words that a script would hardly produce. Arguments not given are passed as zero words,
// since the native's signature takes all ten.
McOSIVariant Call(const char* className, const char* name, std::initializer_list<MtOSIWord> arguments)
{
    const McOSISystem::RegisteredFunction* function = Find(className, name);
    EXPECT_NE(function, nullptr) << className << " " << name;
    MtOSIWord w[kOSIMaxArguments] = {};
    std::copy(arguments.begin(), arguments.end(), w);
    return function->mFunction(nullptr, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
}

// Passes the bare address without taking a reference: the caller's own pointer has to keep the
// object alive during the call.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Keeps the bit pattern instead of converting the number: 1.0f travels as 0x3F800000, not as 1.
MtOSIWord Bits(float value)
{
    return std::bit_cast<MtULong>(value);
}

// Compares each registration with a table of the argument types in their order. The number of
// types is both the least and the greatest count, so no method in the table has optional
// arguments. A changed signature has to be changed here too.
TEST_F(FontScriptTest, EveryMethodIsRegisteredWithItsCountsAndTypes)
{
    constexpr MtUInt16 f = 0x12, i = 0x10, s = kOSIString;
    // The types of the two classes are asked for at run time, so the table holds whatever the
    // registration gave them.
    const MtUInt16 font = theOSIType<McTileFont>(), text = theOSIType<McTextObject>();
    const struct {
        const char* className;
        const char* name;
        std::vector<MtUInt16> types;
    } golden[] = {
        {"McTileFont", "Create", {s}},
        {"McTileFont", "SetColor", {font, i, i, i, i}},
        {"McTileFont", "SetScale", {font, f, f}},
        {"McTileFont", "SetKerning", {font, i}},
        {"McTileFont", "SetTransparency", {font, i}},
        {"McTileFont", "RestoreDefaultKerning", {font}},
        {"McTileFont", "EnableLinearFilter", {font, i}},
        {"McTileFont", "EnableTransparency", {font, i}},
        {"McTileFont", "EnableAlphaChannel", {font, i}},
        {"McTileFont", "GetStrLen", {font, s}},
        {"McTileFont", "GetFontHeight", {font}},
        {"McTileFont", "GetCharInfo", {font, i}},
        {"McTileFont", "GetWidth", {font, i}},
        {"McTextObject", "Create", {f, f, f, font, s}},
        {"McTextObject", "CreateTextObject", {f, f, f, f, f, font, s}},
        {"McTextObject", "SetPosition", {text, f, f, f}},
        {"McTextObject", "SetBoxPosition", {text, f, f, f, f, f}},
        {"McTextObject", "SetString", {text, s}},
        {"McTextObject", "SetFont", {text, font}},
        {"McTextObject", "SetJustification", {text, i}},
        {"McTextObject", "EnableJustification", {text, i}},
        {"McTextObject", "EnableBoxFit", {text, i}},
        {"McTextObject", "SetTransparency", {text, i}},
        {"McTextObject", "SetScale", {text, f, f}},
        {"GcHudDirector", "AddTextObject", {text}},
    };
    for (const auto& g : golden) {
        const McOSISystem::RegisteredFunction* function = Find(g.className, g.name);
        ASSERT_NE(function, nullptr) << g.className << " " << g.name;
        EXPECT_EQ(function->mMaxArgs, g.types.size()) << g.className << " " << g.name;
        EXPECT_EQ(function->mMinArgs, g.types.size()) << g.className << " " << g.name;
        // Goes on beyond the method's own arguments, so that a type left in an unused slot is
        // noticed.
        for (std::size_t k = 0; k < kOSIMaxArguments; ++k)
            EXPECT_EQ(function->mArgTypes[k], k < g.types.size() ? g.types[k] : kOSINothing)
                << g.className << " " << g.name << " " << k;
    }
}

// Feeds the natives words whose upper and lower parts disagree, to pin down how much of a word
// each one reads and whether it reads it signed.
TEST_F(FontScriptTest, NativesStoreFlagsFromTheLowByteAndTransparenciesOnTheirOwnScales)
{
    const auto font = Load();
    const McAutoRefPtr<McTextObject> text = new McTextObject(0, 0, 0, font, McFixedStringTemplate<255>("A"));
    // 256 is 0x100, whose low byte is 0, so the flag goes off although the word is not zero; 512
    // below does the same.
    Call("McTileFont", "EnableTransparency", {Word(font), 256});
    EXPECT_FALSE(font->mDoTransparency);
    Call("McTileFont", "EnableTransparency", {Word(font), 1});
    EXPECT_TRUE(font->mDoTransparency);
    Call("McTileFont", "EnableLinearFilter", {Word(font), 512});
    EXPECT_FALSE(font->mLinear);
    // The font divides by 255, so 255 gives 1.0 and 510 gives 2.0, while the text object further
    // down stores the number as it comes.
    Call("McTileFont", "SetTransparency", {Word(font), 255});
    EXPECT_EQ(font->mTransparentValue, 1.0f);
    Call("McTileFont", "SetTransparency", {Word(font), 510});
    EXPECT_EQ(font->mTransparentValue, 2.0f) << "not clamped";
    Call("McTextObject", "SetTransparency", {Word(text), 255});
    EXPECT_EQ(text->mTransparentValue, 255.0f);
    Call("McTextObject", "SetTransparency", {Word(text), 0xFFFFFFFF});
    EXPECT_EQ(text->mTransparentValue, 4294967295.0f) << "read unsigned";

    // Read as signed, 0xFFFFFFFD is -3; restoring then brings back the kerning of 1 from the
    // metrics file.
    Call("McTileFont", "SetKerning", {Word(font), 0xFFFFFFFD});
    EXPECT_EQ(font->mKerning, -3);
    Call("McTileFont", "RestoreDefaultKerning", {Word(font)});
    EXPECT_EQ(font->mKerning, 1);
    Call("McTileFont", "SetScale", {Word(font), Bits(1.0f), Bits(0.5f)});
    // The cell is 12 high, and the vertical scale of 0.5 makes it 6.
    EXPECT_EQ(Call("McTileFont", "GetFontHeight", {Word(font)}).AsInteger(), 6);
    // 0x10042 cut to 16 bits is 0x42, the 'B' with record 1. 'C' lies beyond the number of
    // characters and 'z' has no record, so both give -1.
    EXPECT_EQ(Call("McTileFont", "GetCharInfo", {Word(font), 0x10042}).AsInteger(), 1) << "the low 16 bits";
    EXPECT_EQ(Call("McTileFont", "GetCharInfo", {Word(font), 'C'}).AsInteger(), -1);
    EXPECT_EQ(Call("McTileFont", "GetCharInfo", {Word(font), 'z'}).AsInteger(), -1);

    // The justification keeps 16 bits, not 8: 0x10102 becomes 0x0102, with its upper byte intact.
    Call("McTextObject", "SetJustification", {Word(text), 0x10102});
    EXPECT_EQ(text->mJustification, 0x0102);
    // 257 is 0x101, whose low byte is 1, so the switch goes on.
    Call("McTextObject", "EnableBoxFit", {Word(text), 257});
    EXPECT_TRUE(text->mBoxFit);
    // The first word becomes the left edge, the fourth the lower limit of y and the fifth the
    // depth; each float is passed by its bits.
    Call("McTextObject", "SetBoxPosition", {Word(text), Bits(1), Bits(2), Bits(3), Bits(4), Bits(5)});
    EXPECT_EQ(text->mXMin, 1.0f);
    EXPECT_EQ(text->mYMax, 4.0f);
    EXPECT_EQ(text->mZ, 5.0f);
    const auto other = Load();
    // The text lets go of its former font when it takes the other, which leaves the local pointer
    // as the only holder of the first font.
    Call("McTextObject", "SetFont", {Word(text), Word(other)});
    EXPECT_EQ(static_cast<McTileFont*>(text->mFont), static_cast<McTileFont*>(other));
    EXPECT_EQ(font->mRefCount, 1);
}

// Here the natives run from a real script, so the conversion of strings and the ownership of the
// returned objects are covered as well.
TEST_F(FontScriptTest, ScriptsLoadFontsAndMakeTextsTheyHoldByTheirValues)
{
    const auto [made, value] = RunScript("McTileFont", "Create", {"PushConstantString \"Root/fonts/Test\""});
    ASSERT_EQ(made.mError, _kNoException) << MrOSILastErrorText();
    McTileFont* font = MrOSIObjectOf<McTileFont>(value);
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->mRefCount, 1) << "the script value holds the first reference";
    EXPECT_EQ(font->GetStrLen(McFixedStringTemplate<255>("AB")), 15u);
    // Gives back the reference the script value holds; the raw pointer font must not be used after
    // it.
    GetGlobalOSISystem().NativeObjects().Release(value.Word());

    // A refused file gives the script a font without characters, not an error.
    WriteMetrics({1, 2, 3});
    const auto [refused, empty] =
        RunScript("McTileFont", "Create", {"PushConstantString \"Root/fonts/Test\""});
    EXPECT_EQ(refused.mError, _kNoException);
    // The script still receives an object, so it can go on calling methods on it; only its table
    // of characters is empty.
    ASSERT_NE(MrOSIObjectOf<McTileFont>(empty), nullptr);
    EXPECT_TRUE(MrOSIObjectOf<McTileFont>(empty)->mChar.empty());
    GetGlobalOSISystem().NativeObjects().Release(empty.Word());

    // A text can be made without a font, which is enough here because nothing is drawn.
    const McAutoRefPtr<McTextObject> text =
        McTextObject::CreateTextObject(0, 0, 1, 1, 0, nullptr, McFixedStringTemplate<255>("x"));
    const std::string tooLong(300, 'x');
    // MrGuard turns the raised error into a status; the check after it shows that the old string
    // was left untouched.
    EXPECT_NE(MrGuard([&] { text->mString = tooLong.c_str(); }).mError, _kNoException);
    EXPECT_STREQ(text->mString.c_str(), "x") << "text beyond 255 characters is refused whole";
}

// The measures and setters a script reaches through the values it holds: the font "Test" has
// 'A' 6 and 'B' 8 wide, kerning 1 and a space of 4.
TEST_F(FontScriptTest, ScriptsMeasureWithTheFontAndPlaceTheirTexts)
{
    const auto font = Load();
    // Runs one method in a script with the font as its object and hands back the result. The font
    // is the same one the test holds, so changes made here show in its fields and the other way
    // round.
    const auto onFont = [&](const char* method, const std::vector<std::string>& arguments) {
        const auto [status, result] =
            RunMethod("McTileFont", method, CreateVariant<McTileFont>(font), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method << ": " << MrOSILastErrorText();
        return result;
    };
    // 0x10041 is cut to 0x41, the 'A': 6 wide and 1 of kerning make 7.
    const McOSIVariant width = onFont("GetWidth", {PushInt(0x10041)});
    EXPECT_EQ(width.type, kOSIFloat);
    EXPECT_EQ(width.AsFloat(), 7.0f) << "'A' by its low 16 bits, with the kerning after it";
    // The space gets the kerning too: 4 + 1 = 5.
    EXPECT_EQ(onFont("GetWidth", {PushInt(' ')}).AsFloat(), 5.0f);
    // 6 + 1 + 8 = 15; with a space between them, 6 + 1 + 4 + 1 + 8 = 20.
    EXPECT_EQ(onFont("GetStrLen", {PushString("AB")}).AsInteger(), 15) << "no kerning after the last";
    EXPECT_EQ(onFont("GetStrLen", {PushString("A B")}).AsInteger(), 20);
    font->mXScale = 2.0f;
    // The scale covers the kerning as well: (8 + 1) * 2 = 18, and the 15 of "AB" becomes 30.
    EXPECT_EQ(onFont("GetWidth", {PushInt('B')}).AsFloat(), 18.0f);
    EXPECT_EQ(onFont("GetStrLen", {PushString("AB")}).AsInteger(), 30);
    onFont("EnableAlphaChannel", {PushInt(257)});
    EXPECT_TRUE(font->mDoAlphaChannel);
    onFont("EnableAlphaChannel", {PushInt(256)});
    EXPECT_FALSE(font->mDoAlphaChannel) << "the low byte";

    // The box-fit text is made from the font the script holds.
    const auto [made, value] =
        RunScriptCall("McTextObject", "CreateTextObject", {CreateVariant<McTileFont>(font)},
                      {PushFloat(1), PushFloat(2), PushFloat(3), PushFloat(4), PushFloat(5),
                       "GetVariableValue 0", PushString("hi")});
    ASSERT_EQ(made.mError, _kNoException) << MrOSILastErrorText();
    // Takes a reference of the test's own before the script's is released below; in the other
    // order the text could be gone.
    const McAutoRefPtr<McTextObject> text = MrOSIObjectOf<McTextObject>(value);
    ASSERT_TRUE(text);
    GetGlobalOSISystem().NativeObjects().Release(value.Word());
    EXPECT_EQ(static_cast<McTileFont*>(text->mFont), static_cast<McTileFont*>(font));
    EXPECT_TRUE(text->mBoxFit) << "fitted into its box at once";
    EXPECT_EQ(text->mXMin, 1.0f);
    EXPECT_EQ(text->mYMax, 4.0f);
    EXPECT_EQ(text->mZ, 5.0f);
    EXPECT_STREQ(text->mString.c_str(), "hi");

    // The counterpart for text objects: these methods are setters, so each has to return nothing
    // to the script.
    const auto onText = [&](const char* method, const std::vector<std::string>& arguments) {
        const auto [status, result] =
            RunMethod("McTextObject", method, CreateVariant<McTextObject>(text), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method << ": " << MrOSILastErrorText();
        EXPECT_EQ(result.type, kOSINothing) << method;
    };
    onText("SetPosition", {PushFloat(7), PushFloat(8), PushFloat(9)});
    EXPECT_EQ(text->mX, 7.0f);
    EXPECT_EQ(text->mY, 8.0f);
    // Position and box share one depth: the 5 given at creation is replaced by 9.
    EXPECT_EQ(text->mZ, 9.0f);
    onText("SetScale", {PushFloat(2), PushFloat(0.5f)});
    EXPECT_EQ(text->mXScale, 2.0f);
    EXPECT_EQ(text->mYScale, 0.5f);
    onText("SetString", {PushString("new text")});
    EXPECT_STREQ(text->mString.c_str(), "new text");
}

} // namespace
