/*
 * Exercises the area loader, its loading bar and the records it keeps, by loading small areas
 * written to a test data folder. A probe hung into the HUD group samples the bar at each draw, so
 * a load can be checked frame by frame as dot counts. Tests write an archive if they need one,
 * load through the fixture or the director, then compare the loader's records with the static
 * lists of the directors and the collision group. Because those lists, the hero pointer and the
 * HUD group outlive a test, the fixture's destructor cleans the area up, and tests that change
 * other global state put it back themselves.
 */
#include "tests/Area/AreaTestSupport.h"

#include "Area/GfArea.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfLoadingBar.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "ProjectilesAndTools/Powers/GfDragItem.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfHudSprite.h"
#include "platform/input/MfDirectInput8.h"
#include "platform/input/MfInputEvents.h"
#include "platform/window/MfVideoBackend.h"
#include "platform/window/MfWindow.h"
#include "render/MfRenderer.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "tests/Area/EmitterTestSupport.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/support/MfReleaseLogLines.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <tuple>

namespace {

McIdentifier Id(const char* text)
{
    return McIdentifier(Code(text));
}

constexpr MtULong kMainArea = 0x010;
constexpr MtULong kStart = 0x1000;
// Two bits, 0x40 and 0x20, and a row needs both to become a pickup: the row "pe01" below carries
// 0x20 alone and leaves no record.
constexpr MtULong kPickUpFlags = 0x60;

// What the HUD showed in one frame: the progress and track dots and whether the screen was
// blacked out.
struct MtHudFrame {
    MtULong mProgress;
    MtULong mTrack;
    bool mBlack;
    // Memberwise equality lets a test compare a sampled frame with an expected one in a single
    // check.
    bool operator==(const MtHudFrame&) const = default;
};

// Hung first into the HUD group, it looks at the elements drawn after it in the same frame, and
// makes each frame take mFrameTime.
class McHudProbe : public McRenderObject {
public:
    int Render(McRenderNode*) override
    {
        // The sleep blocks the thread that draws, so a load of n frames lasts at least n times
        // mFrameTime. At the default of zero it adds no wait.
        std::this_thread::sleep_for(mFrameTime);
        // These values stand when the HUD does not hold exactly two texts, so a frame drawn
        // without the bar reads as no dots on either text.
        MtHudFrame frame{0, 0, false};
        std::vector<McTextObject*> texts;
        // The walk covers the whole group, the probe's own node included, which matches neither
        // cast. Counting here works because the texts already hold this frame's dots when the
        // first element of the group is drawn.
        for (McRenderNode* child : *GcHudDirector::sMainHudNode) {
            McRenderObject* element = child->mRenderObject;
            if (auto* text = dynamic_cast<McTextObject*>(element))
                texts.push_back(text);
            // The top byte of a vertex colour is its alpha: 0xFF000000 shifted by 24 gives 0xFF
            // and counts as black, 0x80000000 gives 0x80 and does not. Opacity of the first vertex
            // and a positive width are what is tested, not the colour itself. With several
            // rectangles the last one decides.
            if (auto* rectangle = dynamic_cast<GcFilledRectangle*>(element))
                frame.mBlack = rectangle->mMax.mX > 0.0f && rectangle->mVertexColors[0] >> 24 == 0xFF;
        }
        // The track is shown before the progress.
        if (texts.size() == 2) {
            frame.mTrack = texts[0]->mString.length();
            frame.mProgress = texts[1]->mString.length();
        }
        // One entry per draw, so the length of this list is the number of frames drawn since it
        // was last cleared.
        mFrames.push_back(frame);
        return McRenderer::kDone;
    }
    std::vector<MtHudFrame> mFrames;
    std::chrono::milliseconds mFrameTime{0};
};

class AreaLoaderTest : public McAreaTestBase {
protected:
    // The probe is attached before a test can build a bar, which puts it ahead of the bar's
    // elements in the group. The member initialisers have run by now, so mProbe is already set.
    AreaLoaderTest()
    {
        GrAttachNode(*GcHudDirector::sMainHudNode, new McRenderNode(mProbe));
        WriteFont();
    }
    // What the load showed leaves the groups that hold it before the next test.
    ~AreaLoaderTest() override { mLoader->CleanUpArea(); }

    // Calls the loader directly and not through GcAreaDirector, so the loader is not registered
    // under "are1". A test that needs the director to find it has to add it first.
    void Load(bool show = true) { mLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), show); }

    // Reduces the sampled frames to their progress counts, in drawing order, so that a whole run
    // of the bar can be compared with one list.
    std::vector<MtULong> ProgressDots() const
    {
        std::vector<MtULong> dots;
        for (const MtHudFrame& frame : mProbe->mFrames)
            dots.push_back(frame.mProgress);
        return dots;
    }

    // A null node counts as not a child, so callers can pass the result of a failed lookup
    // straight in.
    static bool IsChild(McRenderNodeGroup* group, McRenderNode* node)
    {
        return node && std::find(group->begin(), group->end(), node) != group->end();
    }

    McAutoRefPtr<McHudProbe> mProbe = new McHudProbe;
    // Tests that need a fresh loader assign a new one here. They call CleanUpArea on the old one
    // first, because its records name objects held in static lists.
    McAutoRefPtr<GcAreaLoader> mLoader = new GcAreaLoader;
};

