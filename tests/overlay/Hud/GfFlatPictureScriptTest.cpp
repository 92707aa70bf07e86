// The script classes of the sprites, fonts and rectangles: their registrations, the
// conversions of their natives, and the ownership of what "Create" makes.
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "overlay/Hud/GfSprite.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

#include <bit>
#include <functional>
#include <string>
#include <vector>

namespace {

// Checks what a script sees of the flat pictures: the registered signatures, how argument words
// become fields, and who keeps a created object alive. The fixture links the script classes before
// each test body, since the lookups and script runs find only registered functions. The tests take
// two routes: Call hands raw words straight to a native, while RunScript and RunMethod go through
// the script system with its argument checks. The last two tests walk tables whose rows share the
// same objects and run in order, so a row can depend on what earlier rows left behind.
class FlatPictureScriptTest : public FlatPictureTest {
protected:
    FlatPictureScriptTest()
    {
        GrLinkSpriteScript();
        GrLinkHudSpriteScript();
        GrLinkHudFontScript();
        GrLinkFilledRectangleScript();
        GrLinkAnimSpriteScript();
        GrLinkBigSpriteScript();
        GrLinkRectangleScripts();
    }
};

// The lookup goes by the tokens of both names, because several classes register the same function
// name, such as "Create" or "SetPosition". Callers test the result for null to notice a
// registration that is not there.
const McOSISystem::RegisteredFunction* Find(const char* className, const char* name)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(name), McOSISystem::GetToken(className));
}

// Calls the native directly, so the counts and types of its registration are not compared with the
// arguments. That lets a test pass words such as 257 or 0xFFFFFFFF and see the native's own
// conversion. Words not given are zero, and a list must not hold more than kOSIMaxArguments words,
// the size of the array it is copied into.
McOSIVariant Call(const char* className, const char* name, std::initializer_list<MtOSIWord> arguments)
{
    const McOSISystem::RegisteredFunction* function = Find(className, name);
    EXPECT_NE(function, nullptr) << className << " " << name;
    MtOSIWord w[kOSIMaxArguments] = {};
    std::copy(arguments.begin(), arguments.end(), w);
    return function->mFunction(nullptr, w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9]);
}

// Gives an object's address as an argument word, the form in which Call passes the object a method
// works on. It takes no reference, so the caller's pointer must keep the object alive during the
// call.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Copies the float's bit pattern instead of converting its value: 0.5f becomes 0x3F000000, where a
// plain cast to an integer would give 0.
MtOSIWord Bits(float value)
{
    return std::bit_cast<MtULong>(value);
}

