// The sample level played from recorded keys: the program runs inside the test (in a child
// process of its own) on the fixed time step, with a wall clock that steps with the frames, and
// the keys of tests/fixtures/e2e/replay-keys.txt reach it through the input stand-in. The hero's
// moves, positions, areas and the vine it hangs on, where its forearm is, the target its
// targeteer chooses, the creature its reticle is on, its ammunition and life, the crate's
// positions, the camera's modes (and when an obstacle draws the follow eye in), the creatures' AI
// states (with the phase of a close attack) and places, the reward pickups thrown out, the boss's
// state and the lights of its meter, the mud balls that strike the hero, the pause, the
// cut-scenes seen (the opening one, skipped with Escape) and the script's events must match the
// recorded trace; the boss must be beaten and a mud ball must strike the hero; the follow eye must
// stay out of the walls and off the hero in every frame, the hero's body must stay in the collision
// registry in every frame from its first showing, through every area, and under an X server the frames of
// kPictureFrames must match their reference pictures. The frames on which a footstep of the
// hero's block of the sound table starts are traced too, on the silent sound backend, whose sounds
// last by the test's clock. QUARVINE_UPDATE_REFERENCES=1 rewrites the trace and the pictures.
#include "Area/GfGame.h"
#include "Area/Save/GfSaver.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfMudBoss.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "ProjectilesAndTools/Targeting/GfTargetingReticle.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/Fonts/MfTextObject.h"
#include "tests/e2e/MfFollowEyeCheck.h"
#include "tests/e2e/MfReplayKeys.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace {

const std::string kFixtures = std::string(QUARVINE_FIXTURES) + "/e2e/";
// After these frames: on the ledge looking down the court to the gate, the shot on its way toward
// the reticle, landed below the ledge beside the crate, hanging on the vine (the life bar short of
// the spit and the creature's blow), talking with the creature (its second line), arrived in are2,
// firing at the hive's creature with the reticle on it, still firing at it as it keeps its distance
// and spits, before the risen boss with its meter in are3, the boss wounded by the hero's shot at
// its heart (a light out), the beaten boss melting away with its meter out, paused after it, and
// back at the arena's near wall with the camera drawn in before it.
constexpr unsigned long kPictureFrames[] = {60,   196,  700,  1950,  2824,  3338, 3900,
                                            4800, 7656, 8510, 11824, 11993, 12923};

std::string Text(McIdentifier id)
{
    char text[5];
    id.GetText(text);
    return text;
}

// The vine the hero hangs on, if any: " on vine".
std::string HeroVine(const GcRuk& hero)
{
    return hero.mVineHolderMatrix ? " on " + Text(hero.mVineID) : "";
}

// The hero's move, area and vine after a frame, and its position to the hundredth.
std::string HeroMove()
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return "no hero";
    return Text(hero->mMoveInterpreter->mCurrentEntry.AnimID()) + " " + Text(GcAreaDirector::sCurAreaID) +
           HeroVine(*hero);
}
std::string HeroState()
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mMoveInterpreter)
        return "no hero";
    const GcCharacterMoveInterpreter& mover = *hero->mMoveInterpreter;
    char line[128];
    std::snprintf(line, sizeof line, "%s %s %.2f %.2f %.2f", Text(mover.mCurrentEntry.AnimID()).c_str(),
                  Text(GcAreaDirector::sCurAreaID).c_str(), double(mover.mPosition.mX),
                  double(mover.mPosition.mY), double(mover.mPosition.mZ));
    return line + HeroVine(*hero);
}

// The crate's position to the hundredth, or "" when there is none.
std::string CratePlace()
{
    const GcMoveableObj* crate =
        dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(McIdentifier(MrFourCC("crat"))));
    if (!crate || !crate->mMoveInterpreter)
        return "";
    const McPoint3d& at = crate->mMoveInterpreter->mPosition;
    char line[96];
    std::snprintf(line, sizeof line, "crate %.2f %.2f %.2f", double(at.mX), double(at.mY), double(at.mZ));
    return line;
}