TEST_F(AreaLoaderTest, DrawsTheBarFromAFirstPlainFrameThroughTheObjectRowsToSixteenBehindABlackScreen)
{
    // Nine rows, two more than the seven that move the bar, so that both the rows with two frames
    // and those with one are covered.
    std::vector<MtObjectRow> rows;
    for (const char* id : {"ob01", "ob02", "ob03", "ob04", "ob05", "ob06", "ob07", "ob08", "ob09"})
        rows.push_back({id, {0, 0, 0}, 0});
    McBlockArchiveWriter archive;
    archive.Add("are1_obj.slb", MrObjectTable(rows));
    WriteArea(archive);

    Load();

    // A plain frame, step 0, two frames per row for the first seven rows and one for the rest,
    // then 8, 9, 10, 12 to 16: 11 is never drawn.
    const std::vector<MtULong> expected = {0, 0, 0, 1, 1, 2, 2, 3,  3,  4,  4,  5,  5,
                                           6, 6, 7, 7, 7, 8, 9, 10, 12, 13, 14, 15, 16};
    EXPECT_EQ(ProgressDots(), expected);
    // Presents match sampled frames one to one: 10 frames that come without any rows, 7 times 2
    // for the first seven rows and 2 for the last two make 26.
    EXPECT_EQ(mDevice->Presents(), expected.size());
    ASSERT_FALSE(mProbe->mFrames.empty());
    EXPECT_EQ(mProbe->mFrames.front(), (MtHudFrame{0, 0, true})) << "the track is empty until step 0";
    for (std::size_t f = 1; f < mProbe->mFrames.size(); ++f)
        EXPECT_EQ(mProbe->mFrames[f].mTrack, 16u) << "frame " << f;
    EXPECT_TRUE(std::all_of(mProbe->mFrames.begin(), mProbe->mFrames.end(),
                            [](const MtHudFrame& frame) { return frame.mBlack; }));
    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 1u) << "only the probe stays on the HUD";
    // After the load the current block files are the director's two static ones, so later reads
    // find the area's archive first and the level's second.
    EXPECT_EQ(MrGetCurBlockFile(), &GcAreaDirector::sAreaBlock);
    EXPECT_EQ(MrGetCurSecondBlockFile(), &GcAreaDirector::sLevelBlock);
}

TEST_F(AreaLoaderTest, EachStepOfTheBarSetsItsDotsAndDrawsOneFrame)
{
    // Each row runs its steps on a new bar, then one plain frame, which changes no dots.
    const struct {
        // Steps run in order on one bar. The pairs {17} and {5, 17} differ on purpose: both end
        // with no progress, but the track stays empty on the new bar and keeps the 16 dots that
        // step 5 gave it on the other.
        std::vector<MtUInt16> steps;
        MtULong progress, track;
    } cases[] = {{{0}, 0, 16}, {{1}, 1, 16},    {{15}, 15, 16},   {{16}, 16, 0},
                 {{17}, 0, 0}, {{5, 0}, 0, 16}, {{5, 17}, 0, 16}, {{15, 16}, 16, 16}};
    for (const auto& c : cases) {
        // The probe is shared by all the cases, so its frames are dropped before each one;
        // otherwise the count below would add up over the rows.
        mProbe->mFrames.clear();
        {
            // The inner scope ends the bar's life before the group is counted again, which is how
            // the test sees the destructor take its three elements out.
            const GcLoadingBar bar(640.0f, 480.0f);
            EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 4u) << "the probe, the picture and the two texts";
            for (const MtUInt16 step : c.steps)
                bar.Step(step);
            bar.Frame();
        }
        // For {5, 17} this is 2 steps plus the plain frame, 3 in all. It is an assertion because
        // the next check reads the last frame and needs the list not to be empty.
        ASSERT_EQ(mProbe->mFrames.size(), c.steps.size() + 1) << c.steps.back();
        EXPECT_EQ(mProbe->mFrames.back(), (MtHudFrame{c.progress, c.track, false}))
            << c.steps.back() << ": the track is left alone from 16 on";
        EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 1u) << "the bar takes itself down";
    }
}

// The window is there to give the keyboard something to cooperate with; the key is read from the
// device, so its messages need no handling.
LRESULT IgnoreMessages(HWND, UINT, WPARAM, LPARAM)
{
    return 0;
}

// The load runs inside one pass of the main loop, which waits on it: each frame of the bar takes
// the window's events, so that the keyboard reads a key as it stands when the load ends.
TEST_F(AreaLoaderTest, EachFrameOfTheBarTakesTheWindowsEvents)
{
    // The backend is a global setting. It is kept here and put back at the end, so that later
    // tests run on the one they expect.
    const MeVideoBackend backend = MrVideoBackend();
    MrSetVideoBackend(MeVideoBackend::kNull);
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = IgnoreMessages;
    windowClass.lpszClassName = "Loading Window";
    RegisterClassA(&windowClass);
    HWND window =
        CreateWindowExA(0, "Loading Window", "", 0, 0, 0, 64, 64, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    void* object = nullptr;
    ASSERT_EQ(DirectInput8Create(nullptr, DIRECTINPUT_VERSION, IID_IDirectInput8A, &object, nullptr), DI_OK);
    auto* input = static_cast<IDirectInput8A*>(object);
    IDirectInputDevice8A* keyboard = nullptr;
    ASSERT_EQ(input->CreateDevice(GUID_SysKeyboard, &keyboard, nullptr), DI_OK);
    // DirectInput wants the data format set before the device is acquired, and the foreground
    // level needs the window, so the order of these three calls matters.
    keyboard->SetDataFormat(&c_dfDIKeyboard);
    keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND);
    ASSERT_EQ(keyboard->Acquire(), DI_OK);
    // Reads the keyboard's state as it stands, without taking window events itself. The array is
    // indexed by DirectInput key code, where 1 is Escape, and the 0x80 bit means the key is down.
    // The buffer starts zeroed, so a read that fills nothing gives "not down".
    const auto escapeDown = [keyboard] {
        BYTE keys[256] = {};
        keyboard->GetDeviceState(sizeof keys, keys);
        return (keys[1] & 0x80) != 0;
    };
    // The code used to queue the key, numbered differently from the index 1 that the DirectInput
    // state uses for the same key.
    constexpr int kScanEscape = 41;
    {
        const GcLoadingBar bar(640.0f, 480.0f);
        for (const bool down : {true, false}) {
            // Queuing alone must not change what the keyboard reads: the check before the step
            // expects the old state, the one after it the new. Running down and then up shows that
            // releases arrive as well as presses.
            ASSERT_TRUE(MrQueueKey(kScanEscape, down));
            EXPECT_NE(escapeDown(), down);
            bar.Step(3);
            EXPECT_EQ(escapeDown(), down);
        }
    }
    // Both interfaces are released by hand, the device before the object that created it, and
    // before the window they were tied to is destroyed.
    keyboard->Release();
    input->Release();
    DestroyWindow(window);
    MrSetVideoBackend(backend);
}

