/*
 * Drives GcMP3Player against a recorded music graph and compares the calls it sends, in order,
 * with the calls expected. Take returns the calls so far and empties the list, so an expectation
 * covers what was sent since the last Take. The graph's position, its completion and the files it
 * cannot open are set by hand on mMusic; the end of a track is noticed when Process next runs. The
 * last test goes through the script binding instead.
 */
#include "tests/Audio/GfAudioFixture.h"

#include "Audio/GfMP3Player.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"

#include <algorithm>
#include <functional>

using Calls = std::vector<std::string>;

class MusicTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        mMusic = mDevice->mMusic;
        mPlayer = new GcMP3Player;
    }
    void TearDown() override
    {
        mPlayer->CleanupForDestroy();
        mPlayer = nullptr;
        AudioTest::TearDown();
    }

    // The native path the player makes of a volume name.
    std::string Native(const char* name) const { return (mRoot / name).string(); }
    Calls Take() { return std::exchange(mMusic->mCalls, {}); }

    std::shared_ptr<McRecordedMusic> mMusic;
    McAutoRefPtr<GcMP3Player> mPlayer;
};

TEST_F(MusicTest, ALoopingTrackStartsAgainInTheProcessThatSeesItsEnd)
{
    mPlayer->Play(false); // no graph yet: nothing plays
    EXPECT_FALSE(mPlayer->IsPlaying());
    mPlayer->SetupForPlay("Root/Music/Level");
    mPlayer->SetupForPlay("Root/Music/Level.mp3"); // one graph, the same name
    EXPECT_EQ(mPlayer->mFilename.c_str(), Native("Music/Level.mp3"));
    // Two SetupForPlay calls give a single Build. The name without an extension gets .mp3 added,
    // so both calls end at the same path.
    EXPECT_EQ(Take(), (Calls{"Build", "PutVolume 0"}));

    mPlayer->SetVolume(10.0f);
    mPlayer->Play(true);
    EXPECT_EQ(Take(), (Calls{"PutVolume -5000", "AddSource " + Native("Music/Level.mp3"), "SetPositions 0",
                             "Run", "PutVolume -5000"}));
    EXPECT_TRUE(mPlayer->IsPlaying());
    mPlayer->Process(0.0, 0.1);
    EXPECT_TRUE(Take().empty());
    mMusic->mComplete = true;
    mPlayer->Process(0.0, 0.1);
    // The loop restarts by taking the source off and adding it again from position 0. All of it
    // happens inside one Process call, so the caller sees no frame in which nothing plays.
    EXPECT_EQ(Take(), (Calls{"Stop", "RemoveSource", "AddSource " + Native("Music/Level.mp3"),
                             "SetPositions 0", "Run", "PutVolume -5000"}));
    EXPECT_TRUE(mPlayer->IsPlaying());
}

TEST_F(MusicTest, AOneShotTrackInterruptsTheLoopAndResumesItWhereItStopped)
{
    mPlayer->SetupForPlay("Root/Music/Level");
    mPlayer->Play(true);
    // A position no default would give, so the seek after Stop(true) can come only from the place
    // remembered when the loop was interrupted.
    mMusic->mPosition = 123456789;
    mPlayer->ChangeFilename("Root/Music/Scene"); // stops the loop, remembering it
    EXPECT_TRUE(mPlayer->mLoopInterrupted);
    mPlayer->Play(false);
    EXPECT_TRUE(mPlayer->mResumeOnStop);
    Take();
    mPlayer->Stop(false); // no resumption asked: nothing resumes, and it stays pending
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_TRUE(mPlayer->mResumeOnStop);

    // The one-shot plays again with the resumption still pending. This time Stop(true) asks for it
    // and brings the loop back: its file, its looping flag and its position 123456789 in place of
    // 0.
    mPlayer->Play(false);
    Take();
    mPlayer->Stop(true);
    EXPECT_EQ(Take(), (Calls{"Stop", "RemoveSource", "AddSource " + Native("Music/Level.mp3"),
                             "SetPositions 123456789", "Run", "PutVolume 0"}));
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_TRUE(mPlayer->mLooping);
    EXPECT_FALSE(mPlayer->mResumeOnStop);
}

