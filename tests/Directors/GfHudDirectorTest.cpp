// The HUD director: identifiers handed out from 0 and never reused, show (once, drawn over the
// rest, never processed), hide, remove and the clean-up; the movie player driven through a
// whole movie inside one call, and nothing played under "-nointro".
#include "Directors/GfHudDirector.h"

#include "cinema/Cinema/GfPreRenderCinema.h"
#include "overlay/Fonts/GfHudFont.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfBigSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "overlay/Hud/GfLine.h"
#include "overlay/Hud/GfRectangle.h"
#include "render/MfRenderObjectDirector.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Directors/DirectorsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The director is static, so each test initialises it and releases it again. Because the starting
// identifier is not assumed, the tests compare identifiers only with one another.
class HudDirectorTest : public McViewTestBase {
protected:
    void SetUp() override { GcHudDirector::Init(); }
    void TearDown() override
    {
        GrInitHudDirector(true);
        MrInitRenderObjectDirector(true);
    }

    // The new rectangle is handed to the director and no pointer is kept here; from then on the
    // test reaches it by its identifier alone.
    static McIdentifier AddRectangle()
    {
        auto* rectangle = new GcFilledRectangle();
        rectangle->SetPosition(0, 0, 1, 1);
        return GcHudDirector::AddFilledRectangle(*rectangle);
    }
    // Lists the children from first to last. That is also the drawing order, so the last
    // identifier belongs to the element on top.
    static std::vector<McIdentifier> Shown()
    {
        std::vector<McIdentifier> ids;
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            ids.push_back(child->mID);
        return ids;
    }
};

TEST_F(HudDirectorTest, ElementsAreShownOnceOverTheOthersAndNeverProcessed)
{
    EXPECT_TRUE(RunsAtPriority(GcHudDirector::sMainHudNode, 2));
    const McIdentifier a = AddRectangle(), b = AddRectangle();
    EXPECT_EQ(b.mIdentifier, a.mIdentifier + 1);
    GcHudDirector::Show(a);
    GcHudDirector::Show(b);
    // Showing an element that is already up neither adds it twice nor raises it: a stays below b.
    GcHudDirector::Show(a);
    EXPECT_EQ(Shown(), (std::vector{a, b})) << "shown twice, hung once";
    // Hiding takes the element out of the group, so the next Show appends it at the end. This is
    // how an element is brought to the front.
    GcHudDirector::Hide(a);
    GcHudDirector::Show(a);
    EXPECT_EQ(Shown(), (std::vector{b, a})) << "shown again, drawn over the rest";
    for (McRenderNode* child : *GcHudDirector::sMainHudNode)
        EXPECT_EQ(child->mStateStamp, kNeverProcess);

    // The element is still on screen when it is removed, so it must leave both the drawn group and
    // the registry.
    GcHudDirector::Remove(a);
    EXPECT_EQ(Shown(), std::vector{b});
    EXPECT_EQ(GcHudDirector::GetElement(a), nullptr);
    // One element has been removed by now, yet the new identifier follows the highest one given
    // out and does not fill the gap.
    const McIdentifier c = AddRectangle();
    EXPECT_EQ(c.mIdentifier, b.mIdentifier + 1) << "identifiers are not reused";

    // One identifier was valid until its element was removed, the other was never given out. Both
    // must be ignored.
    for (const McIdentifier unknown : {a, McIdentifier(MrFourCC("none"))}) {
        GcHudDirector::Show(unknown);
        GcHudDirector::Hide(unknown);
        GcHudDirector::Remove(unknown);
    }
    EXPECT_EQ(Shown(), std::vector{b}) << "identifiers that name nothing change nothing";

    McRenderNode* shown = GcHudDirector::sMainHudNode->front();
    // The extra reference keeps the node alive through the clean-up, so that its parent link can
    // still be read afterwards.
    const McAutoRefPtr<McRenderNode> keep(shown);
    GrInitHudDirector(true);
    EXPECT_EQ(shown->mParent, nullptr) << "no link to the released group";
    EXPECT_EQ(GcHudDirector::GetElement(b), nullptr);
    // By now the registry is empty, so this is one more identifier that names nothing.
    GcHudDirector::Remove(b);
}

