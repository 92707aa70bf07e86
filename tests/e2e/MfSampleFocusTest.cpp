// The window's focus goes to another window and comes back, through the window system's own
// queue, while the sample plays in its window inside the test (in a child process of its own, on
// the fixed time step): the game's clock, its music, its sounds and its flip-books (the pickups,
// the status screen's icons) stand while the focus is away, and its return gives back what stood,
// a pause the player or a script chose kept with what it shows.
#include "Area/Controls/GfMouseDriver.h"
#include "Area/GfGame.h"
#include "Area/GfStatusScreen.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfMP3Player.h"
#include "Character/GfCharacter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Fonts/MfTextObject.h"
#include "overlay/Hud/GfAnimSprite.h"
#include "platform/input/MfInputEvents.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"
#include "tests/e2e/editor/MfCinemaEditorButtons.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Group = GcCollisionPhysicsGroup;
constexpr int kEscape = 41, kTab = 43, kBackslash = 49; // SDL's scancodes
// The hero has landed and the follow camera has settled by then.
constexpr unsigned long kSettled = 300;
// Frames a step may wait for the state it waits for, and the frames the clock is watched.
constexpr unsigned long kPatience = 900, kWatched = 60;

// One step of a row: called each frame from the step's first on, with the frames since then,
// until it answers true.
struct MtStep {
    std::string what;
    std::function<bool(unsigned long)> frame;
};

double GameClock()
{
    return gProcessManager->mTime;
}

void QueueFocus(bool gained)
{
    EXPECT_TRUE(MrQueueWindowChange(GcMouseDriver::GetWnd(),
                                    gained ? MeWindowChange::kFocusGained : MeWindowChange::kFocusLost));
}

MtStep Do(std::string what, std::function<void()> act)
{
    return {std::move(what), [act](unsigned long) {
                act();
                return true;
            }};
}

MtStep WaitFor(std::string what, std::function<bool()> state)
{
    return {std::move(what), [state](unsigned long) { return state(); }};
}

MtStep Expect(std::string what, std::function<bool()> state)
{
    return {what, [what, state](unsigned long) {
                EXPECT_TRUE(state()) << what;
                return true;
            }};
}

MtStep Settle()
{
    return WaitFor("the hero has landed", [] { return gProcessManager->mFrameCount >= kSettled; });
}

// A press as a player gives it, through the window system's queue.
MtStep Press(int scancode)
{
    return {"a key pressed", [scancode](unsigned long frames) {
                if (frames == 0) {
                    EXPECT_TRUE(MrQueueKey(scancode, true));
                }
                if (frames < 3)
                    return false;
                EXPECT_TRUE(MrQueueKey(scancode, false));
                return true;
            }};
}

// A click of a button of the cut-scene editor, as the editor's own test gives it.
MtStep Click(MtUInt8 button)
{
    return {"a button clicked", [button](unsigned long frames) {
                const MtPlace at = MrCinemaEditorButtonMiddle(button);
                if (frames == 0)
                    GcMouseDriver::SetCursorPosition(at.x, at.y);
                if (frames == 2 || frames == 8)
                    MrFeedMouseButton(1, frames == 2);
                return frames >= 12;
            }};
}

bool PausedShown()
{
    for (McRenderNode* node : *GcHudDirector::sMainHudNode)
        if (auto* text = dynamic_cast<McTextObject*>(static_cast<McRenderObject*>(node->mRenderObject));
            text && std::string(text->mString.c_str()) == "PAUSED")
            return true;
    return false;
}

// Whether the pause's word was shown as the focus went, and the clock's step then.
bool sShownAtTheLoss = false;
double sStepAtTheLoss = 0.0;

// The focus goes (queued here unless the row queued it already) and the game hears it.
MtStep Lose(bool queued = false)
{
    return {"the focus goes", [queued](unsigned long frames) {
                if (frames == 0) {
                    sShownAtTheLoss = PausedShown();
                    sStepAtTheLoss = McProcessManager::sFakeDeltaTime;
                    if (!queued)
                        QueueFocus(false);
                }
                return !GcGame::sWindowHasFocus;
            }};
}

MtStep Gain()
{
    return {"the focus comes back", [](unsigned long frames) {
                if (frames == 0)
                    QueueFocus(true);
                return GcGame::sWindowHasFocus;
            }};
}