TEST_F(MusicTest, AOneShotThatEndsByItselfResumesNothing)
{
    mPlayer->SetupForPlay("Root/Music/Level");
    mPlayer->Play(true);
    mPlayer->ChangeFilename("Root/Music/Scene");
    mPlayer->Play(false);
    // Here the end comes through Process, not through Stop. By the time Stop(true) is called the
    // player has already stopped, so it sends nothing, not even a Stop to the graph, and the
    // interrupted loop stays silent.
    mMusic->mComplete = true;
    mPlayer->Process(0.0, 0.1);
    EXPECT_FALSE(mPlayer->IsPlaying());
    Take();
    mPlayer->Stop(true);
    EXPECT_TRUE(Take().empty());
}

TEST_F(MusicTest, PlayOverAOneShotWithAPendingResumptionAddsOneSource)
{
    mPlayer->SetupForPlay("Root/Music/Level");
    mPlayer->Play(true);
    mPlayer->ChangeFilename("Root/Music/Scene");
    mPlayer->Play(false);
    Take();
    // Play over a playing one-shot ends the old track first. If that inner stop resumed the loop,
    // Level.mp3 would be added and then replaced, giving two AddSource calls. One is expected, and
    // the resumption stays pending for the Stop(true) below.
    mPlayer->Play(false);
    const Calls calls = Take();
    EXPECT_EQ(std::count_if(calls.begin(), calls.end(),
                            [](const std::string& call) { return call.starts_with("AddSource"); }),
              1);
    EXPECT_EQ(calls[2], "AddSource " + Native("Music/Scene.mp3"));
    EXPECT_TRUE(mPlayer->mResumeOnStop);
    mPlayer->Stop(true);
    EXPECT_EQ(mPlayer->mFilename.c_str(), Native("Music/Level.mp3"));
    EXPECT_TRUE(mPlayer->mLooping);
}

TEST_F(MusicTest, PausesWindowPausesAndTheirOrder)
{
    mPlayer->SetupForPlay("Root/Music/Level");
    Take();
    mPlayer->WindowPause(); // nothing plays: the graph is left alone
    mPlayer->WindowUnPause();
    EXPECT_TRUE(Take().empty());
    mPlayer->Play(false);
    mPlayer->Pause();
    EXPECT_FALSE(mPlayer->IsPlaying());
    Take();
    mPlayer->Play(false); // resumes where it paused: no new source, no seek
    EXPECT_EQ(Take(), (Calls{"Run", "PutVolume 0"}));

    mPlayer->WindowPause();
    EXPECT_TRUE(mPlayer->IsPlaying());
    // An end that falls into the hold is not lost: mComplete is still set after WindowUnPause, and
    // the next Process stops the track.
    mMusic->mComplete = true;
    mPlayer->Process(0.0, 0.1); // the end is not looked for while the window is away
    EXPECT_TRUE(mPlayer->IsPlaying());
    mPlayer->WindowUnPause();
    mPlayer->Process(0.0, 0.1);
    EXPECT_FALSE(mPlayer->IsPlaying());

    mPlayer->Play(false);
    mPlayer->Pause();
    mPlayer->ChangeFilename("Root/Music/Other"); // a paused track is stopped
    EXPECT_FALSE(mPlayer->mPaused);
    Take();
    mPlayer->Play(false);
    // The first call is already AddSource: ChangeFilename ended the paused track, so Play neither
    // stops anything nor resumes the old source.
    EXPECT_EQ(Take()[0], "AddSource " + Native("Music/Other.mp3"));
}

