// A cut-scene played frame by frame in a game on the recording device: what Play takes over and
// Stop gives back, the tracks' values at chosen times, characters given back as they stood,
// a scene cut short, and scenes whose tables are missing, damaged or name a missing character.
#include "cinema/Cinema/GfCinemaEngine.h"
#include "Area/GfGameUtils.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "cinema/Cinema/GfCinemaObject.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfLetterbox.h"
#include "overlay/Hud/GfScreenTransition.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/AreaTestSupport.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/overlay/Fonts/GlyphRecorderSupport.h"
#include "tests/overlay/Hud/LayoutSizes.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfCinemaTablesWriter.h"
#include "tools/formats/MfConversationTableWriter.h"
#include "tools/formats/MfStringTableWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <string>

namespace {

constexpr McIdentifier kGrub{MrFourCC("grub")};
constexpr McIdentifier kOther{MrFourCC("othr")};
constexpr McIdentifier kNewcomer{MrFourCC("newc")};

std::string Place(const McPoint3d& at)
{
    return std::to_string(at.mX) + " " + std::to_string(at.mY) + " " + std::to_string(at.mZ);
}

// Camera keys at 0, 1 and 4 s (the eye's x is the key's time), a spin at 2 s.
MtCinemaCamera SceneCamera()
{
    return {50.0f,
            {2.0f, 0.0f, 0.0f},
            {{0.0f, {0, 5, 0}, {0, 5, 10}}, {1.0f, {1, 5, 0}, {1, 5, 10}}, {4.0f, {4, 5, 0}, {4, 5, 10}}}};
}

class CinemaEngine : public McAreaTestBase {
protected:
    CinemaEngine()
    {
        WriteFont();
        GcSaver::ResetData();
        mGrub = Character(kGrub, McPoint3d(3.0f, 1.0f, 7.0f));
        mGrub->SetInputState(kInputToScript);
        mOther = Character(kOther, McPoint3d(9.0f, 0.0f, 9.0f));
        GcModelDirector::Show(kOther, GcAreaDirector::sCurAreaID);
        // The creature's kind has an AI table, so that it can go back under its AI.
        McBlockArchiveWriter kind;
        kind.Add("AIInfo.slb", MrAIInfoImage({}));
        std::filesystem::create_directories(mRoot / "Data/Characters");
        EXPECT_TRUE(kind.Write(mRoot / "Data/Characters/grub.blk"));
        mTables = {
            {"_cam.slb", MrCinemaCameraImage(SceneCamera())},
            {"_char.slb", MrCinemaCharacterImage(
                              {{kGrub.mIdentifier, kGrub.mIdentifier, MrFourCC("walk"), 0.0f, 0.0f, {}}})},
            {"_text.slb", MrCinemaTextImage(0, 0, {{0.5f, 0}, {3.0f, 100}})}};
        mGcCamera = GcGame::sCamera;
        mGcCamera->SetCameraAIMode(GcZorvCamera::kFollowMode);
    }
    ~CinemaEngine() override
    {
        mEngine = nullptr;
        for (McIdentifier id : {kGrub, kOther, kNewcomer, kCont1}) {
            GcModelDirector::Remove(id);
            McContextManager::RemoveContextProvider(id);
        }
        GcModelDirector::sCharacterIDs.clear();
        mGrub = mOther = nullptr;
    }

    McAutoRefPtr<GcCharacter> Character(McIdentifier id, const McPoint3d& at)
    {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mControllerID = character->mCharacterID = id;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        character->SetPosition(at);
        EXPECT_TRUE(GcModelDirector::Insert(character, id));
        return character;
    }

    // Writes the level's archive with the scene's tables and loads it into a new engine, or into
    // the engine there is when asked.
    void Load(const char* name = "intr", bool sameEngine = false)
    {
        McBlockArchiveWriter archive;
        for (const auto& [suffix, bytes] : mTables)
            archive.Add(std::string(name) + suffix, bytes);
        const std::filesystem::path path = mRoot / "Data/Levels/lev1/lev1.blk";
        std::filesystem::create_directories(path.parent_path());
        ASSERT_TRUE(archive.Write(path));
        GcAreaDirector::sLevelBlock.Cleanup();
        if (!sameEngine || !mEngine)
            mEngine = new GcCinemaEngine;
        mEngine->Load(_McBaseString(name));
    }

    // One frame of the main group's update pass; the next frame's stamp makes its children due.
    void Frame(double dt)
    {
        mTime += dt;
        GcGame::sMainNode->Process(mTime, dt);
        mManager.mFrameStamp = mManager.mFrameStamp == 0 ? 1 : 0;
    }
    // The frames up to the set-up frame: a node hung under the main group in the middle of a
    // frame may first be due on the next one.
    void SetUpFrame()
    {
        for (int frame = 0; frame < 2 && !mEngine->mSetUp; ++frame)
            Frame(0.02);
        ASSERT_TRUE(mEngine->mSetUp);
    }
    // The fade's black rectangle is shown and opaque.
    bool ScreenBlack() const
    {
        if (!mEngine->mTransition)
            return false;
        const McIdentifier id = mEngine->mTransition->mRectangles[0];
        const auto* black = dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(id));
        return black && black->mVertexColors[0] == 0xFF000000u &&
               std::any_of(GcHudDirector::sMainHudNode->begin(), GcHudDirector::sMainHudNode->end(),
                           [id](McRenderNode* node) { return node->mID == id; });
    }
    bool UnderMainNode() const
    {
        return std::find(GcGame::sMainNode->begin(), GcGame::sMainNode->end(),
                         static_cast<McRenderNode*>(mEngine)) != GcGame::sMainNode->end();
    }
    static int LogLines(const std::string& part)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(part) != std::string::npos;
        return count;
    }

    std::map<std::string, std::vector<MtUInt8>> mTables;
    McAutoRefPtr<GcCinemaEngine> mEngine;
    McAutoRefPtr<GcCharacter> mGrub;
    McAutoRefPtr<GcCharacter> mOther;
    GcZorvCamera* mGcCamera = nullptr;
    double mTime = 0.0;
};