// The frame each flip-book shows, the world's (the pickups) and the HUD's (the status screen's
// icons); those that ignore the pause only where asked.
using MtShownFrames = std::map<const GcAnimSprite*, MtInt16>;
MtShownFrames ShownFrames(bool ignoringThePause)
{
    MtShownFrames shown;
    const McRenderNodeGroup* const groups[] = {GcNoLightDirector::sNoLightNode, GcHudDirector::sMainHudNode};
    for (const McRenderNodeGroup* group : groups)
        if (group)
            for (McRenderNode* node : *group)
                if (auto* sprite =
                        dynamic_cast<const GcAnimSprite*>(static_cast<McRenderObject*>(node->mRenderObject));
                    sprite && sprite->mPlaying && (ignoringThePause || !sprite->mIgnorePause))
                    shown[sprite] = sprite->mCurFrame;
    return shown;
}

// The game's sounds that the device plays now.
int SoundsHeard()
{
    McSoundBackend* device = Gc3DSound::GetDirectSoundInterface();
    int heard = 0;
    for (const Gc3DSound* sound : Gc3DSound::WithBuffers()) {
        heard += (device->GetStatus(sound->GetBuffer()) & DSBSTATUS_PLAYING) != 0;
        for (const _GtOverlapBuffers& overlap : sound->GetOverlapBuffers())
            heard += (device->GetStatus(overlap.Buffer2D) & DSBSTATUS_PLAYING) != 0;
    }
    return heard;
}

// Over the frames watched the flip-books stand, those that ignore the pause too while the focus
// is away.
MtStep FlipBooksStand()
{
    auto first = std::make_shared<MtShownFrames>();
    return {"the flip-books stand", [first](unsigned long frames) {
                const MtShownFrames now = ShownFrames(!GcGame::sWindowHasFocus);
                if (frames == 0)
                    *first = now;
                EXPECT_EQ(now, *first) << "a frame stepped at frame " << frames << " of the watch";
                return frames >= kWatched;
            }};
}

// Over the frames watched the clock moves, or stands every frame; the music and the sounds are
// held while away, and the flip-books stand.
MtStep Clock(bool runs)
{
    auto from = std::make_shared<double>();
    auto shown = std::make_shared<MtShownFrames>();
    return {runs ? "the clock runs" : "the clock stands", [runs, from, shown](unsigned long frames) {
                if (frames == 0) {
                    *from = GameClock();
                    *shown = ShownFrames(true);
                }
                if (!GcGame::sWindowHasFocus) {
                    if (GcGame::sMP3Player) {
                        EXPECT_TRUE(GcGame::sMP3Player->mWindowPaused)
                            << "the music plays while the focus is away";
                    }
                    EXPECT_EQ(SoundsHeard(), 0) << "a sound is heard while the focus is away";
                    EXPECT_EQ(ShownFrames(true), *shown) << "a flip-book stepped while the focus is away";
                }
                if (!runs) {
                    EXPECT_EQ(GameClock(), *from) << "the clock moved at frame " << frames << " of the watch";
                }
                if (frames < kWatched)
                    return false;
                if (runs) {
                    EXPECT_GT(GameClock(), *from) << "the clock stood";
                }
                return true;
            }};
}

bool MusicPlays()
{
    return GcGame::sMP3Player && GcGame::sMP3Player->IsPlaying() && !GcGame::sMP3Player->mWindowPaused;
}

bool ScenePlaying()
{
    if (GcGame::sMainNode)
        for (McRenderNode* node : *GcGame::sMainNode)
            if (auto* engine = dynamic_cast<GcCinemaEngine*>(node); engine && engine->IsPlaying())
                return true;
    return false;
}

// The creature the hero talks to.
McIdentifier Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)) && id != kCont1)
            return id;
    return kNoIdentifier;
}

// The state after the focus's return: paused or not, with the pause's word shown or not.
std::vector<MtStep> ComesBack(bool paused)
{
    return {Gain(), Clock(!paused),
            Expect("the pause is as it was", [paused] { return GcGame::sPauseGame == paused; }),
            Expect("the pause shows as it did", [] { return PausedShown() == sShownAtTheLoss; }),
            Expect("the clock steps as it did",
                   [] { return McProcessManager::sFakeDeltaTime == sStepAtTheLoss; })};
}

