// The game's sounds while the window is in the background: they stand where they are and play on
// from there at the return, apart from what the game asks of them meanwhile; a pause leaves them.
#include "tests/Audio/GfAudioFixture.h"

#include "Area/GfGame.h"

using Calls = std::vector<std::string>;

namespace {

// The hold, the pause and the choice of clock are static state that outlives a test, so TearDown
// puts all three back before the audio fixture is taken down.
class SoundHoldTest : public AudioTest {
protected:
    void TearDown() override
    {
        GcGame::HoldForFocus(false);
        GcGame::sPauseGame = false;
        McProcessManager::UseRealDeltaTime(false);
        AudioTest::TearDown();
    }
    // Asks the device whether the buffer runs. The sound's own IsPlaying is what the game sees,
    // and it stays true through a hold while this turns false.
    bool Sounds(MtSoundBufferID buffer) { return mDevice->GetStatus(buffer) & DSBSTATUS_PLAYING; }
};

} // namespace

TEST_F(SoundHoldTest, OnlyTheFocusAwayStandsTheSoundsOnEitherClock)
{
    WriteSounds({{"loop.wav", Wave(44100)}});
    const struct {
        bool paused, away;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const bool real : {false, true}) {
        McProcessManager::UseRealDeltaTime(real);
        // Pause and focus are crossed on both clocks: a paused game's loop still sounds, and a
        // loop falls silent in the two cases with the focus away.
        for (const auto& c : cases) {
            McAutoRefPtr<Gc3DSound> loop = Sound("loop", kSoundVarietyAmbient);
            loop->Play(true, false);
            GcGame::sPauseGame = c.paused;
            GcGame::HoldForFocus(c.away);
            mNow += 2000;
            loop->Process(0.0, 0.0);
            EXPECT_EQ(Sounds(loop->GetBuffer()), !c.away) << "real " << real << ", paused " << c.paused;
            EXPECT_TRUE(loop->IsPlayingLooping()) << "the game sees it play on";
            GcGame::HoldForFocus(false);
            GcGame::sPauseGame = false;
            EXPECT_TRUE(Sounds(loop->GetBuffer()));
        }
    }
}

TEST_F(SoundHoldTest, HeldSoundsPlayOnFromWhereTheyStood)
{
    WriteSounds({{"a.wav", Wave(44100)}, {"loop.wav", Wave(4410)}}); // one second; a tenth
    McAutoRefPtr<Gc3DSound> shot = Sound("a");
    McAutoRefPtr<Gc3DSound> loop = Sound("loop", kSoundVarietyAmbient);
    McAutoRefPtr<Gc3DSound> idle = Sound("a");
    idle->Play(false, false);
    mNow += 2000; // over: nothing of it is held
    loop->Play(true, false);
    shot->Play(false, false);
    shot->Play(false, true); // a further play on a duplicate
    mNow += 300;
    mDevice->Take();

    GcGame::HoldForFocus(true);
    // One stop each for the shot, its duplicate and the loop. The idle sound ran out before the
    // hold and gets none.
    EXPECT_EQ(mDevice->Take(), (Calls{"Stop", "Stop", "Stop"}));
    // Far longer than the one-second shot: if its end were reckoned with the time away, it would
    // be over at the Process below.
    mNow += 10000;
    for (const McAutoRefPtr<Gc3DSound>* sound : {&shot, &loop, &idle})
        (*sound)->Process(0.0, 0.0);
    EXPECT_TRUE(shot->IsPlaying());
    ASSERT_EQ(shot->GetOverlapBuffers().size(), 1u) << "a held duplicate is kept";
    EXPECT_FALSE(idle->IsPlaying());
    // rfind with position 0 matches at the start of the string alone, so this says that no call
    // begins with "Play".
    for (const std::string& call : mDevice->Take())
        EXPECT_EQ(call.rfind("Play", 0), std::string::npos) << call;

    GcGame::HoldForFocus(false);
    // The loop's flags have the lowest bit set, DirectSound's looping bit, and the two shots' do
    // not. The list is complete: no position is set, so the buffers go on from where Stop left
    // them.
    EXPECT_EQ(mDevice->Take(), (Calls{"Play 7 0x31", "Play 7 0x30", "Play 7 0x30"}));
    // 0.3 s before the hold and 0.6 s after it make 0.9 s, still inside the second; the 0.2 s
    // added next make 1.1 s, past its end.
    mNow += 600; // of the second, 0.3 s had played before the hold
    EXPECT_TRUE(shot->IsPlaying());
    mNow += 200;
    EXPECT_FALSE(shot->IsPlaying());
    EXPECT_TRUE(loop->IsPlayingLooping());
}