TEST_F(FlatPictureScriptTest, EveryFunctionIsRegisteredWithItsCountsAndTypes)
{
    // Short names for the argument types, so that each row of the table below reads like a
    // signature.
    constexpr MtUInt16 f = 0x12, i = 0x10, s = kOSIString, c = 0x15;
    const MtUInt16 sprite = theOSIType<GcSprite>(), hud = theOSIType<GcHudSprite>(),
                   font = theOSIType<GcHudFont>(), filled = theOSIType<GcFilledRectangle>(),
                   anim = theOSIType<GcAnimSprite>(), big = theOSIType<GcBigSprite>(),
                   outline = theOSIType<GcRectangle>(), line = theOSIType<GcLine>();
    // One row for each function: the fewest arguments it accepts, then the type of each argument
    // in order. A method lists its own object first, so SetPosition of GcSprite counts six with
    // five floats. Where the minimum is below the length of the list, the rest are optional:
    // GcBigSprite's Create needs 6 of 8 and its LoadHudSprite 5 of 7. SetColor differs by class
    // and the difference matters to scripts: four floats for GcHudSprite and GcAnimSprite, four
    // integers for GcBigSprite, one word elsewhere.
    const struct {
        const char* className;
        const char* name;
        int min;
        std::vector<MtUInt16> types;
    } golden[] = {
        {"GcSprite", "Create", 6, {f, f, f, f, f, s}},
        {"GcSprite", "SetPosition", 6, {sprite, f, f, f, f, f}},
        {"GcSprite", "FaceCamera", 2, {sprite, i}},
        {"GcSprite", "Roll", 2, {sprite, f}},
        {"GcSprite", "Pitch", 2, {sprite, f}},
        {"GcSprite", "Yaw", 2, {sprite, f}},
        {"GcSprite", "SetRotate", 4, {sprite, f, f, f}},
        {"GcSprite", "EnableTransparency", 2, {sprite, i}},
        {"GcSprite", "SetTransparency", 2, {sprite, i}},
        {"GcSprite", "EnableAlphaChannel", 2, {sprite, i}},
        {"GcSprite", "SetLinear", 2, {sprite, i}},
        {"GcHudSprite", "Create", 5, {f, f, f, f, s}},
        {"GcHudSprite", "SetZDepth", 2, {hud, f}},
        {"GcHudSprite", "SetPosition", 5, {hud, f, f, f, f}},
        {"GcHudSprite", "EnableTransparency", 2, {hud, i}},
        {"GcHudSprite", "SetTransparency", 2, {hud, i}},
        {"GcHudSprite", "EnableAlphaChannel", 2, {hud, i}},
        {"GcHudSprite", "SetLinear", 2, {hud, i}},
        {"GcHudSprite", "SetColor", 5, {hud, f, f, f, f}},
        {"GcHudFont", "Create", 7, {s, i, i, i, s, i, i}},
        {"GcHudFont", "SetText", 2, {font, s}},
        {"GcHudFont", "SetInterCharSpacing", 2, {font, f}},
        {"GcHudFont", "SetPosition", 3, {font, f, f}},
        {"GcHudFont", "SetFontSize", 3, {font, i, i}},
        {"GcHudFont", "GetWidth", 1, {font}},
        {"GcHudFont", "SetZDepth", 2, {font, f}},
        {"GcHudFont", "EnableTransparency", 2, {font, i}},
        {"GcHudFont", "EnableAlphaChannel", 2, {font, i}},
        {"GcHudFont", "SetColor", 2, {font, c}},
        {"GcHudFont", "SetTransparency", 2, {font, i}},
        {"GcHudFont", "SetJustification", 2, {font, i}},
        {"GcFilledRectangle", "Create", 0, {}},
        {"GcFilledRectangle", "SetZDepth", 2, {filled, f}},
        {"GcFilledRectangle", "SetPosition", 5, {filled, f, f, f, f}},
        {"GcFilledRectangle", "SetColor", 2, {filled, c}},
        {"GcFilledRectangle", "EnableAlphaChannel", 2, {filled, i}},
        {"GcFilledRectangle", "SetVertexColor", 3, {filled, i, c}},
        {"GcAnimSprite", "Create", 8, {f, f, i, i, f, f, f, s}},
        {"GcAnimSprite", "Float", 1, {anim}},
        {"GcAnimSprite", "Drop", 1, {anim}},
        {"GcAnimSprite", "SetColor", 5, {anim, f, f, f, f}},
        {"GcAnimSprite", "SetDimensions", 3, {anim, f, f}},
        {"GcAnimSprite", "SetPosition", 4, {anim, f, f, f}},
        {"GcBigSprite", "Create", 6, {f, f, f, f, f, s, i, i}},
        {"GcBigSprite", "LoadHudSprite", 5, {f, f, f, f, s, i, i}},
        {"GcBigSprite", "SetPosition", 6, {big, f, f, f, f, f}},
        {"GcBigSprite", "SetHudPosition", 5, {big, f, f, f, f}},
        {"GcBigSprite", "FaceCamera", 2, {big, i}},
        {"GcBigSprite", "Roll", 2, {big, f}},
        {"GcBigSprite", "Pitch", 2, {big, f}},
        {"GcBigSprite", "Yaw", 2, {big, f}},
        {"GcBigSprite", "SetRotate", 4, {big, f, f, f}},
        {"GcBigSprite", "EnableTransparency", 2, {big, i}},
        {"GcBigSprite", "SetTransparency", 2, {big, i}},
        {"GcBigSprite", "EnableAlphaChannel", 2, {big, i}},
        {"GcBigSprite", "SetZDepth", 2, {big, f}},
        {"GcBigSprite", "SetLinear", 2, {big, i}},
        {"GcBigSprite", "SetColor", 5, {big, i, i, i, i}},
        {"GcRectangle", "Create", 0, {}},
        {"GcRectangle", "SetZDepth", 2, {outline, f}},
        {"GcRectangle", "SetPosition", 5, {outline, f, f, f, f}},
        {"GcRectangle", "SetColor", 2, {outline, c}},
        {"GcLine", "Create", 0, {}},
        {"GcLine", "SetPosition", 7, {line, f, f, f, f, f, f}},
        {"GcLine", "SetColor", 2, {line, c}},
        {"GcLine", "SetWidth", 2, {line, f}},
    };
    for (const auto& g : golden) {
        const McOSISystem::RegisteredFunction* function = Find(g.className, g.name);
        // An assertion that ends the test, because the lines after it read through the pointer.
        ASSERT_NE(function, nullptr) << g.className << " " << g.name;
        EXPECT_EQ(function->mMaxArgs, g.types.size()) << g.className << " " << g.name;
        EXPECT_EQ(function->mMinArgs, g.min) << g.className << " " << g.name;
        // Runs over every slot and not just the used ones: a type left in a slot past the last
        // argument fails too, since those slots must hold kOSINothing.
        for (std::size_t k = 0; k < kOSIMaxArguments; ++k)
            EXPECT_EQ(function->mArgTypes[k], k < g.types.size() ? g.types[k] : kOSINothing)
                << g.className << " " << g.name << " " << k;
    }
}