// Placed as a whole screen: its 640 by 480 layout as large as the picture holds it, centred, so
// that the dots' base line runs across the middle of the picture at every shape, the picture
// under them, and the bar stays on the screen. Measured from the foot at the texts' scale, the bar
// had stood a third of the way down at 16:9.
TEST_F(AreaLoaderTest, TheBarStandsOnTheMiddleOfTheScreenAboveItsPicture)
{
    // A screen far wider than the layout, where height sets the scale: 200 / 480 is about 0.4167,
    // the layout is about 266.7 wide, and the left margin is half the rest, about 506.7.
    constexpr float kShort = 200.0f / 480.0f, kShortLeft = (1280.0f - 640.0f * kShort) * 0.5f;
    // Each row follows from a scale of the smaller of width / 640 and height / 480, plus centring
    // margins. At 1280 by 720 the scale is 1.5 and the left margin (1280 - 960) / 2 = 160, so x is
    // 160 + 176 * 1.5 = 424 and y is 240 * 1.5 = 360. At 480 by 640 the scale is 0.75 and the
    // margin of 140 goes above, so y is 140 + 180 = 320.
    const struct {
        float width, height;
        float x, y, scale;
        float left, top, right, bottom;
    } cases[] = {{640.0f, 480.0f, 176.0f, 240.0f, 5.3f, 163.0f, 269.0f, 451.0f, 301.0f},
                 {800.0f, 600.0f, 220.0f, 300.0f, 6.625f, 203.75f, 336.25f, 563.75f, 376.25f},
                 {1024.0f, 768.0f, 281.6f, 384.0f, 8.48f, 260.8f, 430.4f, 721.6f, 481.6f},
                 {1280.0f, 720.0f, 424.0f, 360.0f, 7.95f, 404.5f, 403.5f, 836.5f, 451.5f},
                 {1920.0f, 1080.0f, 636.0f, 540.0f, 11.925f, 606.75f, 605.25f, 1254.75f, 677.25f},
                 {1280.0f, 200.0f, kShortLeft + 176.0f * kShort, 100.0f, 5.3f * kShort,
                  kShortLeft + 163.0f * kShort, 269.0f * kShort, kShortLeft + 451.0f * kShort,
                  301.0f * kShort},
                 {480.0f, 640.0f, 132.0f, 320.0f, 3.975f, 122.25f, 341.75f, 338.25f, 365.75f}};
    for (const auto& c : cases) {
        const GcLoadingBar bar(c.width, c.height);
        std::vector<McRenderObject*> items;
        // Collects the elements in drawing order; the probe is item 0, so the bar's own begin at
        // 1. The order is part of what is tested, since a later element is drawn over an earlier
        // one.
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            items.push_back(child->mRenderObject);
        ASSERT_EQ(items.size(), 4u);
        const auto* picture = dynamic_cast<GcHudSprite*>(items[1]);
        ASSERT_NE(picture, nullptr) << "the picture first";
        EXPECT_TRUE(picture->mDoAlphaChannel);
        EXPECT_EQ(picture->mZDepth, 0.0f);
        EXPECT_FLOAT_EQ(picture->mOffsetX, c.left) << c.width;
        EXPECT_FLOAT_EQ(picture->mOffsetY, c.top) << c.width;
        // The sprite's matrix holds its size on the diagonal, so offset plus _11 gives the right
        // edge: at 640 by 480, 163 + 288 = 451.
        EXPECT_FLOAT_EQ(picture->mOffsetX + picture->mScale._11, c.right) << c.width;
        EXPECT_FLOAT_EQ(picture->mOffsetY + picture->mScale._22, c.bottom) << c.width;
        // The track, red, before the progress, green: both on their own font.
        auto* track = dynamic_cast<McTextObject*>(items[2]);
        auto* progress = dynamic_cast<McTextObject*>(items[3]);
        ASSERT_TRUE(track && progress);
        // The colour belongs to the font and not to the text, so two texts sharing a font could
        // not be red and green at once.
        EXPECT_NE(track->mFont, progress->mFont);
        for (McTextObject* text : {track, progress}) {
            EXPECT_FLOAT_EQ(text->mX, c.x) << c.width;
            EXPECT_FLOAT_EQ(text->mY, c.y) << c.width;
            EXPECT_FLOAT_EQ(text->mXScale, c.scale) << c.width;
            EXPECT_FLOAT_EQ(text->mYScale, c.scale) << c.width;
            EXPECT_TRUE(text->mJustified);
            EXPECT_EQ(text->mJustification, kFontVBaseLine);
            EXPECT_EQ(text->mString.length(), 0u);
            // The first step's dot: how far sixteen reach is the font's (the test font's dots
            // are as wide as its letters).
            text->mString = ".";
            const MtTextBox box = MrDrawnTextBox(*text);
            EXPECT_TRUE(box.Inside(c.width, c.height)) << box << " on " << c.width << " by " << c.height;
        }
        const McRGBAFloats red = track->mFont->mDiffuseColor, green = progress->mFont->mDiffuseColor;
        for (const auto& [colour, redPart, greenPart] : {std::tuple{red, 1.0f, 0.0f}, {green, 0.0f, 1.0f}}) {
            EXPECT_FLOAT_EQ(colour.mRed, redPart);
            EXPECT_FLOAT_EQ(colour.mGreen, greenPart);
            EXPECT_EQ(colour.mBlue, 0.0f);
            EXPECT_FLOAT_EQ(colour.mAlpha, 1.0f);
        }
    }
}