// Where the hero's right forearm, the drag tool's anchor, is: "forearm at 0.50 -397.35 1888.00".
std::string HeroForearm()
{
    const GcRuk* hero = GcGame::sRuk;
    McPoint3d at;
    if (!hero || !hero->GetBonePosition(McIdentifier(MrHashString("Bip01_R_Forearm")), &at))
        return "no forearm";
    char line[96];
    std::snprintf(line, sizeof line, "forearm at %.2f %.2f %.2f", double(at.mX), double(at.mY),
                  double(at.mZ));
    return line;
}

// What the hero's targeteer chooses, "????" for nothing.
std::string HeroTarget()
{
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mTargeteer ? Text(hero->mTargeteer->GetTargetObjectID()) : "????";
}

// The character the reticle's view ray meets, "????" for none (the world or an object).
std::string ReticleCharacter()
{
    const GcRuk* hero = GcGame::sRuk;
    if (!hero || !hero->mReticle || !hero->mReticle->mIsShown)
        return "????";
    const McIdentifier id = hero->mReticle->mElementTarget;
    return dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)) ? Text(id) : "????";
}

// Whether the follow eye stands drawn in towards the hero by an obstacle: nearer than half its
// follow distance across the ground; it counts as out again past four fifths.
bool CameraDrawnIn(bool wasIn)
{
    const GcRuk* hero = GcGame::sRuk;
    const GcZorvCamera* camera = GcGame::sCamera;
    // On a vine the eye stands nearer by design.
    if (!hero || !hero->mMoveInterpreter || hero->mVineHolderMatrix || !camera ||
        camera->GetCameraAIMode() != GcZorvCamera::kFollowMode)
        return false;
    const McPoint3d& at = hero->mMoveInterpreter->mPosition;
    const McPoint3d& eye = camera->mCameraPosition;
    const float across = std::hypot(eye.mX - at.mX, eye.mZ - at.mZ);
    return across < (wasIn ? 0.8f : 0.5f) * camera->mFollowDistance;
}

// The script's events in the log, by number in the order they first came, each with the runs
// of frames (counted by the script's Process) in which it came: "event 44 0-998 1003-1149".
std::vector<std::string> ScriptEvents(const fs::path& log)
{
    std::ifstream file(log);
    std::vector<std::pair<std::string, std::vector<std::pair<int, int>>>> events;
    int frames = 0;
    bool number = false;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (number) {
            auto found =
                std::find_if(events.begin(), events.end(), [&](const auto& e) { return e.first == line; });
            if (found == events.end())
                found = events.insert(events.end(), {line, {}});
            auto& runs = found->second;
            if (!runs.empty() && frames <= runs.back().second + 1)
                runs.back().second = frames;
            else
                runs.push_back({frames, frames});
        }
        number = line == "OnEvent";
        frames += line == "Process";
    }
    std::vector<std::string> lines;
    for (const auto& [event, runs] : events) {
        std::string text = "event " + event;
        for (const auto& [first, last] : runs)
            text += " " + std::to_string(first) + (last == first ? "" : "-" + std::to_string(last));
        lines.push_back(text);
    }
    return lines;
}

// The AI state's name, and while it goes after the hero the phase of its close attack:
// "approach rush".
std::string CreatureState(const GcCharacterAIController& ai)
{
    static const char* const kNames[] = {"idle", "patrol", "approach", "attack", "react",   "block",
                                         "die",  "escape", "watch",    "stun",   "takeoff", "land"};
    static const char* const kPhases[] = {"run-in", "circle-left", "circle-right", "rush", "recoil"};
    std::string name = kNames[ai.mState];
    if (ai.mState == GcCharacterAIController::kSwitchMoveToAttack &&
        std::size_t(ai.mMeleePhase) < std::size(kPhases))
        name += std::string(" ") + kPhases[ai.mMeleePhase];
    return name;
}