TEST_F(CinemaEngine, PlayTakesTheGameOverAndTheEndGivesItBack)
{
    Load();
    EXPECT_EQ(mEngine->mDuration, 4.0);
    EXPECT_EQ(mEngine->mCinemaID, McIdentifier(MrFourCC("intr")));
    const float fieldOfView = mGcCamera->mFieldOfView;
    GcModelDirector::sMaxCharacters = 5;
    GcAreaDirector::sMaxObjects = 4;
    // Loaded and waiting for its Play, a frame keeps the scene and moves nothing.
    EXPECT_TRUE(mEngine->Process(0.0, 0.5));
    EXPECT_EQ(mEngine->GetElapsed(), 0.0);
    EXPECT_FALSE(mEngine->mSetUp);

    mEngine->Play();
    EXPECT_TRUE(mEngine->IsPlaying());
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kScriptMode);
    EXPECT_NEAR(mGcCamera->mFieldOfView, 30.0f * 0.017453292f, 1e-6f);
    EXPECT_EQ(GcModelDirector::sMaxCharacters, 10);
    EXPECT_EQ(GcAreaDirector::sMaxObjects, 50);
    // The letterbox: the screen's width from its top left, nine sixteenths of it high.
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMin.mX, 0.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMin.mY, 0.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mX, 640.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mY, 360.0f);
    EXPECT_TRUE(UnderMainNode());
    EXPECT_TRUE(ScreenBlack()) << "before the scene has placed the camera";

    // The set-up frame: the creature taken over at the origin, the other one hidden, the lines made.
    SetUpFrame();
    EXPECT_TRUE(ScreenBlack());
    Frame(2.0);
    EXPECT_TRUE(ScreenBlack()) << "a long step is skipped whole";
    EXPECT_EQ(mGrub->GetInputState(), kNoInput);
    EXPECT_EQ(mGrub->mMoveInterpreter->mPosition.mX, 0.0f);
    EXPECT_TRUE(GcModelDirector::sCharacterIDs.empty());
    ASSERT_TRUE(mEngine->mTextLines[0]);
    EXPECT_EQ(mEngine->mTextLines[0]->mY, 480.0f - 100.0f);
    EXPECT_EQ(mEngine->mTextLines[3]->mY, 440.0f);

    // Frames from the start time on: the camera at its key, the subtitle of its time.
    const struct {
        double dt;
        double elapsed;
        float eyeX; // the key's time
        const char* line0;
    } frames[] = {{0.5, 0.0, 0, ""},    {0.6, 0.6, 0, "XXX"}, {1.5, 0.6, 0, "XXX"}, {0.5, 1.1, 1, "XXX"},
                  {1.0, 2.1, 1, "XXX"}, {0.9, 3.0, 1, ""},    {1.0, 4.0, 4, ""}};
    for (const auto& f : frames) {
        Frame(f.dt);
        EXPECT_NEAR(mEngine->GetElapsed(), f.elapsed, 1e-9) << "after a step of " << f.dt;
        EXPECT_EQ(mGcCamera->mCameraPosition.mX, f.eyeX) << "at " << f.elapsed;
        EXPECT_EQ(mGcCamera->mTargetPosition.mZ, 10.0f);
        EXPECT_STREQ(mEngine->mTextLines[0]->mString.c_str(), f.line0) << "at " << f.elapsed;
    }
    EXPECT_TRUE(mEngine->IsPlaying()) << "a frame exactly at the end still plays";

    Frame(0.01);
    EXPECT_FALSE(mEngine->IsPlaying());
    EXPECT_FALSE(UnderMainNode());
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_NEAR(mGcCamera->mFieldOfView, fieldOfView, 1e-6f);
    EXPECT_EQ(GcModelDirector::sMaxCharacters, 5);
    EXPECT_EQ(GcAreaDirector::sMaxObjects, 4);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mY, 480.0f);
    EXPECT_FALSE(mEngine->mTextLines[0]);
    EXPECT_FALSE(mEngine->mTransition);
    EXPECT_TRUE(GcSaver::FindCinema(MrFourCC("intr")));
    // The creature stands where it stood, under its AI; the hidden one is shown again.
    EXPECT_EQ(Place(mGrub->mMoveInterpreter->mPosition), Place({3.0f, 1.0f, 7.0f}));
    EXPECT_EQ(mGrub->GetInputState(), kAIInput);
    EXPECT_EQ(GcModelDirector::sCharacterIDs, std::vector<McIdentifier>{kOther});
    // The next Play needs the tables again.
    mEngine->Play();
    EXPECT_FALSE(mEngine->IsPlaying());
}