TEST_F(AreaLoaderTest, DuringAnAreaSwitchFadeTheLoadLeavesTheScreenAsTheFadeHasIt)
{
    // The fade already owns the screen in this state, so the load must not put its own black
    // rectangle over it. The bar is still drawn and the probe still samples its frames.
    GcCollisionPhysicsGroup::sFadeState = GcCollisionPhysicsGroup::kFadedOut;
    Load();
    for (const MtHudFrame& frame : mProbe->mFrames)
        EXPECT_FALSE(frame.mBlack);
}

TEST_F(AreaLoaderTest, TheDirectorRefusesAnAreaWhoseIdentifierIsTakenBeforeMakingAnything)
{
    GcAreaDirector::LoadArea(_McBaseString("are1"), true);
    // The pointer is kept to prove identity later: a refused load must leave this very loader
    // registered, not an equal one in its place.
    MxReferenceCountable* const first = GcAreaDirector::Get(Id("are1"));
    ASSERT_NE(dynamic_cast<GcAreaLoader*>(first), nullptr);
    const std::uint32_t presents = mDevice->Presents();

    GcAreaDirector::LoadArea(_McBaseString("are1"), true);
    EXPECT_EQ(GcAreaDirector::Get(Id("are1")), first);
    EXPECT_EQ(mDevice->Presents(), presents) << "no second load ran";
    // A second load would have added another default light, so a count of one shows that the
    // refusal came before any object was made.
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 1u);
}

TEST_F(AreaLoaderTest, AnAreaWithoutTablesGetsOnlyTheDefaultLightAndTheBarStillRunsToSixteen)
{
    Load();

    // Without object rows the bar goes from the plain frame and step 0 straight to 8, then on to
    // 16 as with a full table, leaving out 11 here too.
    EXPECT_EQ(ProgressDots(), (std::vector<MtULong>{0, 0, 8, 9, 10, 12, 13, 14, 15, 16}));
    ASSERT_EQ(mLoader->mAreaInfo.size(), 1u);
    // With no light table the loader makes this light itself and records it like any other object,
    // so cleaning up removes it by the same path.
    EXPECT_EQ(mLoader->mAreaInfo[0].objID, Id("AmbL"));
    EXPECT_EQ(mLoader->mAreaInfo[0].whichDirector, GcLightDirector::kLightDirector);
    EXPECT_EQ(GcLightDirector::sCurAreaLightIDs.size(), 1u) << "the default light is shown";
    EXPECT_EQ(mLoader->mAreaID, Id("are1"));
    EXPECT_TRUE(mLoader->mShown);
}

// An area whose floor the data cannot give, because a folder or archive that is there cannot be
// read, would leave the hero in an empty world and the script failing on what is not there: the
// load stops at once with the file and the reason told. A name holding a path separator (either
// slash) names no area of the level's folder and loads nothing.
TEST_F(AreaLoaderTest, AnAreaTheDataCannotGiveStopsWithTheFileNamedAndAPathIsNoArea)
{
    const std::filesystem::path folder = mRoot / "Data/Levels/lev1";
    const std::filesystem::path archive = folder / "are1.blk";
    // The damage is a function and not done up front, because each case needs the folder emptied
    // first and the cases would undo one another. The messages can be built early, since they
    // depend on the paths alone.
    const struct {
        const char* what;
        std::function<void()> damage;
        std::string told;
    } cases[] = {
        {"the area's archive zeroed",
         [&] {
             std::filesystem::create_directories(folder);
             std::ofstream(archive, std::ios::binary) << std::string(64, '\0');
         },
         "the area archive \"" + archive.string() + "\" is damaged (its header or directory)"},
        {"a folder in place of the area's archive", [&] { std::filesystem::create_directories(archive); },
         "the area archive \"" + archive.string() + "\" cannot be read (Is a directory)"},
        {"the level's folder a link to itself", [&] { std::filesystem::create_symlink("lev1", folder); },
         "the level folder \"" + folder.string() + "\" cannot be read (Too many levels of symbolic links)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing the folder also clears a link that points to itself, because the link is
        // deleted and not followed. Just the parent is made again: the link case needs the
        // folder's own name to be free.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder.parent_path());
        c.damage();
        // The two block files are static and outlive a loader, so they are emptied by hand. A
        // block still open from the case before could otherwise answer in place of the damaged
        // data.
        GcAreaDirector::sAreaBlock.Cleanup();
        GcAreaDirector::sLevelBlock.Cleanup();
        mLoader->CleanUpArea();
        mLoader = new GcAreaLoader;
        // The load is expected to raise an error, and the guard turns it into a value that can be
        // checked, so that the loop goes on to the next case.
        const McCatchMessage failure = MrGuard([&] { Load(); });
        EXPECT_EQ(failure.mError, kOSIError);
        EXPECT_EQ(std::string(MrOSILastErrorReason()), "The area \"are1\" cannot be loaded: " + c.told);
        // The load stops before anything is recorded, so there is nothing half made to clean up.
        EXPECT_TRUE(mLoader->mAreaInfo.empty());
    }
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "x");
    // A valid archive lies where the name "x/yy" would lead if joined to the level's folder. The
    // empty result therefore comes from refusing the name, not from a missing file.
    McBlockArchiveWriter inner;
    inner.Add("yy_obj.slb", {1, 2, 3, 4});
    ASSERT_TRUE(inner.Write(folder / "x/yy.blk"));
    for (const char* name : {"x/yy", "x\\yy"}) {
        SCOPED_TRACE(name);
        const std::string line =
            "The area \"" + std::string(name) + "\" is not loaded: its name holds a path separator";
        // The log may already hold this line, so the test compares with the count taken before the
        // load instead of expecting exactly one.
        const std::size_t before = MrReleaseLogLines(line);
        GcAreaDirector::sAreaBlock.Cleanup();
        mLoader->CleanUpArea();
        mLoader = new GcAreaLoader;
        mLoader->LoadArea(_McBaseString(name), _McBaseString("lev1"), true);
        EXPECT_TRUE(mLoader->mAreaInfo.empty()) << "not even the default light";
        EXPECT_EQ(MrReleaseLogLines(line), before + 1);
    }
}

