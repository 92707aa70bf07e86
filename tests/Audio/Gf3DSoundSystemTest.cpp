/*
 * Checks the volume rule and the state that all sounds share: the listener and the global volume.
 * Each system test changes static Gc3DSound settings, runs Process on an ordinary sound, then
 * compares the getters with what the recording device received. Listener changes need that order,
 * because new factors and a followed hero's pose are picked up by the first Process after
 * SetListenerNeedsProcessing. These settings outlive a test, so the fixture's TearDown puts them
 * back to their defaults.
 */
#include "Audio/GfVolumeToAttenuation.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "tests/Audio/GfAudioFixture.h"

#include <algorithm>

#include <cmath>

TEST(VolumeRule, PercentagesBecomeHundredthsOfADecibel)
{
    // The expected numbers follow 5000 * log10(volume / 100), rounded down: 50 gives -1505.15 and
    // so -1506. Results stay between -10000 and 0, so 150 gives 0 and 0.5, which would come to
    // about -11505, gives -10000. Negative volumes and NAN count as silence.
    const struct {
        double volume;
        long attenuation;
    } cases[] = {{150, 0},      {100, 0},     {75, -625},    {50, -1506},
                 {25, -3011},   {10, -5000},  {2, -8495},    {1, -10000},
                 {0.5, -10000}, {-3, -10000}, {NAN, -10000}, {50 * 100 * 0.01, -1506}};
    for (const auto& c : cases)
        EXPECT_EQ(GrVolumeToAttenuation(c.volume), c.attenuation) << c.volume;
}