// The script's methods on the engine it holds: whether it plays, the area after the scene,
// where the scene starts, and its stop.
TEST_F(CinemaEngine, TheScriptSteersTheSceneItHolds)
{
    GrLinkCinemaEngineScript();
    Load();
    const auto call = [&](const char* method, const std::vector<std::string>& arguments) {
        const auto [status, result] =
            RunMethod("GcCinemaEngine", method, CreateVariant<GcCinemaEngine>(mEngine), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method;
        return result;
    };
    const McOSIVariant idle = call("IsPlaying", {});
    EXPECT_EQ(idle.type, kOSIInteger);
    EXPECT_EQ(idle.AsInteger(), 0);
    call("SetNextArea", {PushInt(MrFourCC("are2"))});
    EXPECT_EQ(mEngine->mNextArea, McIdentifier(MrFourCC("are2")));
    call("StartAtTime", {PushFloat(1.5f)});
    EXPECT_EQ(mEngine->mStartTime, 1.5);
    call("StartAtFrame", {PushInt(30)});
    EXPECT_EQ(mEngine->mStartTime, 30.0 * double(0.033333335f)) << "frames of the single-precision thirtieth";

    mEngine->Play();
    EXPECT_EQ(call("IsPlaying", {}).AsInteger(), 1);
    EXPECT_EQ(call("Stop", {}).type, kOSINothing);
    EXPECT_FALSE(mEngine->IsPlaying());
    EXPECT_EQ(call("IsPlaying", {}).AsInteger(), 0);
    EXPECT_FALSE(UnderMainNode()) << "the stopped scene leaves the main group";
}

// The block of lines stands 100 scaled pixels above the foot, lines 20 apart, scaled with the
// width up to the shape of 16:9 and with the height beyond it; a subtitle stays on the screen.
TEST_F(CinemaEngine, TheSubtitleLinesStandAtTheFootOfTheScreenInsideIt)
{
    const struct {
        float width, height;
        float x, top, bottom, scale;
    } screens[] = {{640, 480, 320, 380, 440, 1.2f},
                   {1280, 960, 640, 760, 880, 2.4f},
                   {1920, 1080, 960, 780, 960, 3.6f},
                   {1280, 200, 640, 200 - 100 * 200 / 360.0f, 200 - 40 * 200 / 360.0f, 1.2f * 200 / 360}};
    for (const auto& screen : screens) {
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(screen.width, screen.height);
        Load();
        mEngine->Play();
        SetUpFrame();
        ASSERT_TRUE(mEngine->mTextLines[3]);
        for (int i : {0, 3}) {
            McTextObject& line = *mEngine->mTextLines[i];
            EXPECT_EQ(line.mX, screen.x) << screen.width << " by " << screen.height;
            EXPECT_FLOAT_EQ(line.mY, i == 0 ? screen.top : screen.bottom)
                << screen.width << " by " << screen.height;
            EXPECT_FLOAT_EQ(line.mXScale, screen.scale) << screen.width << " by " << screen.height;
            EXPECT_EQ(line.mYScale, line.mXScale);
            line.mString = "A GRUB WANDERS IN THE COURT.";
            const MtTextBox box = MrDrawnTextBox(line);
            EXPECT_TRUE(box.Inside(screen.width, screen.height))
                << "line " << i << " at " << box << " on " << screen.width << " by " << screen.height;
        }
        mEngine->Stop();
    }
}

// At every size the scene's view is the letterbox from the top left and the four subtitle lines,
// in a font as tall as the game's, stand under it and inside the picture: at 4:3 and taller the
// view is 9/16 of the width high, at 16:9 it had covered the whole picture.
TEST_F(CinemaEngine, TheSubtitlesStandUnderTheViewAtEverySize)
{
    const std::vector<MtUInt8> font = MrWriteTileFontArchive("QuarvineFont", MrPixelFont(2, 0xFFFFFFFFu));
    std::ofstream(mRoot / "Data/Art/Fonts/QuarvineFont.col", std::ios::binary)
        .write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    for (const MtLayoutSize& size : kLayoutSizes) {
        SCOPED_TRACE(testing::Message() << size);
        McScreenManager::sPrimaryScreen->mScreenData.mResolution = McPoint2d(size.mWidth, size.mHeight);
        Load();
        mEngine->Play();
        const McBoundingRect& view = GcGame::GetMainView()->mRect;
        EXPECT_EQ(view.mMin.mX, 0.0f);
        EXPECT_EQ(view.mMin.mY, 0.0f);
        EXPECT_EQ(view.mMax.mX, size.mWidth);
        EXPECT_EQ(view.mMax.mY, float(GrLetterboxHeight(size.mWidth, size.mHeight)));
        if (size.mWidth * 3.0f <= size.mHeight * 4.0f) {
            EXPECT_EQ(view.mMax.mY, float(MtLong(size.mWidth * 9.0f / 16.0f)));
        }
        SetUpFrame();
        for (int i = 0; i < GcCinemaText::kLines; ++i) {
            McTextObject& line = *mEngine->mTextLines[i];
            line.mString = "A GRUB WANDERS IN THE COURT.";
            const MtTextBox box = MrDrawnTextBox(line);
            EXPECT_TRUE(box.Inside(size.mWidth, size.mHeight)) << "line " << i << " at " << box;
            EXPECT_GE(box.mTop, view.mMax.mY)
                << "line " << i << " at " << box << " under a view " << view.mMax.mY << " high";
        }
        mEngine->Stop();
    }
}

// A scene with a talk of two frames with the creature that a script may begin while the scene
// plays, on a conversation engine of the test's own in place of the game's.
class CinemaEngineTalk : public CinemaEngine {
protected:
    CinemaEngineTalk()
    {
        Write("Data/conv_Char.slb",
              MrBuildConversationCharacterTable(
                  {{"fenu", "none", 1.5f, {1, 2, 3, 4}}, {"grub", "none", 1.0f, {5, 6, 7, 8}}}));
        McConvRow talk{kConvRight, 0, 0, 0, 0, {}};
        talk.mFrames.assign(2, {0, 0, kConvHead | kConvChar, 1, 0, ""});
        Write("Data/Conversations/lev1/are1_CONV.slb",
              MrBuildConversationTable({{"fenu", "grub", "grub", {talk}}}));
        mTalk = new GcConversationEngine;
        gConversationEngine = mTalk;
        mTalk->LoadConversation(_McBaseString("lev1"), _McBaseString("are1"));
    }
    void SceneThenTalk()
    {
        Load();
        mEngine->Play();
        SetUpFrame();
        Frame(0.5);
        mTalk->ForceConversation(kGrub);
    }
    ~CinemaEngineTalk() override
    {
        mTalk = nullptr;
        gConversationEngine = mGameTalk;
    }

    void Write(const char* name, const std::vector<MtUInt8>& bytes) const
    {
        std::filesystem::create_directories((mRoot / name).parent_path());
        std::ofstream(mRoot / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    void PlayToTheEnd()
    {
        for (int frame = 0; frame < 20 && mEngine->IsPlaying(); ++frame)
            Frame(0.5);
    }
    void Talk() { mTalk->ActionKeyPressed(nullptr); }
    float ViewHeight() const { return GcGame::GetMainView()->mRect.mMax.mY; }

    GcConversationEngine* const mGameTalk = gConversationEngine;
    McAutoRefPtr<GcConversationEngine> mTalk;
    const float mGameFieldOfView = mGcCamera->mFieldOfView;
    const float mLetterbox = float(GrLetterboxHeight(640.0f, 480.0f));
};

// The talk outlasts the scene: it keeps its letterbox and its camera once the scene ends, and at
// its own end gives back the whole view and the field of view of the game before the scene. The
// scene's end had given the whole view back under the talk's lines.
TEST_F(CinemaEngineTalk, ATalkBegunDuringTheSceneKeepsTheViewUntilItEnds)
{
    SceneThenTalk();
    ASSERT_TRUE(mTalk->mInConversation);
    PlayToTheEnd();
    ASSERT_FALSE(mEngine->IsPlaying());
    EXPECT_EQ(ViewHeight(), mLetterbox);
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kConversationMode);

    Talk();
    EXPECT_EQ(ViewHeight(), mLetterbox) << "the talk's second frame";
    Talk();
    ASSERT_FALSE(mTalk->mInConversation);
    EXPECT_EQ(ViewHeight(), 480.0f);
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_NEAR(mGcCamera->mFieldOfView, mGameFieldOfView, 1e-6f);
}

// The scene outlasts the talk: the talk's end leaves the scene its letterbox and gives the camera
// back to the scene's track; the scene's end gives the game back. The talk's end had given the
// whole view and the follow camera back under the scene's subtitles.
TEST_F(CinemaEngineTalk, TheSceneKeepsItsViewPastATalkThatEndsWithinIt)
{
    SceneThenTalk();
    ASSERT_TRUE(mTalk->mInConversation);
    Talk();
    Talk();
    ASSERT_FALSE(mTalk->mInConversation);
    ASSERT_TRUE(mEngine->IsPlaying());
    EXPECT_EQ(ViewHeight(), mLetterbox);
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kScriptMode);
    EXPECT_NEAR(mGcCamera->mFieldOfView, 30.0f * 0.017453292f, 1e-6f) << "the scene's";

    PlayToTheEnd();
    ASSERT_FALSE(mEngine->IsPlaying());
    EXPECT_EQ(ViewHeight(), 480.0f);
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_NEAR(mGcCamera->mFieldOfView, mGameFieldOfView, 1e-6f);
}

// Talks and scenes nested either way, each ending first or last, the scene ending by its time, by
// the script's stop, by the window's close or by the editor's stop while it is paused: whoever
// still runs has its own view back, and the last to end gives the game back its whole view, its
// own field of view and the follow camera. A scene that ended within a talk had handed the talk
// its own saved field of view, the talk's, and left the scene's camera under the talk's lines; a
// paused scene had not stopped.
TEST_F(CinemaEngineTalk, WhoeverRunsOnHasItsViewAndTheLastGivesTheGameBack)
{
    // The scene's field of view, 80 x 0.6 degrees, apart from the talk's 30.
    MtCinemaCamera camera = SceneCamera();
    camera.mViewAngle = 80.0f;
    mTables["_cam.slb"] = MrCinemaCameraImage(camera);
    enum MeEnd { kRunOut, kScriptStop, kWindowClose, kEditorStop };
    const char* const endNames[] = {"runs out", "the script's stop", "the window's close",
                                    "the editor's stop while paused"};
    // Steps: s a scene begins, t the talk begins, S the scene ends, T the talk ends. After each,
    // the view is the talk's (T), the scene's (S) or the game's (G).
    const struct {
        const char* what;
        const char* steps;
        const char* views;
    } orders[] = {
        {"a talk begun in a scene, the scene ending first", "stST", "STTG"},
        {"a talk begun in a scene, the talk ending first", "stTS", "STSG"},
        {"a scene begun in a talk, the scene ending first", "tsST", "TSTG"},
        {"a scene begun in a talk, the talk ending first", "tsTS", "TSSG"},
        {"two scenes one after the other in a talk", "tsSsST", "TSTSTG"},
        {"a second scene in a talk outlasting it", "tsSsTS", "TSTSSG"},
    };
    for (const auto& order : orders) {
        for (const MeEnd end : {kRunOut, kScriptStop, kWindowClose, kEditorStop}) {
            const std::string what = std::string(order.what) + ", the scene's end " + endNames[end];
            for (std::size_t i = 0; order.steps[i]; ++i) {
                const std::string step = what + ", step " + std::to_string(i + 1);
                mGcCamera->mProjectionDirty = false;
                switch (order.steps[i]) {
                case 's':
                    Load();
                    mEngine->Play();
                    SetUpFrame();
                    Frame(0.5);
                    break;
                case 't':
                    mTalk->ForceConversation(kGrub);
                    ASSERT_TRUE(mTalk->mInConversation) << step;
                    break;
                case 'S':
                    if (end == kRunOut) {
                        PlayToTheEnd();
                    } else if (end == kScriptStop) {
                        mEngine->Stop();
                    } else if (end == kWindowClose) {
                        GcCinemaEngine::StopEveryScene();
                    } else {
                        mEngine->Pause();
                        mEngine->Stop();
                    }
                    ASSERT_FALSE(UnderMainNode()) << step;
                    break;
                case 'T':
                    Talk();
                    Talk();
                    ASSERT_FALSE(mTalk->mInConversation) << step;
                    break;
                }
                const char view = order.views[i];
                const McBoundingRect& box = GcGame::GetMainView()->mRect;
                EXPECT_EQ(box.mMin.mX, 0.0f) << step;
                EXPECT_EQ(box.mMin.mY, 0.0f) << step;
                EXPECT_EQ(box.mMax.mX, 640.0f) << step;
                EXPECT_EQ(ViewHeight(), view == 'G' ? 480.0f : mLetterbox) << step;
                EXPECT_TRUE(mGcCamera->mProjectionDirty) << step << ": the new field of view";
                EXPECT_EQ(mGcCamera->GetCameraAIMode(), view == 'T'   ? GcZorvCamera::kConversationMode
                                                        : view == 'S' ? GcZorvCamera::kScriptMode
                                                                      : GcZorvCamera::kFollowMode)
                    << step;
                EXPECT_NEAR(mGcCamera->mFieldOfView,
                            view == 'T'   ? 30.0f * 0.017453292f
                            : view == 'S' ? 48.0f * 0.017453292f
                                          : mGameFieldOfView,
                            1e-6f)
                    << step;
            }
        }
    }
}

TEST_F(CinemaEngine, AScriptStopMidSceneGivesEverythingBackAndBlacksOutBeforeASwitch)
{
    mTables["_char.slb"] =
        MrCinemaCharacterImage({{kNewcomer.mIdentifier, MrFourCC("nokd"), MrFourCC("walk"), 0.0f, 0.0f, {}},
                                {kCont1.mIdentifier,
                                 MrFourCC("fenu"),
                                 MrFourCC("walk"),
                                 0.0f,
                                 0.0f,
                                 {{0.0f, {1, 2, 3}, {0, 0, 0}}, {1.0f, {10, 0, 4}, {0, 90, 0}}}},
                                {kGrub.mIdentifier, kGrub.mIdentifier, MrFourCC("walk"), 0.0f, 0.0f, {}}});
    const McAutoRefPtr<GcCharacter> hero = Character(kCont1, McPoint3d(5.0f, 5.0f, 5.0f));
    Load();
    gRInformInit = true;
    __MrDebugMessageRelease("A scene that makes a character");
    mEngine->Play();
    SetUpFrame();
    ASSERT_TRUE(GcModelDirector::Get(kNewcomer)) << "the scene makes the character the area lacks";
    EXPECT_EQ(LogLines("nokd: no move list for nokd"), 1) << "a kind without data is logged as it is made";
    Frame(0.02);
    Frame(0.5);
    mEngine->SetNextArea(MrFourCC("are2"));
    mEngine->Stop();
    EXPECT_FALSE(mEngine->IsPlaying());
    EXPECT_FALSE(UnderMainNode());
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_FALSE(GcModelDirector::Get(kNewcomer)) << "a made character goes with the scene";
    EXPECT_EQ(Place(mGrub->mMoveInterpreter->mPosition), Place({3.0f, 1.0f, 7.0f}));
    // The hero stands half a unit above its second key, turned as the key says, under the player.
    EXPECT_EQ(Place(hero->mMoveInterpreter->mPosition), Place({10.0f, 0.5f, 4.0f}));
    EXPECT_NEAR(hero->mMoveInterpreter->mEulerAngles.mY, 1.5707964f, 1e-5f);
    EXPECT_EQ(hero->GetInputState(), kNormalInput);
    ASSERT_TRUE(mEngine->mTransition) << "cut short before a switch, the screen stays black";
    const auto* black =
        dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(mEngine->mTransition->mRectangles[0]));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->mVertexColors[0], 0xFF000000u);
    EXPECT_NE(
        std::find_if(GcHudDirector::sMainHudNode->begin(), GcHudDirector::sMainHudNode->end(),
                     [&](McRenderNode* node) { return node->mID == mEngine->mTransition->mRectangles[0]; }),
        GcHudDirector::sMainHudNode->end())
        << "the black rectangle is shown";
    EXPECT_EQ(mEngine->mNextArea, kNoIdentifier);
    EXPECT_TRUE(GcSaver::FindCinema(MrFourCC("intr")));
    // A stop that finds nothing playing does nothing.
    mEngine->Stop();
    Frame(0.02);
    EXPECT_EQ(mEngine->GetElapsed(), 0.5);
}