namespace {

// Borrowed from the fixture, whose mLoader keeps the loader alive. It must be set before the
// script runs, because the registered function is a plain one and cannot capture the loader.
GcAreaLoader* sScriptsLoader = nullptr;

McOSIVariant LoadAre1(McOSIVirtualMachine*, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord,
                      MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    sScriptsLoader->LoadArea(_McBaseString("are1"), _McBaseString("lev1"), true);
    return McOSIVariant::Integer(0);
}

// The time the test's script call has, below what its load takes.
struct McShortScriptCalls {
    // Shortens the global limit for as long as this object lives. The destructor restores the
    // budget's own kTime, not the kTime declared here, even if an assertion leaves the test early.
    McShortScriptCalls() { McOSICallBudget::sTimeLimit = kTime; }
    ~McShortScriptCalls() { McOSICallBudget::sTimeLimit = McOSICallBudget::kTime; }
    // Not copyable: the end of a copy would put the normal limit back while the first object still
    // counts on the short one.
    McShortScriptCalls(const McShortScriptCalls&) = delete;
    McShortScriptCalls& operator=(const McShortScriptCalls&) = delete;
    static constexpr std::chrono::milliseconds kTime{100};
};

} // namespace

// An area a script's call loads takes the game's time, not the script's: a load that draws its bar
// for longer than the call's time leaves the call running to its end.
TEST_F(AreaLoaderTest, ALoadInAScriptCallIsLeftOutOfTheCallsTime)
{
    const MtUInt16 types[10] = {0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F};
    GetGlobalOSISystem().RegisterFunction("TestLoader", "LoadAre1", LoadAre1, 0, 0, types);
    sScriptsLoader = mLoader;
    // This area has no tables, so its load draws 10 frames; at 20 ms each that is at least 200 ms,
    // twice the 100 ms the call is given.
    mProbe->mFrameTime = std::chrono::milliseconds(20);
    const McShortScriptCalls shortCalls;
    const auto started = std::chrono::steady_clock::now();
    const McCatchMessage status = RunScript("TestLoader", "LoadAre1", {}).first;
    // Guards the premise of the test: if the load were quicker than the limit, a clean status
    // would prove nothing about how the time is counted.
    ASSERT_GT(std::chrono::steady_clock::now() - started, McShortScriptCalls::kTime)
        << "the load took less than the call's time";
    EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
    EXPECT_EQ(ProgressDots().back(), 16u);
}

TEST_F(AreaLoaderTest, AHeroSwimmingInTheOldAreaArrivesOutOfTheWaterAtNormalAnimationSpeed)
{
    GcRuk hero;
    hero.mMotionSystem = new GcMotionSystem;
    hero.mMotionSystem->mCharMoveInterpreter = new GcCharacterMoveInterpreter(kCont1, Id("are1"));
    hero.mMotionSystem->mCharMoveInterpreter->mZirivuv = new GcZorvZirivuv(nullptr);
    hero.mMotionSystem->mWaterLevel = 12.0f;
    hero.mMotionSystem->mCharMoveInterpreter->mZirivuv->mAnimationScalar = 0.5f;
    GcGame::sRuk = &hero;
    Load();
    // The hero lives on this function's stack, and the fixture's destructor calls CleanUpArea,
    // which looks at the global hero. The pointer is cleared so that it does not outlast him.
    GcGame::sRuk = nullptr;

    EXPECT_EQ(hero.mMotionSystem->mWaterLevel, -5000.0f);
    EXPECT_EQ(hero.mMotionSystem->mCharMoveInterpreter->mZirivuv->mAnimationScalar, 1.0f);
}

// What the hero drags goes with the area: an active tool ends, its weight back on the hero; an
// idle one is left as it is.
TEST_F(AreaLoaderTest, CleaningUpEndsTheHerosActiveDragTool)
{
    GcRuk hero;
    hero.mMotionSystem = new GcMotionSystem;
    hero.mDragger = new GcDragItem;
    // Differs from the local gravity set in the loop, so the result tells which happened: -32 when
    // an active tool gave the weight back, -5 when the idle one was left alone.
    hero.mDragger->mPreDragGravity = -32.0f;
    GcGame::sRuk = &hero;
    for (const bool active : {false, true}) {
        hero.mMotionSystem->mLocalGravity = -5.0f;
        hero.mDragger->mIsActive = active;
        mLoader->CleanUpArea();
        EXPECT_FALSE(hero.mDragger->IsActive());
        EXPECT_EQ(hero.mMotionSystem->mLocalGravity, active ? -32.0f : -5.0f) << active;
    }
    // A hero with no drag tool at all must also pass through the clean-up; this call is the check,
    // as a crash would fail the test.
    hero.mDragger = nullptr;
    mLoader->CleanUpArea();
    GcGame::sRuk = nullptr;
}