// A line for each creature whose AI state changed since the last call, or that is new under an
// identifier an earlier creature had: "grub patrol"; "grub dies" once it is killed.
std::vector<std::string> CreatureStates()
{
    static std::map<MtULong, std::pair<const GcCharacterAIController*, std::string>> last;
    std::vector<std::string> lines;
    for (const GcCharacter* character : GcModelDirector::Characters()) {
        const GcCharacterAIController* ai = character->mAIController;
        if (!ai || ai->mState >= GcCharacterAIController::kNumStates)
            continue;
        const std::pair now{ai, character->mPainfullySlowDeath >= 1.0f ? "dies" : CreatureState(*ai)};
        const auto [at, added] = last.try_emplace(character->mControllerID.mIdentifier, now);
        if (added || at->second != now)
            lines.push_back(Text(character->mControllerID) + " " + now.second);
        at->second = now;
    }
    return lines;
}

// A line for each creature that moved since its last line: "grub at -8.00 1860.00" (x and z).
std::vector<std::string> CreaturePlaces()
{
    static std::map<MtULong, std::string> last;
    std::vector<std::string> lines;
    for (const GcCharacter* character : GcModelDirector::Characters()) {
        if (!character->mAIController || !character->mMoveInterpreter)
            continue;
        const McPoint3d& at = character->mMoveInterpreter->mPosition;
        char line[96];
        std::snprintf(line, sizeof line, "%s at %.2f %.2f", Text(character->mControllerID).c_str(),
                      double(at.mX), double(at.mZ));
        if (std::string& before = last[character->mControllerID.mIdentifier]; before != line) {
            lines.push_back(line);
            before = line;
        }
    }
    return lines;
}

// The mud boss's state and the lights of its meter still lit, or "" while there is none:
// "boss 2 meter 3".
std::string BossMeter()
{
    const auto* boss = dynamic_cast<GcMudBoss*>(GcModelDirector::Get(McIdentifier(MrFourCC("boss"))));
    if (!boss)
        return "";
    const GcBossMeter& meter = boss->mHealthMeter;
    const MtULong lit = meter.InitCalled ? meter.BossHealth + 1 : 0;
    return "boss " + std::to_string(boss->mMudState) + " meter " + std::to_string(lit);
}

// Whether the boss's mud ball was in flight after the last call: a blow on the hero in this frame
// is the ball's, striking the hero or splashing by it.
bool MudBallWasFlying()
{
    static bool flying = false;
    const bool was = flying;
    flying = false;
    for (const _GtPointProjectile& entry : GcCollisionPhysicsGroup::sPointProjectiles)
        if (const auto* ball =
                dynamic_cast<const GcVectorProjectile*>(static_cast<GcProjectile*>(entry.mProjectile));
            ball && ball->GetID() == McIdentifier(MrFourCC("mbal")) && !ball->HasDied())
            flying = true;
    return was;
}

// The lights of the boss's meter, in the order the trace's "boss 2 meter 3" lines show them, and
// the state of the last line.
std::pair<std::vector<int>, int> BossMeters(const std::vector<std::string>& trace)
{
    std::vector<int> lights;
    int state = -1;
    for (const std::string& line : trace) {
        unsigned long frame = 0;
        int now = 0, lit = 0;
        if (std::sscanf(line.c_str(), "%lu boss %d meter %d", &frame, &now, &lit) != 3)
            continue;
        if (lights.empty() || lights.back() != lit)
            lights.push_back(lit);
        state = now;
    }
    return {lights, state};
}

// The reward pickups a defeated creature threw out that lie in play now, where they lie (x and z):
// " pe50 3.10 1877.20"; a collected one is out of play.
std::string RewardPickUps()
{
    std::string pickUps;
    for (const _GcPickUpPair& pickUp : GcCollisionPhysicsGroup::sPickUpObjects) {
        const std::string id = Text(pickUp.mID);
        if (!pickUp.mOn || id.size() != 4 || id[2] != '5')
            continue;
        char line[64];
        std::snprintf(line, sizeof line, " %s %.2f %.2f", id.c_str(), double(pickUp.mPosition.mX),
                      double(pickUp.mPosition.mZ));
        pickUps += line;
    }
    return pickUps;
}