TEST_F(CinemaEngine, TheSwitchIsAskedForJustBeforeTheEndAndAStopAfterTheFadeStillBlacksOut)
{
    GcCollisionPhysicsGroup::sNextArea = kNoIdentifier;
    Load();
    mEngine->SetNextArea(MrFourCC("are2"));
    mEngine->Play();
    SetUpFrame();
    for (const double dt : {0.5, 1.0, 1.0, 1.0, 0.3})
        Frame(dt);
    EXPECT_NEAR(mEngine->GetElapsed(), 3.3, 1e-9);
    EXPECT_EQ(GcCollisionPhysicsGroup::sNextArea, kNoIdentifier) << "not yet 0.6 s before the end";
    Frame(0.2);
    EXPECT_EQ(GcCollisionPhysicsGroup::sNextArea, McIdentifier(MrFourCC("are2")));
    EXPECT_EQ(mEngine->mNextArea, kNoIdentifier) << "asked for once";
    mEngine->Stop();
    GcCollisionPhysicsGroup::sNextArea = kNoIdentifier;

    // Cut short once the opening fade has gone: a new black rectangle covers the switch.
    Load();
    mEngine->Play();
    SetUpFrame();
    for (const double dt : {0.5, 0.6, 0.6})
        Frame(dt);
    ASSERT_FALSE(mEngine->mTransition) << "the opening fade is over";
    mEngine->SetNextArea(MrFourCC("are2"));
    mEngine->Stop();
    ASSERT_TRUE(mEngine->mTransition);
    const auto* black =
        dynamic_cast<GcFilledRectangle*>(GcHudDirector::GetElement(mEngine->mTransition->mRectangles[0]));
    ASSERT_TRUE(black);
    EXPECT_EQ(black->mVertexColors[0], 0xFF000000u);
    EXPECT_EQ(GcCollisionPhysicsGroup::sNextArea, McIdentifier(MrFourCC("are2")));
    // The whole screen again, from its top left.
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMin.mX, 0.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMin.mY, 0.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mX, 640.0f);
    EXPECT_EQ(GcGame::GetMainView()->mRect.mMax.mY, 480.0f);
    GcCollisionPhysicsGroup::sNextArea = kNoIdentifier;
}