TEST_F(AudioTest, TheListenerIsSentOncePerRequestWithZNegatedAndTheFactorsOfTheSettings)
{
    WriteSounds({{"a.wav", Wave(4410)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    sound->Play(false, false);
    // Take empties the record, so the calls examined below come from Process alone and not from
    // the start of the sound.
    mDevice->Take();

    // Start-up sent the device's own factors; the settings wait for the next listener update.
    EXPECT_EQ(Gc3DSound::GetListenerRolloffFactor(), 1.0f);
    Gc3DSound::SetListenerRolloffFactor(0.15f);
    Gc3DSound::SetListenerDopplerFactor(2.0f);
    EXPECT_EQ(Gc3DSound::GetListenerRolloffFactor(), 1.0f);

    Gc3DSound::SetListenerNeedsProcessing();
    sound->Process(0.0, 0.5);
    sound->Process(0.0, 0.5); // no second update without a new request
    std::vector<std::string> calls = mDevice->Take();
    ASSERT_EQ(std::count(calls.begin(), calls.end(), "Commit"), 1);
    const auto listener = std::find_if(calls.begin(), calls.end(),
                                       [](const std::string& call) { return call.starts_with("Listener"); });
    // The iterator is dereferenced next, so the test has to stop here if no listener call was
    // recorded.
    ASSERT_NE(listener, calls.end());
    EXPECT_TRUE(listener->ends_with("front (0 0 -1) top (0 1 0) factors 1 0.15 2")) << *listener;
    EXPECT_EQ(Gc3DSound::GetListenerRolloffFactor(), 0.15f);
    EXPECT_EQ(Gc3DSound::GetListenerDopplerFactor(), 2.0f);
    // The getters keep the game's z axis: the front reads +1 here although the device was sent -1.
    EXPECT_EQ(Gc3DSound::GetListenerFrontComponent(kVectorComponentZ), 1.0f);
    EXPECT_EQ(Gc3DSound::GetListenerUpComponent(kVectorComponentY), 1.0f);
    // Component 3 is past z; for the listener such an index reads as 0.
    EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(3), 0.0f);
}

TEST_F(AudioTest, TheListenerFollowsTheHeroWithItsFacingAndVelocityAndStandsStillOnAZeroStep)
{
    WriteSounds({{"a.wav", Wave(4410)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    sound->Play(true, false);
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    ASSERT_TRUE(GcModelDirector::Insert(hero, MrFourCC("cnt1")));
    Gc3DSound::SyncListenerToMainCharacter();

    // The velocity is the change of position since the last update divided by the step: z from 0
    // to 2 in 0.5 s gives 4, then from 2 to 3 gives 2. Each frame therefore depends on the one
    // before it, and their order matters.
    const struct {
        McPoint3d position;
        McVector facing;
        double step;
        float x, y, z, vz;
    } frames[] = {
        {{1, 2, 2}, {0, 0, 1}, 0.5, 1, 2, 2, 4},  // from the origin in half a second
        {{1, 2, 3}, {1, 0, 0}, 0.5, 1, 2, 3, 2},  // turned: left and right turn with the hero
        {{1, 2, 5}, {0, 0, -1}, 0.0, 1, 2, 5, 0}, // a paused game: no velocity, no division by zero
    };
    for (const auto& frame : frames) {
        hero->mMoveInterpreter->mPosition = frame.position;
        hero->mMoveInterpreter->mForwardVector = frame.facing;
        Gc3DSound::SetListenerNeedsProcessing();
        sound->Process(0.0, frame.step);
        EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(kVectorComponentX), frame.x);
        EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(kVectorComponentY), frame.y);
        EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(kVectorComponentZ), frame.z);
        EXPECT_EQ(Gc3DSound::GetListenerVelocityComponent(kVectorComponentZ), frame.vz);
        EXPECT_EQ(mDevice->GetListener().vPosition.z, -frame.z);
        EXPECT_EQ(Gc3DSound::GetListenerFrontComponent(kVectorComponentX), frame.facing.mX);
        EXPECT_EQ(Gc3DSound::GetListenerFrontComponent(kVectorComponentZ), frame.facing.mZ);
    }
    // With the hero out of the director, the count of 3 is made up of the local pointer and two
    // references of the listener, one for the place and one for the facing.
    GcModelDirector::Remove(MrFourCC("cnt1"));
    // The listener keeps the hero alive while it follows its place and facing.
    EXPECT_EQ(hero->mRefCount, 3);
    // A stopped system reads as zeros, factors included. TearDown calls KillSoundSystem once more,
    // so a second call has to be harmless.
    Gc3DSound::KillSoundSystem();
    EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(kVectorComponentX), 0.0f);
    EXPECT_EQ(Gc3DSound::GetListenerRolloffFactor(), 0.0f);
}

// A system started again (a lost device, a new run in the same process) measures the listener's
// first velocity from the origin, not from where the last system's listener stood.
TEST_F(AudioTest, ASoundSystemStartedAgainForgetsWhereTheLastListenerStood)
{
    WriteSounds({{"a.wav", Wave(4410)}});
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    ASSERT_TRUE(GcModelDirector::Insert(hero, MrFourCC("cnt1")));
    // Follows the hero anew at each call, so that it also works on a system that was just started.
    // From the origin, z = 5 within 0.5 s makes a velocity of 10.
    const auto listenAt = [&](const McPoint3d& position) {
        Gc3DSound::SyncListenerToMainCharacter();
        hero->mMoveInterpreter->mPosition = position;
        McAutoRefPtr<Gc3DSound> sound = Sound("a");
        sound->Play(true, false);
        Gc3DSound::SetListenerNeedsProcessing();
        sound->Process(0.0, 0.5);
        sound->Stop();
    };
    listenAt({0, 0, 5});
    ASSERT_EQ(Gc3DSound::GetListenerVelocityComponent(kVectorComponentZ), 10.0f);

    Gc3DSound::KillSoundSystem();
    auto backend = std::make_unique<McRecordingSoundBackend>();
    // The raw pointer is taken before the move, which leaves backend empty. Without it mDevice
    // would still name the first system's device and the last check would read the wrong listener.
    mDevice = backend.get();
    Gc3DSound::StartSoundSystem(nullptr, std::move(backend));
    listenAt({0, 0, 4});
    EXPECT_EQ(Gc3DSound::GetListenerPositionComponent(kVectorComponentZ), 4.0f);
    EXPECT_EQ(Gc3DSound::GetListenerVelocityComponent(kVectorComponentZ), 8.0f); // not (4 - 5) / 0.5
    EXPECT_EQ(mDevice->GetListener().vVelocity.z, -8.0f);
    GcModelDirector::Remove(MrFourCC("cnt1"));
    Gc3DSound::KillSoundSystem();
}

TEST_F(AudioTest, TheGlobalVolumeScalesEverySoundAtItsNextProcess)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a", kSoundVarietyAmbient);
    sound->Play(false, false);
    // The two percentages multiply: 50 * 100 * 0.01 is 50 and gives -1506, while 100 * 10 * 0.01
    // is 10 and gives -5000.
    const struct {
        float global;
        float own;
        const char* sent;
    } cases[] = {{50, 100, "SetVolume -1506"}, {0, 100, "SetVolume -10000"}, {100, 10, "SetVolume -5000"}};
    for (const auto& c : cases) {
        Gc3DSound::SetGlobalVolume(c.global);
        sound->SetVolume(c.own);
        // Drops whatever the setters sent themselves, so that the first call left is the volume
        // Process sends.
        mDevice->Take();
        sound->Process(0.0, 0.1);
        const std::vector<std::string> calls = mDevice->Take();
        ASSERT_FALSE(calls.empty());
        EXPECT_EQ(calls.front(), c.sent);
    }
}