// What the game asks of a sound while the hold is on, and whether it sounds after the return.
TEST_F(SoundHoldTest, TheGamesOwnPlaysAndStopsMeanwhileKeepTheirWay)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    enum MeAsk { kPlay, kPlayLoop, kStop, kStopReset, kRelease, kPlayAgain };
    const struct {
        MeAsk ask;
        bool playingBefore;
        bool soundsAfter;
    } cases[] = {
        {kPlay, false, true},      {kPlayLoop, false, true}, {kStop, true, false},
        {kStopReset, true, false}, {kRelease, true, false},  {kPlayAgain, true, true},
    };
    for (const auto& c : cases) {
        McAutoRefPtr<Gc3DSound> sound = Sound("a");
        // Gives the sound its buffer before the hold in the cases that do not play first as well.
        sound->AssureBufferPresence();
        if (c.playingBefore)
            sound->Play(false, false);
        GcGame::HoldForFocus(true);
        // Throws away the calls made so far, the hold's own Stop among them, so the check below
        // sees what the request itself caused.
        mDevice->Take();
        switch (c.ask) {
        case kPlay:
        case kPlayAgain:
            sound->Play(false, false);
            break;
        case kPlayLoop:
            sound->Play(true, false);
            break;
        case kStop:
            sound->Stop();
            break;
        case kStopReset:
            sound->StopReset();
            break;
        case kRelease:
            sound->DeallocateD3DBuffers();
            break;
        }
        for (const std::string& call : mDevice->Take())
            EXPECT_EQ(call.rfind("Play", 0), std::string::npos) << "heard while away: " << c.ask;
        // The answer is already right during the hold, though the device is silent, and must not
        // change when the hold ends.
        EXPECT_EQ(sound->IsPlaying(), c.soundsAfter) << c.ask;
        GcGame::HoldForFocus(false);
        EXPECT_EQ(sound->IsPlaying(), c.soundsAfter) << c.ask;
        // HasBuffers is asked first because kRelease has let the buffers go. A duplicate left in
        // the list counts as sounding too.
        const bool any =
            sound->HasBuffers() && (Sounds(sound->GetBuffer()) || !sound->GetOverlapBuffers().empty());
        EXPECT_EQ(any, c.soundsAfter) << c.ask;
    }
}

TEST_F(SoundHoldTest, AFadeStandsWithTheSound)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a", kSoundVarietyAmbient);
    sound->SetVolume(0.0f);
    // Looped, so that the one-second wave does not end before the two-second fade.
    sound->Play(true, false);
    sound->DriftToVolume(100.0f, 2.0f);
    mNow += 1000;
    sound->Process(0.0, 0.0);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 50.0f);
    GcGame::HoldForFocus(true);
    mNow += 5000;
    sound->Process(0.0, 0.0);
    // The five seconds away do not count. The half second after the return makes 1.5 s of 2 s,
    // hence 75 below.
    EXPECT_FLOAT_EQ(sound->GetVolume(), 50.0f);
    GcGame::HoldForFocus(false);
    mNow += 500;
    sound->Process(0.0, 0.0);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 75.0f);

    // One begun during the hold stands from its own beginning.
    GcGame::HoldForFocus(true);
    mNow += 3000;
    // Three seconds into the hold, from 75 down to 25. Of the four seconds held, the one after
    // this call must be left out of the fade: one second of play after the return is then half of
    // it, 50. Counting the held second would already give 25.
    sound->DriftToVolume(25.0f, 2.0f);
    mNow += 1000;
    GcGame::HoldForFocus(false);
    mNow += 1000;
    sound->Process(0.0, 0.0);
    EXPECT_FLOAT_EQ(sound->GetVolume(), 50.0f);
}