TEST_F(FlatPictureScriptTest, NativesConvertTheirWordsAsTheFieldsNeed)
{
    const McAutoRefPtr<GcHudFont> font = new GcHudFont(McFixedStringTemplate<255>("Root/none"), 16, 16, 32,
                                                       McFixedStringTemplate<255>("ab"), 8, 8);
    // The word is cut to 16 bits first and then checked, and only 0, 1 and 2 are kept. So 65537
    // (0x10001) becomes 1 and is accepted, while 3 and 0xFFFFFFFF, which is -1 after the cut, fall
    // back to 0.
    const struct {
        MtOSIWord word;
        MtInt16 stored;
    } justifications[] = {{0, 0}, {1, 1}, {2, 2}, {3, 0}, {0xFFFFFFFF, 0}, {65537, 1}};
    for (const auto& j : justifications) {
        Call("GcHudFont", "SetJustification", {Word(font), j.word});
        EXPECT_EQ(font->mJustification, j.stored) << j.word;
    }
    // The font keeps half sizes: 16 / 2 = 8 and 24 / 2 = 12. GetWidth then gives 32, two
    // characters of 16 each, so it follows the new size and not the 8 the font was made with.
    Call("GcHudFont", "SetFontSize", {Word(font), 16, 24});
    EXPECT_EQ(font->mHalfWidth, 8.0f);
    EXPECT_EQ(font->mHalfHeight, 12.0f);
    EXPECT_EQ(Call("GcHudFont", "GetWidth", {Word(font)}).AsInteger(), 32);
    // 0xFFFFFFFE read unsigned is 4294967294, and half of that is about 2.147e9. Read as signed it
    // would be -2, with a half of -1.
    Call("GcHudFont", "SetFontSize", {Word(font), 0xFFFFFFFE, 2});
    EXPECT_GT(font->mHalfWidth, 2.1e9f) << "the width is read unsigned";
    // The colour word is RGBA from the top byte down, each byte divided by 255: red 0xFF gives 1,
    // green 0x80 gives 128 / 255 and blue 0x00 gives 0.
    Call("GcHudFont", "SetColor", {Word(font), 0xFF8000FF});
    EXPECT_EQ(font->mColor.mRed, 1.0f);
    EXPECT_FLOAT_EQ(font->mColor.mGreen, 128.0f / 255.0f);
    EXPECT_EQ(font->mColor.mBlue, 0.0f);
    // The script's value is divided by 255 without a clamp, so 510 is stored as 2. Setting the
    // value does not switch transparency on; that is left to EnableTransparency, which is why the
    // flag is cleared first and expected to stay so.
    font->mDoTransparency = false;
    Call("GcHudFont", "SetTransparency", {Word(font), 510});
    EXPECT_EQ(font->mTransparentValue, 2.0f);
    EXPECT_FALSE(font->mDoTransparency);

    const McAutoRefPtr<GcHudSprite> hud =
        new GcHudSprite(0, 0, 1, 1, McFixedStringTemplate<255>("Root/none"));
    // 257 is 0x101 with a lowest byte of 1, and 256 is 0x100 with a lowest byte of 0. The two
    // calls are in this order so that the second has a flag to clear.
    Call("GcHudSprite", "EnableAlphaChannel", {Word(hud), 257});
    EXPECT_TRUE(hud->mDoAlphaChannel);
    Call("GcHudSprite", "EnableAlphaChannel", {Word(hud), 256});
    EXPECT_FALSE(hud->mDoAlphaChannel) << "a flag is the lowest byte";
    // This native reads its words as floats, so the values go in as bit patterns. One channel
    // below 1 is enough to turn colouring on.
    Call("GcHudSprite", "SetColor", {Word(hud), Bits(0.5f), Bits(1), Bits(1), Bits(1)});
    EXPECT_TRUE(hud->mDoColor);

    // Two 32-bit counts, lowest byte first: one row and one column. The big sprite therefore has a
    // single tile, whose fields can stand for the whole.
    Write("big/oneReadMe.bin", {1, 0, 0, 0, 1, 0, 0, 0});
    const McAutoRefPtr<GcBigSprite> big =
        GcBigSprite::LoadHudSprite(0, 0, 4, 4, McFixedStringTemplate<255>("Root/big/one"), false, false);
    // Each channel is the lowest byte of its word over 255: 256 leaves 0, and 0xFFFFFFFF leaves
    // 255 and so 1. A clamp would have given 1 for 256 and 0 for -1.
    Call("GcBigSprite", "SetColor", {Word(big), 256, 0xFFFFFFFF, 255, 255});
    EXPECT_EQ(big->HudTile(0, 0)->mDiffuseColor.mRed, 0.0f);
    EXPECT_EQ(big->HudTile(0, 0)->mDiffuseColor.mGreen, 1.0f);

    const McAutoRefPtr<GcFilledRectangle> filled = new GcFilledRectangle;
    // The script's bytes are red 0x11, green 0x22, blue 0x33 and alpha 0x44. The vertex colour
    // wants alpha on top, so the last byte moves to the front and the others shift down.
    Call("GcFilledRectangle", "SetVertexColor", {Word(filled), 1, 0x11223344});
    EXPECT_EQ(filled->mVertexColors[1], 0x44112233u) << "ARGB from the script's RGBA";
}