// The reward pickups a defeated creature threw out that are in the world now: " pe50 am51".
std::string Rewards()
{
    std::string rewards;
    std::string pickUps;
    for (const char* kind : {"pe", "ph", "am"})
        for (int number = 50; number < 53; ++number) {
            const McIdentifier id(MtULong(MtUInt8(kind[0])) << 24 | MtULong(MtUInt8(kind[1])) << 16 |
                                  MtULong('0' + number / 10) << 8 | MtULong('0' + number % 10));
            if (GcNoLightDirector::Get(id, kNoIdentifier))
                rewards += " " + Text(id);
        }
    return rewards;
}

// Whether a sound of the hero's block of the sound table started since the last call.
bool FootstepStarted()
{
    static std::set<MtULong> playing;
    bool started = false;
    const MtULong first = GcStaticSoundsPtrArray::kSoundsPerRuk * GcStaticSoundsPtrArray::GetCurrentRuk();
    for (MtULong slot = first; slot < first + GcStaticSoundsPtrArray::kSoundsPerRuk; ++slot) {
        Gc3DSound* sound = GcStaticSoundsPtrArray::GetTableSoundPtr(slot);
        if (!sound || !sound->IsPlaying())
            playing.erase(slot);
        else if (playing.insert(slot).second)
            started = true;
    }
    return started;
}

// The log's lines about art the game looked for and did not find, less the particle textures of
// the heroes the sample has not (its hero shares its art with "uvno").
std::vector<std::string> ArtNotFound(const fs::path& log)
{
    static const std::string kOtherHeroes[] = {"vyra", "drav", "ysel"};
    std::ifstream file(log);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        static const std::string kParticles = "Particle textures not loaded, drawn plain: ";
        if (line.starts_with(kParticles)) {
            std::string missing;
            std::istringstream names(line.substr(kParticles.size()));
            for (std::string name; std::getline(names >> std::ws, name, ',');)
                if (std::none_of(std::begin(kOtherHeroes), std::end(kOtherHeroes),
                                 [&](const std::string& hero) { return name.starts_with(hero); }))
                    missing += " " + name;
            if (!missing.empty())
                lines.push_back(kParticles + missing);
        } else if (line.find("not found") != std::string::npos || line.find("missing") != std::string::npos) {
            lines.push_back(line);
        }
    }
    return lines;
}

// The HUD's line of the hero's shots, as the sample script writes it.
std::string HudAmmoText()
{
    for (MtULong id = 0; id < 256; ++id)
        if (const auto* text = dynamic_cast<const McTextObject*>(GcHudDirector::GetElement(McIdentifier(id))))
            if (std::string line = text->mString.c_str(); line.starts_with("AMMO "))
                return line;
    return "";
}

// Whether the hero's body is what the collision registry holds under the hero's controller.
bool HeroRegistered()
{
    const GcRuk* hero = GcGame::sRuk;
    return hero && hero->mCollisionPhysics &&
           GcCollisionPhysicsGroup::GetCollisionPhysics(kCont1) == hero->mCollisionPhysics;
}

// The frame a trace line belongs to: its leading number, or that of the last line before it that
// has one; "-" before any.
std::string FrameOf(const std::vector<std::string>& lines, std::size_t index)
{
    for (std::size_t i = std::min(index + 1, lines.size()); i-- > 0;)
        if (const std::string& line = lines[i];
            !line.empty() && std::isdigit(static_cast<unsigned char>(line[0])))
            return line.substr(0, line.find(' '));
    return "-";
}