TEST_F(CinemaEngine, EveryScenePlayingStopsBeforeItsSetUpLeavingItsCharactersAlone)
{
    Load();
    mEngine->Play();
    GcCinemaEngine::StopEveryScene();
    EXPECT_FALSE(mEngine->IsPlaying());
    EXPECT_FALSE(UnderMainNode());
    EXPECT_EQ(mGrub->GetInputState(), kInputToScript) << "never taken over, so not given back";
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    Frame(0.02);
    EXPECT_FALSE(mEngine->mSetUp) << "no set-up frame comes after the stop";

    // Another scene stopped before its set-up leaves a scene already under way to run on.
    Load();
    mEngine->Play();
    ASSERT_TRUE(mEngine->IsPlaying());
    SetUpFrame();
    const McAutoRefPtr<GcCinemaEngine> first = mEngine;
    Frame(0.5);
    Load("scnb");
    mEngine->Play();
    mEngine->Stop();
    Frame(0.5);
    EXPECT_NEAR(first->GetElapsed(), 0.5, 1e-9) << "the first scene was not set up again";
    first->Stop();
}

TEST_F(CinemaEngine, AnEngineDroppedWhilePlayingRunsToItsEnd)
{
    Load();
    mEngine->Play();
    GcCinemaEngine* engine = mEngine;
    mEngine = nullptr;
    for (int frame = 0; frame < 14; ++frame)
        Frame(0.5);
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
    EXPECT_EQ(
        std::find(GcGame::sMainNode->begin(), GcGame::sMainNode->end(), static_cast<McRenderNode*>(engine)),
        GcGame::sMainNode->end());
    EXPECT_EQ(mGrub->GetInputState(), kAIInput);
}