TEST_F(AreaLoaderTest, TablesWhoseRowsRunPastTheirEndAreRefusedWholeAndTheLoadGoesOn)
{
    // Each table claims a thousand rows; the light table's failure brings the default light.
    auto claimsTooMany = [](std::vector<MtUInt8> bytes, std::size_t countAt) {
        // Writes 1000 as a little-endian count, 0x03E8, low byte first. The table comes in by
        // value, so the change stays in the returned copy. The count sits at offset 8 in the
        // object table and at 4 in the other three.
        bytes[countAt] = 0xE8;
        bytes[countAt + 1] = 0x03;
        return bytes;
    };
    McBlockArchiveWriter archive;
    archive.Add("are1_obj.slb", claimsTooMany(MrObjectTable({{"main", {0, 0, 0}, kMainArea}}), 8));
    archive.Add("are1_pos.slb", claimsTooMany(MrPositionTable({{"st01", {0, 0, 0}, kStart}}), 4));
    archive.Add("are1_light.slb", claimsTooMany(MrPositionTable({}), 4));
    archive.Add("are1_trigger.slb", claimsTooMany(MrTriggerTable({"tb01"}, {}), 4));
    WriteArea(archive);

    Load();

    // The one record is the default light. None of the rows that really are in the tables was
    // taken, which shows that a table is refused as a whole and not cut off where its data ends.
    ASSERT_EQ(mLoader->mAreaInfo.size(), 1u);
    EXPECT_EQ(mLoader->mAreaInfo[0].objID, Id("AmbL"));
    EXPECT_TRUE(GcCollisionPhysicsGroup::sStartPositions.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sTriggerBoxes.empty());
    EXPECT_EQ(GcAreaDirector::Get(Id("main")), nullptr);
}

// An area of every kind this load creates: its main model, two start positions, a fruit, a
// row of only one pickup bit, a pickup of no kind, a box and two planes.
class FullAreaTest : public AreaLoaderTest {
protected:
    // Writes the archive but does not load it, so that each test can choose whether the area
    // starts shown or hidden.
    FullAreaTest()
    {
        McBlockArchiveWriter archive;
        archive.Add("are1_obj.slb", MrObjectTable({{"main", {10, -5, 300}, kMainArea}, {"mvob", {}, 0x030}}));
        // Five rows give two starts and one pickup: "st01" and "lk01" are starts, "ph01" is the
        // fruit, "pe01" lacks a bit and "zz01" has both bits but a name that matches no kind of
        // pickup.
        archive.Add("are1_pos.slb", MrPositionTable({{"st01", {1, 2, 3}, kStart | kPickUpFlags},
                                                     {"ph01", {4, 5, 6}, kPickUpFlags},
                                                     {"pe01", {7, 8, 9}, 0x20},
                                                     {"zz01", {0, 0, 0}, kPickUpFlags},
                                                     {"lk01", {0, 0, 0}, kStart}}));
        archive.Add("are1_trigger.slb", MrTriggerTable({"tb01"}, {"tp01", "tp02"}));
        WriteArea(archive);
    }

    // Keeps the identifier and the service of each record, in the order the loader added them; the
    // object type is checked apart from this where it matters.
    std::vector<std::pair<McIdentifier, McIdentifier>> Records() const
    {
        std::vector<std::pair<McIdentifier, McIdentifier>> records;
        for (const _GcAreaInfo& info : mLoader->mAreaInfo)
            records.emplace_back(info.objID, info.whichDirector);
        return records;
    }

    // The director hands back a general reference-counted object. The cast gives null both when
    // "main" is gone and when it is something other than a node.
    McRenderNode* MainModel() const { return dynamic_cast<McRenderNode*>(GcAreaDirector::Get(Id("main"))); }
    McRenderNode* Fruit() const { return GcNoLightDirector::Get(Id("ph01"), kNoIdentifier); }

    // Everything the area shows: its model, its fruit, its light, its pickup, triggers and starts.
    std::vector<bool> Shown() const
    {
        // The order is fixed and the tests rely on it: model, fruit, light, then one pickup, one
        // box, two planes and two starts, nine flags in all. A missing object shortens the list,
        // so comparing with nine values also notices that.
        std::vector<bool> shown = {IsChild(GcAreaDirector::sAreaNode, MainModel()),
                                   IsChild(GcNoLightDirector::sNoLightNode, Fruit()),
                                   GcLightDirector::sCurAreaLightIDs.size() == 1};
        for (const auto& pickUp : GcCollisionPhysicsGroup::sPickUpObjects)
            shown.push_back(pickUp.mOn);
        for (const auto& box : GcCollisionPhysicsGroup::sTriggerBoxes)
            shown.push_back(box.mOn);
        for (const auto& plane : GcCollisionPhysicsGroup::sTriggerPlanes)
            shown.push_back(plane.mOn);
        for (const auto& start : GcCollisionPhysicsGroup::sStartPositions)
            shown.push_back(start.mOn);
        return shown;
    }
};

TEST_F(FullAreaTest, TheDirectorsScriptShowsAndHidesTheAreaAndItsObjects)
{
    Load(false);
    // The fixture's load bypasses the director, so the loader is registered by hand; the script
    // calls below name the area by its identifier.
    ASSERT_TRUE(GcAreaDirector::Add(mLoader, Id("are1")));
    const std::vector<bool> all(9, true), none(9, false);
    // Each step as a script takes it: the area's whole content, or one object of the director.
    const struct {
        const char* mStep;
        const char* mId;
        // The steps build on one another. Showing "main" after HideArea brings back the model
        // alone, and the last ShowArea starts from an area flagged hidden whose objects are all
        // off.
        std::vector<bool> mShown;
    } steps[] = {
        {"ShowArea", "are1", all},
        {"Hide", "main", {false, true, true, true, true, true, true, true, true}},
        {"Show", "main", all},
        {"HideArea", "are1", none},
        {"Show", "main", {true, false, false, false, false, false, false, false, false}},
        {"Hide", "main", none},
        {"ShowArea", "are1", all},
    };
    for (const auto& step : steps) {
        std::vector<std::string> arguments = {PushInt(Id(step.mId).mIdentifier)};
        // The area calls take one argument, the calls on a single object a second one. The names
        // tell them apart: "ShowArea" ends in "Area", "Show" does not.
        if (!std::string(step.mStep).ends_with("Area"))
            arguments.push_back(PushInt(0)); // the object's area
        const auto [status, result] = RunScript("GcAreaDirector", step.mStep, arguments);
        ASSERT_EQ(status.mError, _kNoException) << step.mStep;
        EXPECT_EQ(Shown(), step.mShown) << step.mStep << " " << step.mId;
    }
    EXPECT_EQ(MainModel()->mParent, GcAreaDirector::sAreaNode) << "drawn with the area group";
    // Drops the director's entry for the loader that the test added, so that the next test finds
    // "are1" free.
    GcAreaDirector::Remove(Id("are1"));
}