// The window's hold and the script's own play, pause and stop are kept apart: nothing runs the
// graph while the window is away, and its return runs it only where a track plays by then.
TEST_F(MusicTest, TheWindowsHoldRunsNothingMeanwhileAndItsReturnOnlyWhatPlays)
{
    enum MeBefore { kPlaying, kPaused, kStopped };
    const struct {
        const char* name;
        MeBefore before;
        std::function<void(GcMP3Player&)> meanwhile;
        bool playsAfter;
    } rows[] = {
        {"playing, left alone", kPlaying, [](GcMP3Player&) {}, true},
        {"playing, paused by the script", kPlaying, [](GcMP3Player& p) { p.Pause(); }, false},
        {"playing, stopped by the script", kPlaying, [](GcMP3Player& p) { p.Stop(false); }, false},
        {"paused, left alone", kPaused, [](GcMP3Player&) {}, false},
        {"paused, resumed by the script", kPaused, [](GcMP3Player& p) { p.Play(false); }, true},
        {"stopped, left alone", kStopped, [](GcMP3Player&) {}, false},
        {"stopped, a track played", kStopped, [](GcMP3Player& p) { p.Play(true); }, true},
        {"playing, another track", kPlaying,
         [](GcMP3Player& p) {
             p.ChangeFilename("Root/Music/Other");
             p.Play(false);
         },
         true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mPlayer->SetupForPlay("Root/Music/Level");
        if (row.before != kStopped)
            mPlayer->Play(false);
        if (row.before == kPaused)
            mPlayer->Pause();
        Take();
        mPlayer->WindowPause();
        mPlayer->WindowPause(); // a second loss is no second hold
        row.meanwhile(*mPlayer);
        mPlayer->Process(0.0, 0.1);
        const Calls held = Take();
        EXPECT_EQ(std::count(held.begin(), held.end(), "Run"), 0)
            << "the graph ran while the window was away";
        // IsPlaying gives the script's side: a track started during the hold counts as playing
        // although the graph has not run yet.
        EXPECT_EQ(mPlayer->IsPlaying(), row.playsAfter);
        mPlayer->WindowUnPause();
        mPlayer->WindowUnPause();
        // Both returns together may send one Run: the first ends the hold and the second finds
        // none to end. Rows that play nothing expect an empty list.
        EXPECT_EQ(Take(), row.playsAfter ? Calls{"Run"} : Calls{});
        EXPECT_EQ(mPlayer->IsPlaying(), row.playsAfter);
        mPlayer->Stop(false);
        // One player serves all the rows, so a resumption mark left by the row that changes the
        // track would carry over into the next.
        mPlayer->mLoopInterrupted = mPlayer->mResumeOnStop = false;
    }
}

TEST_F(MusicTest, VolumesBalanceAndCues)
{
    mPlayer->SetMasterVolume(0.0f); // before the graph: only stored
    EXPECT_TRUE(Take().empty());
    mPlayer->SetupForPlay("Root/Music/Level"); // takes the saved music volume (100)
    // Own and master volume, with the value sent once both are set. Own 10 under a full master
    // gives -5000, a master of 0 takes a full own volume down to -10000, and 200 is held to 0, the
    // same as 100.
    const struct {
        float own, master;
        const char* sent;
    } cases[] = {{100, 100, "PutVolume 0"},
                 {10, 100, "PutVolume -5000"},
                 {100, 0, "PutVolume -10000"},
                 {200, 100, "PutVolume 0"}};
    for (const auto& c : cases) {
        mPlayer->SetVolume(c.own);
        mPlayer->SetMasterVolume(c.master);
        // The last call is the one that counts both settings; a call from SetVolume would still
        // include the previous row's master.
        EXPECT_EQ(Take().back(), c.sent);
    }
    mPlayer->SetBalance(-10000);
    mPlayer->SetPlayCue(1.5f); // no track: no seek
    EXPECT_EQ(Take(), Calls{"PutBalance -10000"});
    mPlayer->Play(false);
    Take();
    mPlayer->SetPlayCue(1.5f);
    // The cue is scaled by ten million: 1.5 becomes 15000000.
    EXPECT_EQ(Take(), Calls{"SetPositions 15000000"});
}

TEST_F(MusicTest, FilesThatDoNotOpenPlayNothingAndAreNotRetried)
{
    mPlayer->SetupForPlay("Root/Music/Missing");
    mMusic->mUnreadable.insert(Native("Music/Missing.mp3"));
    mPlayer->Play(true);
    EXPECT_FALSE(mPlayer->IsPlaying());
    // Clearing mLooping matters as much as not playing: it keeps the next Process from treating
    // the silent track as a loop to start again.
    EXPECT_FALSE(mPlayer->mLooping);
    Take();
    mPlayer->Process(0.0, 0.1);
    EXPECT_TRUE(Take().empty());

    // Names from scripts reach the game's data only.
    for (const char* name : {"/etc/passwd", "Root/../../etc/passwd", "Music/../../x"}) {
        // An absolute path, a path that starts under Root and climbs out, and a relative one that
        // climbs out. They raise nothing; the player stays silent, and the empty list after the
        // loop shows that the graph was not called.
        mPlayer->ChangeFilename(name);
        mPlayer->Play(false);
        EXPECT_FALSE(mPlayer->IsPlaying()) << name;
    }
    EXPECT_TRUE(Take().empty());
    EXPECT_THROW(mPlayer->ChangeFilename("ab"), McCatchMessage);
}

// Every method of the script class as a script calls it on a player it made, with what the
// player then does.
TEST_F(MusicTest, TheScriptDrivesAPlayerItMade)
{
    GrLinkMusicScripts();
    const auto [made, value] = RunScript("GcMP3Player", "Create", {});
    ASSERT_EQ(made.mError, _kNoException);
    // The test takes its own reference before the script's value is released, so the player
    // outlives that release.
    const McAutoRefPtr<GcMP3Player> player = MrOSIObjectOf<GcMP3Player>(value);
    ASSERT_TRUE(player);
    GetGlobalOSISystem().NativeObjects().Release(value.Word());
    EXPECT_FALSE(player->IsPlaying());
    player->SetupForPlay("Root/Music/Level");
    Take();

    // The rows run in order on one player and depend on each other: the -5000 sent by both Play
    // rows comes from the SetVolume row, and the second Play sends no AddSource because the Pause
    // row came before it.
    const struct {
        const char* mMethod;
        std::vector<std::string> mArguments;
        Calls mSent;
        std::function<void(const McOSIVariant&)> mCheck;
    } rows[] = {
        {"ChangeFilename",
         {PushString("Root/Music/Other")},
         {},
         [&](auto&) { EXPECT_EQ(player->mFilename.c_str(), Native("Music/Other.mp3")); }},
        {"SetVolume", {PushFloat(10)}, {"PutVolume -5000"}, {}},
        {"Play",
         {PushInt(257)},
         {"AddSource " + Native("Music/Other.mp3"), "SetPositions 0", "Run", "PutVolume -5000"},
         [&](auto&) { EXPECT_TRUE(player->mLooping) << "257 loops"; }},
        {"IsPlaying",
         {},
         {},
         [](auto& r) {
             EXPECT_EQ(r.type, kOSIInteger);
             EXPECT_EQ(r.AsInteger(), 1);
         }},
        {"SetBalance", {PushInt(-300)}, {"PutBalance -300"}, {}},
        {"SetPlayCue", {PushFloat(1.5f)}, {"SetPositions 15000000"}, {}},
        {"Pause", {}, {"Pause"}, [&](auto&) { EXPECT_TRUE(player->mPaused); }},
        {"IsPlaying", {}, {}, [](auto& r) { EXPECT_EQ(r.AsInteger(), 0) << "paused"; }},
        {"Play", {}, {"Run", "PutVolume -5000"}, [&](auto&) { EXPECT_TRUE(player->IsPlaying()); }},
        {"Stop", {}, {"Stop", "RemoveSource"}, [&](auto&) { EXPECT_FALSE(player->IsPlaying()); }},
        {"CleanupForDestroy",
         {},
         {"Release"},
         [&](auto&) {
             player->Play(false);
             EXPECT_TRUE(Take().empty()) << "no graph is left to play on";
             EXPECT_FALSE(player->IsPlaying());
         }},
    };
    for (const auto& row : rows) {
        const auto [status, result] =
            RunMethod("GcMP3Player", row.mMethod, CreateVariant<GcMP3Player>(player), row.mArguments);
        ASSERT_EQ(status.mError, _kNoException) << row.mMethod;
        SCOPED_TRACE(row.mMethod);
        if (std::string(row.mMethod) != "IsPlaying") {
            EXPECT_EQ(result.type, kOSINothing);
        }
        // The calls are taken before mCheck runs, so the check of CleanupForDestroy, which plays
        // and takes again, sees just its own calls.
        EXPECT_EQ(Take(), row.mSent);
        if (row.mCheck)
            row.mCheck(result);
    }
}