TEST_F(CinemaEngine, ASceneWithoutItsCameraOrCharacterTrackDoesNotStart)
{
    gRInformInit = true;
    __MrDebugMessageRelease("Scenes that do not start");
    const struct {
        const char* what;
        const char* table;
        std::vector<MtUInt8> bytes;
        const char* logged;
    } cases[] = {
        {"no camera table", "_cam.slb", {}, "intr_cam.slb cannot be loaded"},
        {"camera table cut short", "_cam.slb", std::vector<MtUInt8>(10), "intr_cam.slb cannot be loaded"},
        {"no character table", "_char.slb", {}, "intr_char.slb cannot be loaded"},
    };
    for (const auto& c : cases) {
        const auto kept = mTables;
        if (c.bytes.empty())
            mTables.erase(c.table);
        else
            mTables[c.table] = c.bytes;
        const int before = LogLines(c.logged);
        const int refusals = LogLines("cannot play");
        Load();
        mEngine->Play();
        EXPECT_FALSE(mEngine->IsPlaying()) << c.what;
        EXPECT_FALSE(UnderMainNode()) << c.what;
        EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode) << c.what;
        EXPECT_EQ(LogLines(c.logged), before + 1) << c.what;
        EXPECT_EQ(LogLines("cannot play"), refusals + 1) << c.what;
        mTables = kept;
    }
}

TEST_F(CinemaEngine, ADamagedOptionalTrackIsLeftOutAndTheScenePlays)
{
    mTables["_obj.slb"] = std::vector<MtUInt8>(6);
    mTables["_text.slb"] = std::vector<MtUInt8>(12);
    Load();
    EXPECT_FALSE(mEngine->mObjectTrack);
    EXPECT_FALSE(mEngine->mTextTrack);
    EXPECT_EQ(LogLines("intr_obj.slb cannot be loaded"), 1);
    mEngine->Play();
    for (int frame = 0; frame < 12 && mEngine->IsPlaying(); ++frame)
        Frame(0.5);
    EXPECT_FALSE(mEngine->IsPlaying());
    EXPECT_EQ(mGcCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode);
}