TEST_F(FlatPictureScriptTest, ScriptsCreateObjectsThatLiveAsLongAsTheirValues)
{
    // The third argument is the frame count. 65537 is 0x10001, so 16 bits of it leave 1, and the
    // object is made with one frame.
    const auto [made, sprite] = RunScript("GcAnimSprite", "Create",
                                          {"PushConstantf32 4", "PushConstantf32 4", "PushConstanti32 65537",
                                           "PushConstanti32 1", "PushConstantf32 0", "PushConstantf32 0",
                                           "PushConstantf32 0", "PushConstantString \"Root/anim/x\""});
    ASSERT_EQ(made.mError, _kNoException) << MrOSILastErrorText();
    ASSERT_EQ(sprite.type, theOSIType<GcAnimSprite>());
    // A plain pointer holds no reference, so the script's value alone keeps the object here. After
    // the release below, the lookup gives null and this pointer must no longer be used.
    GcAnimSprite* anim = MrOSIObjectOf<GcAnimSprite>(sprite);
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->mFrames, 1) << "the frame count is cut to 16 bits";
    GetGlobalOSISystem().NativeObjects().Release(sprite.Word());
    EXPECT_EQ(MrOSIObjectOf<GcAnimSprite>(sprite), nullptr);

    // Five arguments are one short of the minimum of six, so the run must end in an error and not
    // in a sprite with a made-up name.
    const auto [tooFew, none] = RunScript("GcBigSprite", "Create",
                                          {"PushConstantf32 1", "PushConstantf32 1", "PushConstantf32 0",
                                           "PushConstantf32 0", "PushConstantf32 0"});
    EXPECT_NE(tooFew.mError, _kNoException);
    // This Create takes no arguments at all, so a single one is already too many.
    const auto [tooMany, nothing] = RunScript("GcFilledRectangle", "Create", {"PushConstanti32 1"});
    EXPECT_NE(tooMany.mError, _kNoException);
    // The count is right, but the first argument is an integer where a GcHudFont is registered.
    // The call must be refused, or the number 1 would be used as the address of a font.
    const auto [wrongType, refused] =
        RunScript("GcHudFont", "SetColor", {"PushConstanti32 1", "PushConstanti32 1"});
    EXPECT_NE(wrongType.mError, _kNoException);
}