TEST_F(FullAreaTest, RecordsEveryCreatedObjectInCreationOrderWithItsService)
{
    Load();

    const McIdentifier clPh = kCollisionPhysicsGroup;
    // The fruit has two records, one for its drawn node and one for its pickup point, so both are
    // undone on clean-up. The start positions have none, although they are created and switched
    // with the area.
    const std::vector<std::pair<McIdentifier, McIdentifier>> expected = {
        {Id("main"), kAreaDirector},
        {Id("mvob"), kAreaDirector},
        {Id("ph01"), GcNoLightDirector::kNoLightDirector},
        {Id("ph01"), clPh},
        {Id("AmbL"), GcLightDirector::kLightDirector},
        {Id("tb01"), clPh},
        {Id("tp01"), clPh},
        {Id("tp02"), clPh}};
    EXPECT_EQ(Records(), expected);
    EXPECT_EQ(mLoader->mAreaInfo[3].whichObjectType, kPickUp);
    EXPECT_EQ(mLoader->mAreaInfo[5].whichObjectType, kTriggerBox);
    EXPECT_EQ(mLoader->mAreaInfo[6].whichObjectType, kTriggerPlane);

    // The model is placed by its row; the pickup point keeps the row's position.
    auto* model = dynamic_cast<GcArea*>(MainModel());
    ASSERT_NE(model, nullptr);
    EXPECT_FLOAT_EQ(model->mAreaMatrix._41, 10.0f);
    EXPECT_FLOAT_EQ(model->mAreaMatrix._43, 300.0f);
    EXPECT_EQ(model->mOwnerAreaID, Id("are1"));
    ASSERT_EQ(GcCollisionPhysicsGroup::sPickUpObjects.size(), 1u);
    EXPECT_FLOAT_EQ(GcCollisionPhysicsGroup::sPickUpObjects[0].mPosition.mY, 5.0f);

    // A start-position bit wins over the pickup bits.
    ASSERT_EQ(GcCollisionPhysicsGroup::sStartPositions.size(), 2u);
    EXPECT_EQ(GcCollisionPhysicsGroup::sStartPositions[0].mID, Id("st01"));
    ASSERT_EQ(GcCollisionPhysicsGroup::sTriggerBoxes.size(), 1u);
    EXPECT_FLOAT_EQ(GcCollisionPhysicsGroup::sTriggerBoxes[0].mBox->mMax.mX, 1.0f);
    EXPECT_FLOAT_EQ(GcCollisionPhysicsGroup::sTriggerBoxes[0].mBox->mMin.mX, 0.0f);
    ASSERT_EQ(GcCollisionPhysicsGroup::sTriggerPlanes.size(), 2u);
    // The table helper numbers the destinations from "dst0", so the second plane leads to that
    // code plus one. Checking index 1 shows that each plane gets its own row's data.
    EXPECT_EQ(GcCollisionPhysicsGroup::sTriggerPlanes[1].mNextArea, McIdentifier(MrFourCC("dst0") + 1));
    EXPECT_EQ(GcCollisionPhysicsGroup::sTriggerPlanes[1].mStartPosition, Id("st01"));

    EXPECT_EQ(Shown(), std::vector<bool>(9, true));
}

TEST_F(FullAreaTest, HiddenLoadThenShowHideAndCleanUpGoThroughTheRecords)
{
    Load(false);
    EXPECT_FALSE(mLoader->mShown);
    // The light is shown whatever the flag says.
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, true, false, false, false, false, false, false}));

    mLoader->HideArea();
    // The light at index 2 was lit by the hidden load. It would go out here if HideArea ran
    // through the records without looking at mShown first.
    EXPECT_EQ(Shown()[2], true) << "hiding a hidden area calls nothing";

    mLoader->ShowArea();
    EXPECT_TRUE(mLoader->mShown);
    EXPECT_EQ(Shown(), std::vector<bool>(9, true));

    mLoader->HideArea();
    EXPECT_EQ(Shown(), std::vector<bool>(9, false));
    // Shown again so that the clean-up has to take down visible objects, with their nodes in the
    // drawing groups, and so that mShown is true for the last check.
    mLoader->ShowArea();

    mLoader->CleanUpArea();
    EXPECT_TRUE(mLoader->mAreaInfo.empty());
    EXPECT_EQ(GcAreaDirector::Get(Id("main")), nullptr);
    EXPECT_EQ(Fruit(), nullptr);
    EXPECT_TRUE(GcAreaDirector::sAreaNode->empty());
    EXPECT_TRUE(GcNoLightDirector::sNoLightNode->empty());
    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sPickUpObjects.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sTriggerBoxes.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sTriggerPlanes.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sStartPositions.empty());
    EXPECT_TRUE(mLoader->mShown) << "the shown flag keeps its value";
}