// Records the player's steps.
class McFakeCinema : public GcPreRenderCinema {
public:
    // The log is held by reference, so the test's string has to exist for as long as the player is
    // being called.
    explicit McFakeCinema(std::string& log) : mLog(log) {}
    void Init() override { mLog += "init "; }
    bool LoadCinematic(const McFixedStringTemplate<255>& path, bool skippable) override
    {
        // The log records the path and the skippable flag, which shows that both arrive unchanged.
        // Returning true reports the movie as loaded.
        mLog += std::string("load ") + path.c_str() + (skippable ? " skippable " : " ");
        return true;
    }
    bool Process(double, double) override
    {
        // Returning true ends the movie after a single step, which is why "play" appears only once
        // in the expected log.
        mLog += "play ";
        return true;
    }
    void UnLoadCinematic() override { mLog += "unload "; }
    std::string& mLog;
};

TEST_F(HudDirectorTest, AMoviePlaysThroughInsideOneCallUnlessMoviesAreOff)
{
    std::string log;
    // Takes the place of the director's player, so that the calls are recorded and no movie file
    // is needed.
    GcHudDirector::sMainCinema = new McFakeCinema(log);
    GcHudDirector::PlayCinematic(_McBaseString("Root/Data/Movies/intro.bik"), true);
    // The whole sequence is in the log as soon as the call returns: the player is initialised,
    // loads, plays to the end and unloads without waiting for later frames.
    EXPECT_EQ(log, "init load Root/Data/Movies/intro.bik skippable play unload ");

    log.clear();
    GcHudDirector::sCanPlayCinematic = false;
    GcHudDirector::PlayCinematic(_McBaseString("Root/Data/Movies/intro.bik"), false);
    // Switched on again before the next call, so that the long path is tried with movies allowed,
    // and because the static outlives the test.
    GcHudDirector::sCanPlayCinematic = true;
    EXPECT_EQ(log, "") << "-nointro turns every movie off";

    // The player takes its path as a fixed string of 255 characters, and this one is a single
    // character longer.
    const std::string tooLong(256, 'm');
    // The guard turns the failure into a status the test can check. The empty log afterwards shows
    // that the call failed before the player was initialised.
    EXPECT_NE(MrGuard([&] { GcHudDirector::PlayCinematic(_McBaseString(tooLong.c_str()), false); }).mError,
              _kNoException);
    EXPECT_EQ(log, "");
    // The unload is passed on even though no movie is loaded, so the player has to accept it at
    // that point.
    GcHudDirector::KillCinematic();
    EXPECT_EQ(log, "unload ");

    // The script's "KillCinematic" asks the player to unload, with nothing loaded as well.
    log.clear();
    const auto [status, result] = RunScript("GcHudDirector", "KillCinematic", {});
    EXPECT_EQ(status.mError, _kNoException);
    EXPECT_EQ(result.type, kOSINothing);
    EXPECT_EQ(log, "unload ");
}

// Returns null for a method that is not registered; both callers check for that.
const McOSISystem::RegisteredFunction* Find(const char* method)
{
    return GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                             McOSISystem::GetToken("GcHudDirector"));
}

// Fills the missing arguments with zeros, because the native function is called with ten words
// however few the method uses.
McOSIVariant Call(const char* method, std::vector<MtOSIWord> words)
{
    const McOSISystem::RegisteredFunction* function = Find(method);
    EXPECT_NE(function, nullptr) << method;
    if (!function)
        return {};
    words.resize(kOSIMaxArguments);
    return function->mFunction(nullptr, words[0], words[1], words[2], words[3], words[4], words[5], words[6],
                               words[7], words[8], words[9]);
}

// A native object is passed to the script function as its address in one word. No reference is
// taken, so the caller must keep the object alive during the call.
MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