std::vector<MtStep> operator+(std::vector<MtStep> a, const std::vector<MtStep>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Where a row's run starts: in play, in the opening cut-scene, on a 640 by 480 picture (the
// cut-scene editor's buttons are laid out for it), or with the focus gone before the set-up.
enum class MeStart { kInPlay, kInTheCutScene, kAt640By480, kFocusGoneBeforeTheSetUp };

struct MtFocusRow {
    const char* name;
    std::function<std::vector<MtStep>()> steps;
    MeStart start = MeStart::kInPlay;
};

std::ostream& operator<<(std::ostream& out, const MtFocusRow& row)
{
    return out << row.name;
}

std::vector<MtStep> Away()
{
    return {Lose(), Clock(false)};
}

const MtFocusRow kRows[] = {
    {"Running",
     [] {
         return std::vector<MtStep>{Settle(),
                                    Expect("the area's loop sounds and its pickups pulse",
                                           [] { return SoundsHeard() > 0 && !ShownFrames(false).empty(); })} +
                Away() + ComesBack(false) +
                std::vector<MtStep>{Expect("the music plays again", MusicPlays),
                                    Expect("the area's loop sounds again", [] { return SoundsHeard() > 0; })};
     }},
    {"PausedByEscape",
     [] {
         return std::vector<MtStep>{
                    Settle(), Press(kEscape),
                    WaitFor("the game is paused", [] { return GcGame::sPauseGame && PausedShown(); }),
                    FlipBooksStand()} +
                Away() + ComesBack(true);
     }},
    {"PausedByAScript",
     [] {
         return std::vector<MtStep>{Settle(), Do("the script pauses",
                                                 [] {
                                                     const auto [status, paused] = RunScriptCall(
                                                         "GcGame", "PauseGame", {}, {"PushConstanti32 0"});
                                                     EXPECT_EQ(status.mError, _kNoException);
                                                     EXPECT_EQ(paused.AsInteger(), 1);
                                                     EXPECT_FALSE(PausedShown())
                                                         << "only Escape's pause shows it";
                                                 })} +
                Away() + ComesBack(true);
     }},
    {"ACutScenePlaying",
     [] {
         return std::vector<MtStep>{
                    WaitFor("the scene plays",
                            [] { return GcGame::InCutScene() && gProcessManager->mFrameCount > 60; })} +
                Away() + ComesBack(false) +
                std::vector<MtStep>{Expect("the scene plays on", [] { return GcGame::InCutScene(); })};
     },
     MeStart::kInTheCutScene},
    {"ATalkPlaying",
     [] {
         return std::vector<MtStep>{
                    Settle(), Do("a talk begins", [] { gConversationEngine->ForceConversation(Creature()); }),
                    WaitFor("the talk plays", [] { return gConversationEngine->mInConversation; })} +
                Away() + ComesBack(false) + std::vector<MtStep>{Expect("the talk goes on", [] {
                    return gConversationEngine->mInConversation;
                })};
     }},
    {"TheStatusScreenUp",
     [] {
         return std::vector<MtStep>{
                    Settle(), Press(kTab),
                    WaitFor("the status screen is up", [] { return GcStatusScreen::mInventoryShown; })} +
                Away() + ComesBack(false) + std::vector<MtStep>{Expect("the status screen stays", [] {
                    return GcStatusScreen::mInventoryShown;
                })};
     }},
    {"TheCinemaEditorsScenePlaying",
     [] {
         return std::vector<MtStep>{Settle(), Press(kBackslash), Click(0),
                                    WaitFor("the editor's scene plays", ScenePlaying)} +
                Away() + ComesBack(false) + std::vector<MtStep>{Expect("the scene plays on", ScenePlaying)};
     },
     MeStart::kAt640By480},
    {"TheCinemaEditorsScenePaused",
     [] {
         return std::vector<MtStep>{
                    Settle(), Press(kBackslash),
                    Click(0), WaitFor("the editor's scene plays", ScenePlaying),
                    Click(1), WaitFor("the editor's scene is paused", [] { return !ScenePlaying(); })} +
                Away() + ComesBack(false) +
                std::vector<MtStep>{Expect("the scene stays paused", [] { return !ScenePlaying(); })};
     },
     MeStart::kAt640By480},
    {"AMovieAScriptPlays",
     [] {
         return std::vector<MtStep>{Settle(),
                                    Do("the focus goes during a movie",
                                       [] {
                                           QueueFocus(false);
                                           GcHudDirector::sCanPlayCinematic = true;
                                           MrRealClockWhile([] {
                                               GcHudDirector::PlayCinematic(
                                                   McFixedStringTemplate<255>("Root/Data/Movies/Intro.mkv"),
                                                   false);
                                           });
                                       }),
                                    Lose(true), Clock(false)} +
                ComesBack(false);
     }},
    {"TheLoadingBarBetweenAreas",
     [] {
         return std::vector<MtStep>{Settle(),
                                    Do("the hero goes through the gate",
                                       [] {
                                           // The focus goes while the bar stands.
                                           MrWatchTheClock([] {
                                               if (Group::sFadeState == Group::kFadedOut &&
                                                   GcGame::sWindowHasFocus) {
                                                   QueueFocus(false);
                                                   MrWatchTheClock({});
                                               }
                                           });
                                           McGateRound(0).Switch(0);
                                       }),
                                    Lose(true), Clock(false)} +
                ComesBack(false) + std::vector<MtStep>{Expect("the next area is there", [] {
                    return GcAreaDirector::sCurAreaID == McIdentifier(MrFourCC("are2"));
                })};
     }},
    {"LostBeforeTheSetUpAndGivenBackAfterIt",
     [] {
         return std::vector<MtStep>{Lose(true), Clock(false)} + ComesBack(false);
     },
     MeStart::kFocusGoneBeforeTheSetUp},
    {"LostAndGivenBackTwice",
     [] { return std::vector<MtStep>{Settle()} + Away() + ComesBack(false) + Away() + ComesBack(false); }},
    {"PausedLostAndGivenBackTwice",
     [] {
         return std::vector<MtStep>{Settle(), Press(kEscape),
                                    WaitFor("the game is paused", [] { return GcGame::sPauseGame; })} +
                Away() + ComesBack(true) + Away() + ComesBack(true);
     }},
    {"ThePauseLiftedAfterTheReturn",
     [] {
         return std::vector<MtStep>{Settle(), Press(kEscape),
                                    WaitFor("the game is paused", [] { return GcGame::sPauseGame; })} +
                Away() + ComesBack(true) +
                std::vector<MtStep>{Press(kEscape),
                                    WaitFor("the game goes on", [] { return !GcGame::sPauseGame; }),
                                    Clock(true)} +
                Away() + ComesBack(false);
     }},
};

class SampleFocus : public ::testing::TestWithParam<MtFocusRow> {};

} // namespace