TEST_F(AreaLoaderTest, RemoveObjectTakesTheFirstRecordOfAnIdentifierOnly)
{
    GcCollisionPhysicsGroup::AddPickUp({}, Id("et01"), true);
    GcCollisionPhysicsGroup::AddPickUp({}, Id("et01"), true);
    // Filled in by hand, without a load: two records share an identifier and one names a service
    // that the loader does not know.
    mLoader->mAreaInfo = {{Id("et01"), kCollisionPhysicsGroup, kPickUp},
                          {Id("xx01"), Id("what")},
                          {Id("et01"), kCollisionPhysicsGroup, kPickUp}};

    mLoader->RemoveObject(Id("xx01"));
    EXPECT_EQ(mLoader->mAreaInfo.size(), 2u) << "a record of an unknown service is erased all the same";
    mLoader->RemoveObject(Id("et01"));
    EXPECT_EQ(mLoader->mAreaInfo.size(), 1u);
    // One record and one pickup go together: of the two points named "et01" the first call removes
    // one, the next call the other.
    EXPECT_EQ(GcCollisionPhysicsGroup::sPickUpObjects.size(), 1u);
    mLoader->RemoveObject(Id("et01"));
    EXPECT_TRUE(mLoader->mAreaInfo.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sPickUpObjects.empty());
    // No record is left for this identifier, and the call must simply do nothing.
    mLoader->RemoveObject(Id("et01"));
}

TEST_F(AreaLoaderTest, AmmunitionPickupsWearTheArtOfTheirLevel)
{
    McBlockArchiveWriter archive;
    archive.Add("are1_pos.slb", MrPositionTable({{"am01", {4, 5, 6}, kPickUpFlags}}));
    WriteArea(archive);
    const struct {
        const char* level;
        const char* art;
    } cases[] = {{"lev1", "genhfbuvno"},   {"lev2", "genhfbvyra"}, {"lev3", "genhfbdravek"},
                 {"lev4", "genhfbyselin"}, {"lev5", "genhfbuvno"}, {"lev6", "genhfbvask"},
                 {"lev7", "genhfbuvno"},   {"lev0", "genhfbuvno"}};
    for (const auto& c : cases) {
        // The art follows this static level identifier and not the folder name given to the
        // loader, which is "lev1" in every pass of the loop.
        GcAreaDirector::sLevelID = Id(c.level);
        Load();
        McRenderNode* node = GcNoLightDirector::Get(Id("am01"), kNoIdentifier);
        const auto* sprite =
            node ? dynamic_cast<const GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject))
                 : nullptr;
        ASSERT_NE(sprite, nullptr) << c.level;
        ASSERT_FALSE(sprite->mSprites.empty()) << c.level;
        // The first picture of the animation carries the number 0000 after the art's name, so this
        // one name shows which set was chosen. Levels 5, 7 and 0 share the art of level 1.
        EXPECT_EQ(sprite->mSprites[0]->mTextureName.c_str(),
                  std::string("Root/data/art/hud/elemrotate/") + c.art + "0000")
            << c.level;
        // The same loader is used again for the next level, so the old sprite must go first;
        // otherwise the lookup of "am01" could find it.
        mLoader->CleanUpArea();
    }
    GcAreaDirector::sLevelID = Id("lev1");
}

TEST_F(AreaLoaderTest, TheAreasStaticSoundsGoWithItsRecordsAndOtherAreasKeepTheirs)
{
    // No load runs here, so the area is named by hand. The clean-up needs it to tell the two
    // sounds apart, as both have the identifier "sd01".
    mLoader->mAreaID = Id("are1");
    const McAutoRefPtr<Gc3DSound> own = new Gc3DSound, other = new Gc3DSound;
    GcStaticSoundsPtrArray::AddSound(own, Id("sd01"), Id("are1"));
    GcStaticSoundsPtrArray::AddSound(other, Id("sd01"), Id("are2"));
    mLoader->mAreaInfo.push_back({Id("sd01"), GcStaticSoundsPtrArray::kStaticSounds});

    // Showing and hiding run over a record of the sound service too. The test asks that neither
    // disturbs the sounds before the clean-up removes the area's own.
    mLoader->ShowArea();
    mLoader->HideArea();
    mLoader->CleanUpArea();

    ASSERT_EQ(GcStaticSoundsPtrArray::GetArrayPtr()->size(), 1u);
    EXPECT_EQ((*GcStaticSoundsPtrArray::GetArrayPtr())[0].mSound, other);
    // The other area's sound is in a static array that this loader's clean-up leaves alone, so the
    // test takes it out itself.
    GcStaticSoundsPtrArray::RemoveSound(Id("sd01"), Id("are2"));
}

TEST_F(AreaLoaderTest, ShowPickupsBringsBackAllButTokensRewardsAndArrows)
{
    struct Case {
        const char* id;
        bool comesBack;
    };
    // The two "pe" rows have different outcomes, "pe71" staying hidden and "pe41" coming back, so
    // the first two letters alone do not decide.
    const Case cases[] = {{"ph01", true},  {"et01", false}, {"ex01", false}, {"pt01", false},
                          {"pe71", false}, {"pe41", true},  {"ar01", false}, {"am01", true}};
    for (const Case& c : cases) {
        GcCollisionPhysicsGroup::AddPickUp({}, Id(c.id), false);
        mLoader->mAreaInfo.push_back({Id(c.id), kCollisionPhysicsGroup, kPickUp});
    }
    GcCollisionPhysicsGroup::AddTriggerBox({}, {}, Id("tb01"), false, false);
    mLoader->mAreaInfo.push_back({Id("tb01"), kCollisionPhysicsGroup, kTriggerBox});

    mLoader->ShowPickups();

    // Index i fits both lists because the pickups were added in the order of the cases to a list
    // that was empty before.
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(GcCollisionPhysicsGroup::sPickUpObjects[i].mOn, cases[i].comesBack) << cases[i].id;
    EXPECT_FALSE(GcCollisionPhysicsGroup::sTriggerBoxes[0].mOn) << "triggers stay as they are";
    // Bringing pickups back does not make the area count as shown, so a later ShowArea still has
    // its work to do.
    EXPECT_FALSE(mLoader->mShown);
}

} // namespace