TEST_F(CinemaEngine, AnAbsentOptionalTrackIsNotLogged)
{
    gRInformInit = true;
    __MrDebugMessageRelease("Scenes without optional tracks");
    const int before = LogLines("cannot be loaded");
    mTables.erase("_text.slb");
    Load();
    EXPECT_FALSE(mEngine->mObjectTrack);
    EXPECT_FALSE(mEngine->mSoundTrack);
    EXPECT_FALSE(mEngine->mTextTrack);
    EXPECT_EQ(LogLines("cannot be loaded"), before);
    mEngine->Play();
    EXPECT_TRUE(mEngine->IsPlaying());
}

// The masks a character wears, first and second, "-" for none.
std::string Worn(const GcCharacter& character)
{
    const auto name = [](const McAutoRefPtr<GcMask>& mask) {
        return mask ? std::string(MrAsString(mask->name).c_str()) : std::string("-");
    };
    return name(character.mCurMask) + " " + name(character.mSecondMask);
}

// Set-up dresses each row's character by its mask times, level and area, and each frame switches
// its masks by the phase the cut-scene time is in. Every character starts with the masks the
// rules name already added, wearing 'mkab' and, second, 'surf'.
TEST_F(CinemaEngine, TheCharactersMasksAreDressedAndSwitchedByTheirPhases)
{
    const MtULong hero = kCont1.mIdentifier, other = kGrub.mIdentifier;
    const struct {
        const char* name;
        MtULong level, area, controller, kind;
        float off, on;
        const char* added; // by set-up
        const char* setUp;
        std::vector<std::pair<double, const char*>> phases;
    } cases[] = {
        {"the hero: the level mask, none from off, the level mask from on",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         hero,
         MrFourCC("fenu"),
         1,
         3,
         "",
         "mk4a surf",
         {{0.5, "mk4a surf"}, {1.0, "- surf"}, {2.9, "- surf"}, {3.0, "mk4a surf"}}},
        {"a hero kind: both masks added, its own from off",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         other,
         MrFourCC("vask"),
         1,
         3,
         "mk4a mask",
         "mk4a surf",
         {{1.0, "mask surf"}, {3.0, "mk4a surf"}}},
        {"'fenu' as another character: its own mask is 'mk4b'",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         other,
         MrFourCC("fenu"),
         1,
         3,
         "mk4a mk4b",
         "mk4a surf",
         {{1.0, "mk4b surf"}}},
        {"off after on: the mask it wore, the level mask from on, none from off",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         hero,
         MrFourCC("fenu"),
         3,
         1,
         "",
         "mkab surf",
         {{0.5, "mkab surf"}, {1.0, "mk4a surf"}, {3.0, "- surf"}}},
        {"off at 0: none from the start",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         hero,
         MrFourCC("fenu"),
         0,
         2,
         "",
         "- surf",
         {{0.0, "- surf"}, {2.0, "mk4a surf"}}},
        {"on at 0: the level mask from the start",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         hero,
         MrFourCC("fenu"),
         2,
         0,
         "",
         "mk4a surf",
         {{0.0, "mk4a surf"}, {2.0, "- surf"}}},
        {"equal times: nothing changes",
         MrFourCC("lev6"),
         MrFourCC("are1"),
         other,
         MrFourCC("vask"),
         2,
         2,
         "",
         "mkab surf",
         {{0.0, "mkab surf"}, {2.0, "mkab surf"}}},
        {"the hero in the hive",
         MrFourCC("lev5"),
         MrFourCC("hive"),
         hero,
         MrFourCC("fenu"),
         1,
         3,
         "mk4b mkab",
         "mk4b surf",
         {{1.0, "mkab surf"}, {3.0, "mkaa surf"}}},
        {"another level's mask outside the hive",
         MrFourCC("lev5"),
         MrFourCC("are1"),
         hero,
         MrFourCC("fenu"),
         1,
         3,
         "",
         "mk3a surf",
         {{3.0, "mk3a surf"}}},
        {"'blcv': the second mask comes off, then the first",
         MrFourCC("lev6"),
         MrFourCC("blcv"),
         other,
         MrFourCC("vask"),
         1,
         3,
         "mk4a mask",
         "mkab surf",
         {{1.0, "mkab -"}, {3.0, "- -"}}},
        {"'vk05': off changes nothing",
         MrFourCC("lev6"),
         MrFourCC("vk05"),
         hero,
         MrFourCC("fenu"),
         1,
         3,
         "",
         "mkab surf",
         {{1.0, "mkab surf"}}},
        {"'shrn': the hero's second mask comes off",
         MrFourCC("lev6"),
         MrFourCC("shrn"),
         hero,
         MrFourCC("fenu"),
         3,
         1,
         "",
         "mkab surf",
         {{1.0, "mk4a surf"}, {3.0, "mk4a -"}}},
    };
    const std::vector<MtCinemaKey> keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {9.0f, {0, 0, 0}, {0, 0, 0}}};
    std::filesystem::create_directories(mRoot / "Data");
    for (const auto& c : cases) {
        GcAreaDirector::sLevelID = McIdentifier(c.level);
        GcAreaDirector::sCurAreaID = McIdentifier(c.area);
        McAutoRefPtr<GcCharacter> actor = c.controller == hero ? Character(kCont1, McPoint3d()) : mGrub;
        // The hero's kind has the test's character archive.
        actor->mCharacterID = kGrub;
        actor->mMasks.clear();
        for (const MtULong mask : {MrFourCC("mk4a"), MrFourCC("mk3a"), MrFourCC("mkaa"), MrFourCC("mk4b"),
                                   MrFourCC("mkab"), MrFourCC("mask"), MrFourCC("surf")})
            actor->AddMask(McIdentifier(mask), "mask");
        const std::size_t before = actor->mMasks.size();
        actor->SwitchMask(McIdentifier(MrFourCC("mkab")));
        actor->SwitchSecondMask(McIdentifier(MrFourCC("surf")));
        const std::vector<MtUInt8> table =
            MrCinemaCharacterImage({{c.controller, c.kind, MrFourCC("walk"), c.off, c.on, keys}});
        std::ofstream(mRoot / "Data/chars.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
        const McAutoRefPtr<GcCinemaCharacter> track = GcCinemaCharacter::GetSLKFile("Root/Data/chars.slb");
        track->InitCharacters();
        std::string added;
        for (std::size_t m = before; m < actor->mMasks.size(); ++m)
            added += (added.empty() ? "" : " ") + std::string(MrAsString(actor->mMasks[m]->name).c_str());
        EXPECT_EQ(added, c.added) << c.name;
        EXPECT_EQ(Worn(*actor), c.setUp) << c.name;
        for (const auto& [t, worn] : c.phases) {
            track->PositionCharacters(t, 0.0, 0.01);
            EXPECT_EQ(Worn(*actor), worn) << c.name << " at " << t;
        }
        track->FinishCharacters();
        if (c.controller == hero) {
            GcModelDirector::Remove(kCont1);
            McContextManager::RemoveContextProvider(kCont1);
        }
    }
    GcAreaDirector::sLevelID = McIdentifier(MrFourCC("lev1"));
    GcAreaDirector::sCurAreaID = McIdentifier(MrFourCC("are1"));
}