// Where the play parts from the recording: the first lines that differ on each side, with their
// frames; "" when they agree.
std::string FirstDifference(const std::vector<std::string>& played, const std::vector<std::string>& recorded)
{
    const auto [mine, theirs] = std::mismatch(played.begin(), played.end(), recorded.begin(), recorded.end());
    if (mine == played.end() && theirs == recorded.end())
        return "";
    const std::size_t at = std::size_t(mine - played.begin());
    constexpr std::size_t kShown = 12;
    std::ostringstream text;
    text << "\nthe first difference, line " << at + 1 << ": frame " << FrameOf(recorded, at)
         << " of the recording, frame " << FrameOf(played, at) << " of this play";
    for (const auto& [name, lines] : {std::pair{"recorded", &recorded}, std::pair{"played", &played}}) {
        text << "\n" << name << ":";
        for (std::size_t i = at; i < std::min(at + kShown, lines->size()); ++i)
            text << "\n  " << (*lines)[i];
        if (at >= lines->size())
            text << "\n  (ends here)";
    }
    return text.str();
}

// Runs the replay in this (child) process and checks what it gives.
void Replay(const fs::path& folder, bool pictures)
{
    McReplayKeys keys(kFixtures + "replay-keys.txt");
    std::vector<std::string> trace;
    std::string footsteps = "footsteps";
    std::string previous;
    std::string crate;
    int cameraMode = -1;
    bool cameraIn = false;
    MtUInt8 cutScenes = 0;
    std::string target = "????";
    std::string reticle = "????";
    MtUInt16 ammo = 0;
    int life = -1;
    std::string boss;
    std::string rewards;
    std::string pickUps;
    bool paused = false;
    std::vector<std::string> eyeFaults;
    bool heroShown = false;
    std::vector<std::string> heroUnregistered;
    setenv("QUARVINE_AUDIO", "null", 1);
    const int result = MrRunSampleHere(
        pictures,
        [&](unsigned long frames) {
            // A line for each change of move or area, and every 25 frames; then the crate's place
            // when it moved since its last line.
            const std::string move = HeroMove();
            if (frames > 0 && (move != previous || frames % 25 == 0))
                trace.push_back(std::to_string(frames) + " " + HeroState());
            previous = move;
            if (frames == 25)
                trace.push_back(std::to_string(frames) + " " + HeroForearm());
            if (frames > 0 && frames % 25 == 0) {
                if (const std::string place = CratePlace(); !place.empty() && place != crate) {
                    trace.push_back(std::to_string(frames) + " " + place);
                    crate = place;
                }
                for (const std::string& line : CreaturePlaces())
                    trace.push_back(std::to_string(frames) + " " + line);
            }
            if (GcGame::sCamera && GcGame::sCamera->GetCameraAIMode() != cameraMode) {
                cameraMode = GcGame::sCamera->GetCameraAIMode();
                trace.push_back(std::to_string(frames) + " camera " + std::to_string(cameraMode));
            }
            // From its first showing on, every creature's pass must be able to meet the hero.
            heroShown = heroShown || HeroRegistered();
            if (heroShown && !HeroRegistered())
                heroUnregistered.push_back(std::to_string(frames) + " " + Text(GcAreaDirector::sCurAreaID));
            if (const std::string fault = MrFollowEyeFault(); !fault.empty())
                eyeFaults.push_back("frame " + std::to_string(frames) + ": " + fault);
            if (CameraDrawnIn(cameraIn) != cameraIn) {
                cameraIn = !cameraIn;
                trace.push_back(std::to_string(frames) + (cameraIn ? " camera drawn in" : " camera out"));
            }
            if (const std::string now = HeroTarget(); now != target) {
                trace.push_back(std::to_string(frames) + " target " + now);
                target = now;
            }
            if (const std::string now = ReticleCharacter(); now != reticle) {
                trace.push_back(std::to_string(frames) + " reticle " + now);
                reticle = now;
            }
            if (GcSaver::sAmmoCount != ammo) {
                ammo = GcSaver::sAmmoCount;
                trace.push_back(std::to_string(frames) + " ammo " + std::to_string(ammo));
                EXPECT_EQ(HudAmmoText(), "AMMO " + std::to_string(ammo))
                    << "on the HUD after frame " << frames;
            }
            if (MudBallWasFlying() && GcSaver::sSaveHealth < life)
                trace.push_back(std::to_string(frames) + " mud ball strikes the hero");
            if (GcSaver::sSaveHealth != life) {
                life = GcSaver::sSaveHealth;
                trace.push_back(std::to_string(frames) + " life " + std::to_string(life));
            }
            for (const std::string& line : CreatureStates())
                trace.push_back(std::to_string(frames) + " " + line);
            if (const std::string now = Rewards(); now != rewards) {
                trace.push_back(std::to_string(frames) + " rewards" + (now.empty() ? " none" : now));
                rewards = now;
            }
            if (const std::string now = RewardPickUps(); now != pickUps) {
                trace.push_back(std::to_string(frames) + " pickups" + (now.empty() ? " none" : now));
                pickUps = now;
            }
            if (const std::string now = BossMeter(); now != boss) {
                trace.push_back(std::to_string(frames) + " " + (now.empty() ? "no boss" : now));
                boss = now;
            }
            if (GcGame::sPauseGame != paused) {
                paused = GcGame::sPauseGame;
                trace.push_back(std::to_string(frames) + (paused ? " paused" : " going on"));
            }
            if (GcSaver::sCinemaCount > cutScenes)
                trace.push_back(std::to_string(frames) + " cut-scene " +
                                Text(GcSaver::sCinemas[cutScenes++]) + " seen");
            if (FootstepStarted())
                footsteps += " " + std::to_string(frames);
            if (pictures && std::find(std::begin(kPictureFrames), std::end(kPictureFrames), frames) !=
                                std::end(kPictureFrames)) {
                McTestPicture picture;
                EXPECT_TRUE(MrGrabWindowNamed("Quarvine", picture)) << "no window named Quarvine";
                const std::string name = "replay-" + std::to_string(frames);
                MrExpectLikeReference(picture, kFixtures + name + ".png",
                                      (folder / (name + ".actual.png")).string());
            }
            if (frames >= keys.Last()) {
                GcGame::QuitGame();
                return;
            }
            keys.Play(frames);
        },
        true);
    const fs::path log = MrProgramLog();
    EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << log;
    EXPECT_EQ(ArtNotFound(log), std::vector<std::string>{}) << "the sample lacks art the game asked for";
    EXPECT_EQ(eyeFaults, std::vector<std::string>{})
        << "the follow eye in or behind a wall, or against the hero";
    EXPECT_TRUE(heroShown);
    EXPECT_EQ(heroUnregistered, std::vector<std::string>{})
        << "frames without the hero in the collision registry";

    // The hero wounds the boss three times and beats it: its meter empties and its state machine
    // ends; and a mud ball's splash strikes the hero.
    const auto [lights, bossState] = BossMeters(trace);
    EXPECT_EQ(lights, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(bossState, int(GcMudBoss::MD_Over));
    EXPECT_TRUE(std::any_of(trace.begin(), trace.end(), [](const std::string& line) {
        return line.ends_with(" mud ball strikes the hero");
    }));

    for (const std::string& event : ScriptEvents(log))
        trace.push_back(event);
    trace.push_back(footsteps);
    const std::string expected = kFixtures + "replay-trace.txt";
    if (const char* update = std::getenv("QUARVINE_UPDATE_REFERENCES"); update && *update == '1') {
        std::ofstream out(expected, std::ios::binary);
        for (const std::string& line : trace)
            out << line << "\n";
    } else {
        std::ifstream in(expected);
        std::vector<std::string> recorded;
        for (std::string line; std::getline(in, line);)
            recorded.push_back(line);
        const std::string difference = FirstDifference(trace, recorded);
        EXPECT_TRUE(difference.empty())
            << "the play-through went otherwise than recorded in " << expected << difference;
    }
}

void RunReplay(const std::string& name, bool pictures)
{
    const fs::path folder = fs::current_path() / name;
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] { Replay(folder, pictures); });
}

} // namespace

TEST(SampleReplay, PlaysTheRecordedKeysHeadlessAsRecorded)
{
    RunReplay("replay-headless", false);
}

TEST(SampleReplay, PlaysTheRecordedKeysOnScreenAsRecordedAndDrawsTheReferenceFrames)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    RunReplay("replay-window", true);
}