// Each method of the flat pictures as a script calls it on an object it holds, with the field
// the method's operation sets.
TEST_F(FlatPictureScriptTest, EachMethodReachesItsPicture)
{
    const auto [made, madeSprite] = RunScript(
        "GcSprite", "Create",
        {PushFloat(2), PushFloat(4), PushFloat(1), PushFloat(2), PushFloat(3), PushString("Root/none")});
    ASSERT_EQ(made.mError, _kNoException) << MrOSILastErrorText();
    // The test takes its own reference before it releases the script's value. In the other order
    // the release could destroy the sprite that the rows below work on.
    const McAutoRefPtr<GcSprite> sprite = MrOSIObjectOf<GcSprite>(madeSprite);
    ASSERT_TRUE(sprite);
    GetGlobalOSISystem().NativeObjects().Release(madeSprite.Word());
    EXPECT_EQ(sprite->GetWidth(), 2.0f);
    EXPECT_EQ(sprite->GetPosition().mZ, 3.0f);
    const McAutoRefPtr<GcHudSprite> hud =
        new GcHudSprite(0, 0, 1, 1, McFixedStringTemplate<255>("Root/none"));
    const McAutoRefPtr<GcHudFont> font = new GcHudFont(McFixedStringTemplate<255>("Root/none"), 16, 16, 32,
                                                       McFixedStringTemplate<255>("ab"), 8, 8);
    // Built 4 by 2 with one frame at (10, 20). The rows for SetPosition and Float rely on these
    // starting values.
    const McAutoRefPtr<GcAnimSprite> anim = new GcAnimSprite(4, 2, 1, 1, 10, 20, 0, "Root/anim/x");
    const McAutoRefPtr<GcFilledRectangle> filled = new GcFilledRectangle;
    const McAutoRefPtr<GcRectangle> outline = new GcRectangle;
    const McAutoRefPtr<GcLine> line = new GcLine;
    // Reads the matrix at the moment of the check, so each row sees the rotation as its own call
    // left it.
    const auto turn = [&](int row, int column) { return sprite->myRotations[row][column]; };
    // The rows run from top to bottom on the same objects. Each turn is kept until something
    // resets it, which is why rows of SetRotate with zeros stand between Roll, Pitch and Yaw; one
    // of them has no check because it is there only for the reset. mObject is a function, so each
    // call gets a variant made just before it. When adding or moving a row, look at what its
    // neighbours leave in the object.
    const struct {
        const char* mClass;
        std::function<McOSIVariant()> mObject;
        const char* mMethod;
        std::vector<std::string> mArguments;
        std::function<void()> mCheck;
    } rows[] = {
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetPosition",
         {PushFloat(6), PushFloat(8), PushFloat(4), PushFloat(5), PushFloat(6)},
         [&] {
             // The arguments are width, height and then the position, so 5 is y; a mix-up of size
             // and place would show here.
             EXPECT_EQ(sprite->GetWidth(), 6.0f);
             EXPECT_EQ(sprite->GetHeight(), 8.0f);
             EXPECT_EQ(sprite->GetPosition().mY, 5.0f);
         }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "FaceCamera",
         {PushInt(256)},
         [&] { EXPECT_FALSE(sprite->faceCamera) << "256 is false"; }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetLinear",
         {PushInt(0)},
         [&] { EXPECT_FALSE(sprite->linear); }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "Roll",
         {PushFloat(90)},
         [&] {
             // The angle is in degrees: the sine of 90 is 1, and it stands at (0, 1) with its
             // negative at (1, 0). The tolerance is needed because the angle in radians is
             // rounded.
             EXPECT_NEAR(turn(0, 1), 1.0f, 1e-6f);
             EXPECT_NEAR(turn(1, 0), -1.0f, 1e-6f);
         }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetRotate",
         {PushFloat(0), PushFloat(0), PushFloat(0)},
         [&] { EXPECT_EQ(turn(0, 0), 1.0f) << "earlier turns are discarded"; }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "Pitch",
         {PushFloat(90)},
         [&] { EXPECT_NEAR(turn(1, 2), 1.0f, 1e-6f); }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetRotate",
         {PushFloat(0), PushFloat(0), PushFloat(0)},
         {}},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "Yaw",
         {PushFloat(90)},
         [&] { EXPECT_NEAR(turn(0, 2), -1.0f, 1e-6f); }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetRotate",
         {PushFloat(90), PushFloat(0), PushFloat(0)},
         [&] {
             // The first angle of SetRotate turns as Pitch does. No reset stands between this row
             // and the Yaw of 90 before it, so the 0 at (0, 2), where the yaw left -1, shows that
             // SetRotate replaces the rotation and does not add to it.
             EXPECT_NEAR(turn(1, 2), 1.0f, 1e-6f) << "as a pitch from the identity";
             EXPECT_NEAR(turn(0, 2), 0.0f, 1e-6f);
         }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "EnableTransparency",
         {PushInt(1)},
         [&] { EXPECT_TRUE(sprite->mDoTransparency); }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "SetTransparency",
         {PushInt(51)},
         [&] { EXPECT_FLOAT_EQ(sprite->mTransparentValue, 0.2f); }},
        {"GcSprite",
         [&] { return CreateVariant<GcSprite>(sprite); },
         "EnableAlphaChannel",
         {PushInt(1)},
         [&] { EXPECT_TRUE(sprite->mDoAlphaChannel); }},
        {"GcHudSprite",
         [&] { return CreateVariant<GcHudSprite>(hud); },
         "SetPosition",
         {PushFloat(10), PushFloat(20), PushFloat(74), PushFloat(52)},
         [&] {
             // The arguments are two corners, not a corner and a size: the width is 74 - 10 = 64
             // and the height 52 - 20 = 32, kept as halves of 32 and 16.
             EXPECT_EQ(hud->mOffsetX, 10.0f);
             EXPECT_EQ(hud->mOffsetY, 20.0f);
             EXPECT_EQ(hud->mHalfWidth, 32.0f);
             EXPECT_EQ(hud->mHalfHeight, 16.0f);
         }},
        {"GcHudSprite",
         [&] { return CreateVariant<GcHudSprite>(hud); },
         "SetZDepth",
         {PushFloat(0.25f)},
         [&] { EXPECT_EQ(hud->mZDepth, 0.25f); }},
        {"GcHudSprite",
         [&] { return CreateVariant<GcHudSprite>(hud); },
         "EnableTransparency",
         {PushInt(257)},
         [&] { EXPECT_TRUE(hud->mDoTransparency); }},
        {"GcHudSprite",
         [&] { return CreateVariant<GcHudSprite>(hud); },
         "SetTransparency",
         {PushInt(102)},
         [&] { EXPECT_FLOAT_EQ(hud->mTransparentValue, 0.4f); }},
        {"GcHudSprite",
         [&] { return CreateVariant<GcHudSprite>(hud); },
         "SetLinear",
         {PushInt(0)},
         [&] { EXPECT_FALSE(hud->linear); }},
        {"GcHudFont",
         [&] { return CreateVariant<GcHudFont>(font); },
         "SetText",
         {PushString("xyz")},
         [&] { EXPECT_STREQ(font->mText.c_str(), "xyz"); }},
        {"GcHudFont",
         [&] { return CreateVariant<GcHudFont>(font); },
         "SetInterCharSpacing",
         {PushFloat(1.5f)},
         [&] { EXPECT_EQ(font->mInterCharSpacing, 1.5f); }},
        {"GcHudFont",
         [&] { return CreateVariant<GcHudFont>(font); },
         "SetZDepth",
         {PushFloat(0.75f)},
         [&] { EXPECT_EQ(font->mZDepth, 0.75f); }},
        {"GcHudFont",
         [&] { return CreateVariant<GcHudFont>(font); },
         "EnableTransparency",
         {PushInt(1)},
         [&] { EXPECT_TRUE(font->mDoTransparency); }},
        {"GcHudFont",
         [&] { return CreateVariant<GcHudFont>(font); },
         "EnableAlphaChannel",
         {PushInt(1)},
         [&] { EXPECT_TRUE(font->mDoAlphaChannel); }},
        {"GcAnimSprite",
         [&] { return CreateVariant<GcAnimSprite>(anim); },
         "SetPosition",
         {PushFloat(30), PushFloat(40), PushFloat(0)},
         [&] {
             // The move has to reach the picture of the frame as well as the object's own
             // position. The built position is kept apart, because the Float row further down
             // returns to it.
             EXPECT_EQ(anim->mPos.mX, 30.0f);
             EXPECT_EQ(anim->mHudSprites[0]->mOffsetX, 30.0f);
             EXPECT_EQ(anim->mOrigPos.mX, 10.0f) << "the built position stays";
         }},
        {"GcAnimSprite",
         [&] { return CreateVariant<GcAnimSprite>(anim); },
         "SetDimensions",
         {PushFloat(8), PushFloat(6)},
         [&] {
             // The size is stored whole in the object but as halves in its picture: 8 / 2 = 4 and
             // 6 / 2 = 3.
             EXPECT_EQ(anim->mWidth, 8.0f);
             EXPECT_EQ(anim->mHudSprites[0]->mHalfWidth, 4.0f);
             EXPECT_EQ(anim->mHudSprites[0]->mHalfHeight, 3.0f);
         }},
        {"GcAnimSprite",
         [&] { return CreateVariant<GcAnimSprite>(anim); },
         "SetColor",
         {PushFloat(0.5f), PushFloat(1), PushFloat(0), PushFloat(1)},
         [&] {
             // The colour is handed on to the frame's picture. Its floats are stored as given,
             // without the division by 255 that the byte colours go through.
             EXPECT_TRUE(anim->mHudSprites[0]->mDoColor);
             EXPECT_EQ(anim->mHudSprites[0]->mDiffuseColor.mRed, 0.5f);
         }},
        {"GcAnimSprite",
         [&] { return CreateVariant<GcAnimSprite>(anim); },
         "Drop",
         {},
         [&] { EXPECT_EQ(anim->mPos.mY, 40.0f) << "no ground above: it stays"; }},
        {"GcAnimSprite",
         [&] { return CreateVariant<GcAnimSprite>(anim); },
         "Float",
         {},
         [&] {
             // SetPosition above moved the sprite to (30, 40), and Drop left it there. Getting 10
             // and 20 back therefore proves that Float restores the built position; without the
             // earlier move the check would pass even if Float did nothing.
             EXPECT_EQ(anim->mPos.mX, 10.0f);
             EXPECT_EQ(anim->mHudSprites[0]->mOffsetY, 20.0f) << "back where it was built";
         }},
        {"GcFilledRectangle",
         [&] { return CreateVariant<GcFilledRectangle>(filled); },
         "SetZDepth",
         {PushFloat(0.5f)},
         [&] { EXPECT_EQ(filled->mZDepth, 0.5f); }},
        {"GcRectangle",
         [&] { return CreateVariant<GcRectangle>(outline); },
         "SetZDepth",
         {PushFloat(0.5f)},
         [&] { EXPECT_EQ(outline->mZDepth, 0.5f); }},
        {"GcLine",
         [&] { return CreateVariant<GcLine>(line); },
         "SetWidth",
         {PushFloat(-3)},
         [&] { EXPECT_EQ(line->mWidth, -3.0f) << "stored as given"; }},
    };
    for (const auto& row : rows) {
        const auto [status, result] = RunMethod(row.mClass, row.mMethod, row.mObject(), row.mArguments);
        // Ends the whole test and not just this row, as the later rows build on the state this
        // call should have left.
        ASSERT_EQ(status.mError, _kNoException)
            << row.mClass << " " << row.mMethod << ": " << MrOSILastErrorText();
        // Every method in the table is a setter or an action, so the script must get no value
        // back. GetWidth, which does return one, is checked through Call instead.
        EXPECT_EQ(result.type, kOSINothing) << row.mClass << " " << row.mMethod;
        // The checks are shared lambdas with few messages of their own. The trace adds the class
        // and method to a failure inside them, and it must be set before the check runs.
        SCOPED_TRACE(std::string(row.mClass) + " " + row.mMethod);
        // Rows that only reset something have an empty function, and calling an empty
        // std::function throws.
        if (row.mCheck)
            row.mCheck();
    }
}