TEST_P(SampleFocus, TheGameStandsWhileTheFocusIsAwayAndItsReturnGivesBackWhatStood)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no display";
    const MtFocusRow& row = GetParam();
    MrRunInChild([&] {
        std::vector<MtStep> steps = row.steps();
        std::size_t next = 0;
        unsigned long begun = 0;
        const bool goneBefore = row.start == MeStart::kFocusGoneBeforeTheSetUp;
        if (goneBefore)
            MrWatchTheClock([] {
                // Once the window is there, and before the set-up, as it is shown and left.
                if (GcMouseDriver::GetWnd()) {
                    QueueFocus(true);
                    QueueFocus(false);
                    MrWatchTheClock({});
                }
            });
        const bool large = row.start == MeStart::kAt640By480;
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                // The window system tells the window it has the focus as it is shown.
                if (frames == 1 && !goneBefore)
                    QueueFocus(true);
                if (frames < 2)
                    return;
                if (next == steps.size()) {
                    GcGame::QuitGame();
                    return;
                }
                if (begun == 0)
                    begun = frames;
                SCOPED_TRACE(steps[next].what);
                if (steps[next].frame(frames - begun)) {
                    ++next;
                    begun = 0;
                } else if (frames - begun > kPatience) {
                    ADD_FAILURE() << "waited in vain: " << steps[next].what;
                    next = steps.size();
                }
            },
            row.start == MeStart::kInTheCutScene, large ? 640 : 320, large ? 480 : 240);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(next, steps.size()) << "the run ended at: " << steps[std::min(next, steps.size() - 1)].what;
    });
}

INSTANTIATE_TEST_SUITE_P(Focus, SampleFocus, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<MtFocusRow>& info) {
                             return std::string(info.param.name);
                         });