TEST_F(CinemaEngine, AMoveableObjectIsPlacedWithOrWithoutItsMotionSystem)
{
    const McIdentifier id{MrFourCC("obj1")};
    const std::vector<MtCinemaKey> keys = {{0.0f, {0, 0, 0}, {0, 0, 0}}, {2.0f, {2, 1, 3}, {0, 90, 0}}};
    const std::vector<MtUInt8> table = MrCinemaObjectImage({{id.mIdentifier, MrFourCC("mdl1"), keys}});
    std::filesystem::create_directories(mRoot / "Data");
    std::ofstream(mRoot / "Data/obj.slb", std::ios::binary)
        .write(reinterpret_cast<const char*>(table.data()), std::streamsize(table.size()));
    for (const bool motionSystem : {true, false}) {
        const McAutoRefPtr<GcMoveableObj> crate = new GcMoveableObj("crat", id);
        ASSERT_TRUE(crate->mMoveInterpreter && crate->mMotionSystem);
        if (!motionSystem)
            crate->mMotionSystem = nullptr;
        ASSERT_TRUE(GcAreaDirector::Add(crate, id));
        GcCinemaObject::GetSLKFile("Root/Data/obj.slb")->PositionObjects(2.0, 0.0, 0.01);
        EXPECT_EQ(Place(crate->mMoveInterpreter->mPosition), Place({2, 1, 3})) << motionSystem;
        GcAreaDirector::Remove(id);
    }
}

TEST_F(CinemaEngine, TheNextScenesSoundtrackReplacesTheLastOnesWhateverItsNames)
{
    std::vector<MtUInt8> leadingNul = MrCinemaSoundImage({"Root/Data/Music/Two"});
    leadingNul[MrLoadLE32(&leadingNul[8])] = 0;
    const struct {
        const char* what;
        std::vector<MtUInt8> table;
        const char* music;
    } cases[] = {
        {"no names: no music", MrCinemaSoundImage({}), nullptr},
        {"a NUL leading character", leadingNul, "Root/Data/Music/Two"},
    };
    for (const auto& c : cases) {
        mTables["_snd.slb"] = MrCinemaSoundImage({"Root/Data/Music/One"});
        Load("intr");
        mTables["_snd.slb"] = c.table;
        Load("outr", true);
        ASSERT_TRUE(mEngine->mSoundTrack) << c.what;
        if (c.music)
            EXPECT_STREQ(mEngine->mSoundTrack->GetSound(), c.music) << c.what;
        else
            EXPECT_EQ(mEngine->mSoundTrack->GetSound(), nullptr) << c.what;
        mEngine->Play();
        for (int frame = 0; frame < 12 && mEngine->IsPlaying(); ++frame)
            Frame(0.5);
        EXPECT_FALSE(mEngine->IsPlaying()) << c.what;
    }
}

TEST_F(CinemaEngine, TheEditorControlsStepAndToggle)
{
    Load();
    mEngine->StartAtFrame(90);
    EXPECT_EQ(mEngine->mStartTime, 3.0000001564621925);
    mEngine->FastForward();
    EXPECT_EQ(mEngine->mSpeed, 6.0f);
    mEngine->Rewind();
    EXPECT_EQ(mEngine->mSpeed, 1.0f);
    mEngine->Rewind();
    mEngine->FastForward();
    EXPECT_EQ(mEngine->mSpeed, 1.0f);
    EXPECT_EQ(mEngine->GetCurrentText(), nullptr) << "not in editor mode";
    const McAutoRefPtr<GcCinemaEngine> bare = new GcCinemaEngine;
    EXPECT_EQ(bare->GetLabel(), 0u);
    bare->SetLabel(4);
    bare->SetEditorActive(false);
    ASSERT_TRUE(bare->mTextTrack);
    bare->SetLabel(4);
    EXPECT_EQ(bare->GetLabel(), 4u);
}

} // namespace