// The big sprite's methods reach every tile; the script makes both forms.
TEST_F(FlatPictureScriptTest, BigSpriteMethodsReachItsTiles)
{
    // Two counts of 1, lowest byte first, so both forms below get exactly one tile. The file has
    // to be written before either form is made, as the counts are read during construction.
    Write("big/oneReadMe.bin", {1, 0, 0, 0, 1, 0, 0, 0});
    // Six arguments are the minimum; the two flags at the end are left out, and the checks below
    // see what an omitted flag becomes.
    const auto [made, world] = RunScript(
        "GcBigSprite", "Create",
        {PushFloat(2), PushFloat(2), PushFloat(1), PushFloat(2), PushFloat(3), PushString("Root/big/one")});
    ASSERT_EQ(made.mError, _kNoException) << MrOSILastErrorText();
    // As with the single sprite, the test's reference comes before the release of the script's
    // value, so the object outlives it.
    const McAutoRefPtr<GcBigSprite> big = MrOSIObjectOf<GcBigSprite>(world);
    ASSERT_TRUE(big);
    GetGlobalOSISystem().NativeObjects().Release(world.Word());
    EXPECT_FALSE(big->mIsHud);
    EXPECT_FALSE(big->mFrameMode) << "a flag not given is false";
    EXPECT_EQ(big->mZ, 3.0f);
    // The HUD form likewise leaves out its two flags, and its four floats are the rectangle's two
    // corners.
    const auto [loaded, hudValue] =
        RunScript("GcBigSprite", "LoadHudSprite",
                  {PushFloat(0), PushFloat(0), PushFloat(4), PushFloat(4), PushString("Root/big/one")});
    ASSERT_EQ(loaded.mError, _kNoException) << MrOSILastErrorText();
    const McAutoRefPtr<GcBigSprite> hud = MrOSIObjectOf<GcBigSprite>(hudValue);
    ASSERT_TRUE(hud);
    GetGlobalOSISystem().NativeObjects().Release(hudValue.Word());
    EXPECT_TRUE(hud->mIsHud);

    // These references last only while the big sprites keep the same tile objects. The position
    // methods must therefore change the tiles in place; the checks would read destroyed tiles if a
    // method made new ones.
    GcSprite& tile = *big->Tile(0, 0);
    GcHudSprite& hudTile = *hud->HudTile(0, 0);
    const auto turn = [&](int row, int column) { return tile.myRotations[row][column]; };
    // The rows share the two objects and run in order, with zero rotations between the turns as in
    // the table for single sprites. The object is a plain pointer here, since big and hud hold the
    // references for the whole test.
    const struct {
        GcBigSprite* mObject;
        const char* mMethod;
        std::vector<std::string> mArguments;
        std::function<void()> mCheck;
    } rows[] = {
        {big,
         "SetPosition",
         {PushFloat(4), PushFloat(6), PushFloat(1), PushFloat(2), PushFloat(3)},
         [&] {
             // The position is the centre and y grows upwards: left is 1 - 4 / 2 = -1 and top is 2
             // + 6 / 2 = 5. The only tile of the grid takes the full 4 by 6.
             EXPECT_EQ(big->mLeft, -1.0f);
             EXPECT_EQ(big->mTop, 5.0f);
             EXPECT_EQ(tile.GetWidth(), 4.0f);
             EXPECT_EQ(tile.GetHeight(), 6.0f);
         }},
        {big, "FaceCamera", {PushInt(0)}, [&] { EXPECT_FALSE(tile.faceCamera); }},
        {big, "Roll", {PushFloat(90)}, [&] { EXPECT_NEAR(turn(0, 1), 1.0f, 1e-6f); }},
        {big, "SetRotate", {PushFloat(0), PushFloat(0), PushFloat(0)}, [&] { EXPECT_EQ(turn(0, 0), 1.0f); }},
        {big, "Pitch", {PushFloat(90)}, [&] { EXPECT_NEAR(turn(1, 2), 1.0f, 1e-6f); }},
        {big, "SetRotate", {PushFloat(0), PushFloat(0), PushFloat(0)}, {}},
        {big, "Yaw", {PushFloat(90)}, [&] { EXPECT_NEAR(turn(0, 2), -1.0f, 1e-6f); }},
        {big, "EnableTransparency", {PushInt(1)}, [&] { EXPECT_TRUE(tile.mDoTransparency); }},
        {big, "SetTransparency", {PushInt(51)}, [&] { EXPECT_FLOAT_EQ(tile.mTransparentValue, 0.2f); }},
        {big, "EnableAlphaChannel", {PushInt(1)}, [&] { EXPECT_TRUE(tile.mDoAlphaChannel); }},
        {big, "SetLinear", {PushInt(0)}, [&] { EXPECT_FALSE(tile.linear); }},
        {hud,
         "SetHudPosition",
         {PushFloat(10), PushFloat(20), PushFloat(50), PushFloat(60)},
         [&] {
             // The first x is the left edge, 10, and the tile's offset in y is the top edge, 20.
             // The width is 50 - 10 = 40, so the single tile has a half width of 20.
             EXPECT_EQ(hud->mFirstX, 10.0f);
             EXPECT_EQ(hudTile.mOffsetY, 20.0f);
             EXPECT_EQ(hudTile.mHalfWidth, 20.0f) << "one tile fills the rectangle";
         }},
        {hud, "SetZDepth", {PushFloat(0.5f)}, [&] { EXPECT_EQ(hudTile.mZDepth, 0.5f); }},
        {hud, "EnableAlphaChannel", {PushInt(257)}, [&] { EXPECT_TRUE(hudTile.mDoAlphaChannel); }},
    };
    for (const auto& row : rows) {
        // The variant is made anew in each pass from the row's pointer, for the world form and the
        // HUD form alike, as both are objects of one script class.
        const auto [status, result] =
            RunMethod("GcBigSprite", row.mMethod, CreateVariant<GcBigSprite>(row.mObject), row.mArguments);
        // Stops at the first failed call, so that a later row is not judged on a state that was
        // never set.
        ASSERT_EQ(status.mError, _kNoException) << row.mMethod << ": " << MrOSILastErrorText();
        EXPECT_EQ(result.type, kOSINothing) << row.mMethod;
        SCOPED_TRACE(row.mMethod);
        if (row.mCheck)
            row.mCheck();
    }
}

} // namespace