// Only the registrations are read, so no director is needed and the test does without the fixture.
TEST(HudDirectorScript, MethodsTakeTheirArgumentsAsRegistered)
{
    struct Row {
        const char* method;
        int arguments;
        std::vector<MtUInt16> types;
    };
    const Row rows[] = {
        {"AddSprite", 1, {theOSIType<GcHudSprite>()}},
        {"AddLine", 1, {theOSIType<GcLine>()}},
        {"AddRectangle", 1, {theOSIType<GcRectangle>()}},
        {"AddFilledRectangle", 1, {theOSIType<GcFilledRectangle>()}},
        {"AddFont", 1, {theOSIType<GcHudFont>()}},
        {"AddBigSprite", 1, {theOSIType<GcBigSprite>()}},
        {"AddTextObject", 1, {theOSIType<McTextObject>()}},
        {"AddAnimSprite", 1, {theOSIType<GcAnimSprite>()}},
        {"Remove", 1, {kOSIInteger}},
        {"Show", 1, {kOSIInteger}},
        {"Hide", 1, {kOSIInteger}},
        {"PlayCinematic", 2, {kOSIString, kOSIInteger}},
        {"KillCinematic", 0, {}},
    };
    for (const Row& row : rows) {
        const McOSISystem::RegisteredFunction* function = Find(row.method);
        ASSERT_NE(function, nullptr) << row.method;
        EXPECT_EQ(function->mMinArgs, row.arguments) << row.method;
        EXPECT_EQ(function->mMaxArgs, row.arguments) << row.method;
        // All the argument slots are compared, so one typed beyond the method's own arguments
        // would also fail.
        for (size_t i = 0; i < kOSIMaxArguments; ++i)
            EXPECT_EQ(function->mArgTypes[i], i < row.types.size() ? row.types[i] : kOSINothing)
                << row.method << i;
    }
    EXPECT_NE(theOSIType<McTextObject>(), theOSIType<GcHudSprite>()) << "each class a type of its own";
}

// Each element a script adds comes back under the next identifier, ready to be shown; a font
// is drawn with its alpha channel.
TEST_F(HudDirectorTest, ScriptsAddEveryKindOfElementAndShowItByItsIdentifier)
{
    const McAutoRefPtr<GcHudSprite> sprite = new GcHudSprite(0, 0, 8, 8, McFixedStringTemplate<255>("none"));
    const McAutoRefPtr<GcLine> line = new GcLine;
    const McAutoRefPtr<GcRectangle> outline = new GcRectangle;
    const McAutoRefPtr<GcFilledRectangle> filled = new GcFilledRectangle;
    const McAutoRefPtr<GcHudFont> font =
        new GcHudFont(McFixedStringTemplate<255>("none"), 16, 16, 0, McFixedStringTemplate<255>("HUD"), 8, 8);
    const McAutoRefPtr<GcBigSprite> big = new GcBigSprite;
    const McAutoRefPtr<McTextObject> text =
        new McTextObject(0, 0, 0, nullptr, McFixedStringTemplate<255>("text"));
    const McAutoRefPtr<GcAnimSprite> anim = new GcAnimSprite;
    // Checked beforehand because AddFont is expected to switch it on; otherwise the later check
    // could pass without AddFont having done it.
    ASSERT_FALSE(font->mDoAlphaChannel);
    // The test's own pointers keep the elements alive through Remove, so the addresses in these
    // rows stay valid to the end.
    const std::pair<const char*, McRenderObject*> rows[] = {
        {"AddSprite", sprite},          {"AddLine", line},       {"AddRectangle", outline},
        {"AddFilledRectangle", filled}, {"AddFont", font},       {"AddBigSprite", big},
        {"AddTextObject", text},        {"AddAnimSprite", anim},
    };
    std::vector<McIdentifier> ids;
    for (const auto& [method, element] : rows) {
        const McOSIVariant id = Call(method, {Word(element)});
        ASSERT_EQ(id.type, kOSIInteger) << method;
        EXPECT_EQ(GcHudDirector::GetElement(McIdentifier(MtULong(id.value))), element) << method;
        // The kinds share one counter, so each identifier follows the previous one although the
        // element is of another class. The first has nothing to be compared with.
        if (!ids.empty()) {
            EXPECT_EQ(MtULong(id.value), ids.back().mIdentifier + 1) << method;
        }
        ids.push_back(McIdentifier(MtULong(id.value)));
    }
    EXPECT_TRUE(font->mDoAlphaChannel);
    EXPECT_EQ(Shown(), std::vector<McIdentifier>{}) << "added, not shown";

    // The line goes up, the text above it, the line comes down again and the font goes on top,
    // which leaves the text and then the font.
    Call("Show", {ids[1].mIdentifier});
    Call("Show", {ids[6].mIdentifier});
    Call("Hide", {ids[1].mIdentifier});
    Call("Show", {ids[4].mIdentifier});
    EXPECT_EQ(Shown(), (std::vector{ids[6], ids[4]}));
    EXPECT_EQ(Call("Remove", {ids[6].mIdentifier}).type, kOSINothing);
    EXPECT_EQ(Shown(), std::vector{ids[4]});
    EXPECT_EQ(GcHudDirector::GetElement(ids[6]), nullptr);
}

} // namespace
