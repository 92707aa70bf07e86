/*
 * Exercises single sounds from their first play to the release of their buffers: duplicates for
 * overlapping plays, the memory budget, parameter limits, fades, recovery of stopped or lost
 * buffers, bad files and following an object. Most tests write a small archive, prepare a sound
 * with Sound and compare the calls the device recorded. Buffers are made at the first play, so
 * settings made earlier are kept and sent then. Time passes only when a test moves mNow, and
 * finished duplicates are cleared up in Process.
 */
#include "tests/Audio/GfAudioFixture.h"

#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"

#include <cmath>

using Calls = std::vector<std::string>;

TEST_F(AudioTest, APlayMakesTheBufferFromTheFileAndPlaysWithTheSoundsPriority)
{
    WriteSounds({{"step.wav", Wave(8820)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("STEP"); // ".wav" appended
    EXPECT_STREQ(sound->GetRootFilename().c_str(), "Root/data/sounds/STEP.wav");
    EXPECT_FALSE(sound->IsPlaying());
    // Without buffers Stop still reports success and sends nothing to the device.
    EXPECT_EQ(sound->Stop(), 0);
    EXPECT_TRUE(mDevice->Take().empty());

    // Set before a buffer exists, the volume is kept and sent as -1506 once the buffer is made,
    // ahead of the data and the play, so nothing is heard at full volume first.
    sound->SetVolume(50.0f);
    sound->Play(false, false);
    EXPECT_EQ(mDevice->Take(),
              (Calls{"CreateBuffer 8820 0x400B0 -> ok", "SetVolume -1506", "WriteData 8820", "Play 7 0x30"}));
    EXPECT_EQ(mDevice->mData.begin()->second.size(), 8820u);
    // The static byte count grows by the size of the data; the cache compares it with its budget.
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 8820u);
    EXPECT_TRUE(sound->IsPlaying());
    EXPECT_EQ(sound->GetFrequency(), 22050);

    mNow += 100; // the fifth of a second the data lasts is not over
    EXPECT_TRUE(sound->IsPlaying());
    // 250 ms have now passed in all, more than the 200 ms that 8820 bytes last at 44100 bytes a
    // second.
    mNow += 150;
    EXPECT_FALSE(sound->IsPlaying());
}

// The main buffer and the first duplicate start at 0 ms and the second duplicate at 500 ms, each
// lasting 1000 ms. At 1100 ms the first duplicate can go while the second still plays; at 1600 ms
// that one is over too, and only the main buffer is left.
TEST_F(AudioTest, PlaysWhileTheSoundSoundsAreLayeredOnDuplicatesThatEndOnTheirOwn)
{
    WriteSounds({{"a.wav", Wave(44100)}}); // one second
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    sound->SetPosition(1.0f, 2.0f, 3.0f);
    sound->Play(false, false);
    mDevice->Take();
    sound->Play(false, false);
    // The duplicate gets its place before its Play, so it starts where the sound is. The device's
    // z is the negated one, hence -3.
    EXPECT_EQ(mDevice->Take(), (Calls{"DuplicateBuffer -> ok", "Commit",
                                      "3D pos (1 2 -3) vel (0 0 0) cone 360 360 (0 0 1) 0 dist 1 1e+09",
                                      "SetCurrentPosition 0", "Play 7 0x30"}));
    mNow += 500;
    sound->Play(false, false);
    EXPECT_EQ(sound->GetOverlapBuffers().size(), 2u);

    // The duplicates stay where they started; only the main buffer follows the sound.
    sound->SetPosition(5.0f, 0.0f, 0.0f);
    Gc3DSound::SetListenerNeedsProcessing(); // the commit that applies the frame's 3D settings
    // The identifier is copied out, because Process may change the list of duplicates.
    const MtSoundBufferID first = sound->GetOverlapBuffers()[0].Buffer2D;
    sound->Process(0.0, 0.1);
    EXPECT_EQ(mDevice->Get3DParameters(first)->vPosition.x, 1.0f);
    EXPECT_EQ(mDevice->Get3DParameters(sound->GetBuffer())->vPosition.x, 5.0f);

    mNow += 600; // the main buffer and the first duplicate are done
    // Emptying the record first makes the count below cover this one Process.
    mDevice->Take();
    sound->Process(0.0, 0.1);
    EXPECT_EQ(std::count(mDevice->mCalls.begin(), mDevice->mCalls.end(), "ReleaseBuffer"), 1);
    EXPECT_EQ(sound->GetOverlapBuffers().size(), 1u);
    mNow += 500;
    sound->Process(0.0, 0.1);
    EXPECT_TRUE(sound->GetOverlapBuffers().empty());
    EXPECT_EQ(mDevice->BufferCount(), 1u);
}

TEST_F(AudioTest, OverlapAndLoopingDuplicates)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    // With overlap an idle sound plays on a duplicate and its main buffer stays idle.
    sound->Play(false, true);
    // IsPlaying looks at the main buffer alone, so a sound that is heard through a duplicate
    // reports false.
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(sound->GetOverlapBuffers().size(), 1u);
    // A looping play over a playing sound loops on a duplicate that Stop does not reach.
    sound->Play(false, false);
    sound->Play(true, false);
    EXPECT_EQ(sound->GetOverlapBuffers().size(), 2u);
    sound->Stop();
    // Long past the one second of data, so one-shot duplicates have ended and Process removes
    // them; the looping one has no end of its own and stays.
    mNow += 5000;
    sound->Process(0.0, 0.1);
    ASSERT_EQ(sound->GetOverlapBuffers().size(), 1u);
    EXPECT_TRUE(mDevice->GetStatus(sound->GetOverlapBuffers()[0].Buffer2D) & DSBSTATUS_LOOPING);
    // Releasing the buffers ends it.
    sound->DeallocateD3DBuffers();
    // The count of 0 covers the main buffer as well as the duplicates.
    EXPECT_EQ(mDevice->BufferCount(), 0u);
    // A duplicate the device cannot make is no play.
    mDevice->mRefuseDuplicates = true;
    // Here a result other than 0 is the sign of failure, and no entry may stay in the list for a
    // duplicate that was never made.
    EXPECT_NE(sound->Play(false, true), 0);
    EXPECT_TRUE(sound->GetOverlapBuffers().empty());
}

TEST_F(AudioTest, TheCacheEvictsLeastRecentlyPlayedOneShotsBeyondTheBudget)
{
    // The sizes are chosen around a budget of 8388608 bytes: 4000000 + 4000000 + 388608 meets it
    // exactly, and 388609 in place of the last exceeds it by one byte.
    WriteSounds({{"a.wav", Wave(4000000)},
                 {"b.wav", Wave(4000000)},
                 {"fit.wav", Wave(388608)},
                 {"over.wav", Wave(388609)},
                 {"huge.wav", Wave(9000000)}});
    McAutoRefPtr<Gc3DSound> a = Sound("a");
    McAutoRefPtr<Gc3DSound> b = Sound("b");
    McAutoRefPtr<Gc3DSound> fit = Sound("fit");
    McAutoRefPtr<Gc3DSound> over = Sound("over");
    McAutoRefPtr<Gc3DSound> huge = Sound("huge");
    // Uses the same file as fit but is not cacheable. It has buffers of its own, which count
    // towards the memory used all the same.
    McAutoRefPtr<Gc3DSound> area = Sound("fit", kSoundVariety3D, false);

    a->Play(false, false);
    b->Play(false, false);
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 8000000u);
    fit->Play(false, false); // exactly the budget: nothing goes
    EXPECT_TRUE(a->HasBuffers());
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 8388608u);
    // Giving the bytes back returns the count to 8000000, so the next play is decided by the size
    // of over alone.
    fit->Stop();
    fit->DeallocateD3DBuffers();
    over->Play(false, false); // one byte more: the oldest play goes, playing or not
    EXPECT_FALSE(a->HasBuffers());
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->HasBuffers());
    // The least recently played sound comes first. Releasing its buffers did not take fit off the
    // list; it keeps its place without holding any memory.
    EXPECT_EQ(Gc3DSound::LRUList(), (std::vector<Gc3DSound*>{b, fit, over}));

    // A looping play leaves the list and is never evicted; an area sound is never listed.
    b->Play(true, false);
    area->Play(true, false);
    EXPECT_EQ(Gc3DSound::LRUList(), (std::vector<Gc3DSound*>{fit, over}));
    huge->Play(false, false); // the list runs empty; the sound gets its buffers all the same
    EXPECT_TRUE(huge->HasBuffers());
    EXPECT_TRUE(b->HasBuffers());
    EXPECT_TRUE(area->HasBuffers());
    EXPECT_FALSE(over->HasBuffers());
    // The sum is 13388608 and lies above the budget: the looping b and the area sound cannot be
    // evicted, and huge is larger than the budget by itself.
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 4000000u + 388608u + 9000000u);

    // An evicted sound reads its file again at its next play.
    mDevice->Take();
    a->Play(false, false);
    // The call belongs to huge, the one sound left on the list, which is stopped before its
    // buffers go.
    EXPECT_EQ(mDevice->mCalls.front(), "Stop"); // the cache makes room first
    EXPECT_TRUE(a->HasBuffers());
}

TEST_F(AudioTest, ParameterArithmetic)
{
    WriteSounds({{"a.wav", Wave(4410)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    // Frequencies are held between 100 and 100000: 22050 - 30000 ends at 100, and 22050 + 90000 at
    // 100000.
    sound->SetFrequency(22050);
    sound->DecreaseFrequency(30000);
    EXPECT_EQ(sound->GetFrequency(), 100);
    sound->SetFrequency(22050);
    sound->IncreaseFrequency(90000);
    EXPECT_EQ(sound->GetFrequency(), 100000);

    // A changed angle that stays within the circle stops at the other one: 300 + 50 is held to the
    // outside 330, and 360 - 100 is held to the inside 300. A result at or past an end of the
    // circle takes that end whatever the other angle is: 340 + 30 gives 360 beside an outside of
    // 350, and 90 - 90 gives 0 beside an inside of 30.
    const struct {
        MtLong inside, outside;
        void (*change)(Gc3DSound&);
        MtULong wantInside, wantOutside;
    } cones[] = {
        {300, 330, [](Gc3DSound& s) { s.IncreaseInsideConeAngle(50); }, 330, 330},
        {340, 350, [](Gc3DSound& s) { s.IncreaseInsideConeAngle(30); }, 360, 350},
        {300, 360, [](Gc3DSound& s) { s.DecreaseOutsideConeAngle(100); }, 300, 300},
        {30, 90, [](Gc3DSound& s) { s.DecreaseOutsideConeAngle(90); }, 30, 0},
        {30, 90, [](Gc3DSound& s) { s.DecreaseInsideConeAngle(50); }, 0, 90},
        {30, 350, [](Gc3DSound& s) { s.IncreaseOutsideConeAngle(50); }, 30, 360},
    };
    for (const auto& cone : cones) {
        // Both angles are set anew for each case, so no case depends on the result of the one
        // before.
        sound->SetConeAngles(cone.inside, cone.outside);
        cone.change(*sound);
        EXPECT_EQ(sound->GetConeAngle(false), cone.wantInside) << cone.inside << " " << cone.outside;
        EXPECT_EQ(sound->GetConeAngle(true), cone.wantOutside) << cone.inside << " " << cone.outside;
    }

    // A zero vector has no direction to normalize; the call succeeds and the cone faces along +z.
    EXPECT_EQ(sound->SetConeOrientation(0.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(sound->GetConeOrientationComponent(kVectorComponentZ), 1.0f);
    sound->SetConeOrientation(0.0f, 3.0f, 4.0f);
    // Orientations are normalized: (0, 3, 4) has length 5, so y becomes 3 / 5.
    EXPECT_FLOAT_EQ(sound->GetConeOrientationComponent(kVectorComponentY), 0.6f);
    // An index past z reads as infinity for a sound, unlike the listener's getter, which gives 0.
    EXPECT_TRUE(std::isinf(sound->GetPositionComponent(3)));
    EXPECT_TRUE(std::isinf(sound->GetVelocityComponent(kVectorComponentX))); // no buffer yet

    sound->SetPlayOffset(1.5f);
    sound->Play(false, false);
    mDevice->Take();
    EXPECT_EQ(sound->SetPlayOffset(1.5f), 0);
    // The offset is in seconds and the device takes bytes: 1.5 * 44100 is 66150.
    EXPECT_EQ(mDevice->Take(), Calls{"SetCurrentPosition 66150"});
    EXPECT_EQ(sound->SetPan(500), 0); // not panable
    EXPECT_TRUE(mDevice->Take().empty());

    McAutoRefPtr<Gc3DSound> plain = new Gc3DSound; // never prepared: defined defaults
    EXPECT_TRUE(std::isinf(plain->GetVolume()));
    EXPECT_EQ(plain->GetFrequency(), -1);
    // Setting a volume has no effect before InitThisSound; the getter goes on returning infinity.
    plain->SetVolume(20.0f);
    EXPECT_TRUE(std::isinf(plain->GetVolume()));
    EXPECT_EQ(plain->Play(false, false), 0);
    // Play on an unprepared sound returns 0 while SetPosition returns 1, so the result of Play
    // does not tell whether anything is heard.
    EXPECT_EQ(plain->SetPosition(1.0f, 1.0f, 1.0f), 1);
    plain->CleanupBeforeKill();
    EXPECT_EQ(plain->GetPositionComponent(kVectorComponentX), 0.0f); // released storage reads as the origin
}

TEST_F(AudioTest, AFadeMovesTheVolumeOnFramesWhereTheSoundPlays)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a", kSoundVarietyAmbient);
    sound->SetVolume(0.0f);
    // Looped, because the steps run to 3000 ms and the file lasts one second. The fade moves on
    // frames where the sound plays, so a one-shot would leave it unfinished.
    sound->Play(true, false);
    sound->DriftToVolume(100.0f, 2.0f);
    // From 0 to 100 in 2 s the volume is linear in time: 1000 ms gives 50 and 1500 ms gives 75.
    // Past the end it stays at the target.
    const struct {
        DWORD after;
        float volume;
    } steps[] = {{0, 0.0f}, {1000, 50.0f}, {1500, 75.0f}, {2000, 100.0f}, {3000, 100.0f}};
    const DWORD start = mNow;
    for (const auto& step : steps) {
        // Set from the start rather than added up, so the times in the table are measured from the
        // beginning of the fade.
        mNow = start + step.after;
        sound->Process(0.0, 0.1);
        EXPECT_FLOAT_EQ(sound->GetVolume(), step.volume) << step.after;
    }
    sound->SetVolume(20.0f); // the fade has ended: nothing moves the volume any more
    // A fade that was still running would write 100 over the 20 in this Process.
    sound->Process(0.0, 0.1);
    EXPECT_EQ(sound->GetVolume(), 20.0f);
}

TEST_F(AudioTest, ALoopWhoseVoiceWasTakenRestartsAndALostBufferIsRefilled)
{
    WriteSounds({{"a.wav", Wave(4410)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a", kSoundVarietyAmbient);
    sound->Play(true, false);
    // Stops the buffer behind the sound's back. The sound still means to loop, which is how
    // Process can tell a lost voice from a sound that was stopped on purpose.
    mDevice->Stop(sound->GetBuffer());
    mDevice->mForcedStatus[sound->GetBuffer()] = DSBSTATUS_TERMINATED;
    mDevice->Take();
    sound->Process(0.0, 0.1);
    EXPECT_EQ(mDevice->Take(), Calls{"Play 7 0x31"});

    // A lost DirectSound buffer has to be restored before it can be written, and its contents are
    // gone, so the whole data is written again.
    mDevice->mForcedStatus[sound->GetBuffer()] = DSBSTATUS_BUFFERLOST;
    sound->Process(0.0, 0.1);
    const Calls calls = mDevice->Take();
    // Guards the two indexed reads; the calls that may follow them are left open.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Restore");
    EXPECT_EQ(calls[1], "WriteData 4410");
}

TEST_F(AudioTest, SetVarietyRemakesTheBuffersAndPlaysOnFromTheStart)
{
    WriteSounds({{"a.wav", Wave(44100)}});
    // Returning 0 does not mean that the variety changed: without buffers the request is dropped
    // and not kept for the first play.
    McAutoRefPtr<Gc3DSound> idle = Sound("a", kSoundVarietyAmbient);
    EXPECT_EQ(idle->SetVariety(kSoundVariety3D), 0);
    EXPECT_EQ(idle->GetVariety(), kSoundVarietyAmbient); // no buffers: nothing changes

    McAutoRefPtr<Gc3DSound> sound = Sound("a", kSoundVarietyAmbient);
    sound->Play(true, false);
    mDevice->Take();
    sound->SetVariety(kSoundVariety3D);
    // The old buffer is stopped and released before the new one is created, so the two never exist
    // side by side. The volume is sent to the new buffer again, and the loop goes on with the same
    // priority, 7.
    EXPECT_EQ(mDevice->Take(), (Calls{"Stop", "ReleaseBuffer", "CreateBuffer 44100 0x400B0 -> ok",
                                      "SetVolume 0", "WriteData 44100", "WriteData 44100", "Play 7 0x1"}));
    EXPECT_TRUE(sound->IsPlayingLooping());
}

TEST_F(AudioTest, BadWaveFilesLeaveTheSoundSilentWithoutBuffers)
{
    // Byte 40 is the low byte of the data size: 0xF0 claims 240 bytes where 100 follow.
    std::vector<MtUInt8> pastEnd = Wave(100);
    pastEnd[40] = 0xF0; // a data size past the member's end
    // Sound prepares 3D sounds by default, and DirectSound's 3D buffers take mono data only, so
    // two channels are refused.
    MtWaveFormat stereo;
    stereo.mChannels = 2;
    MtWaveFormat wide;
    wide.mBits = 24;
    // Byte 20 holds the format tag; 1 is plain PCM, and a 2 there has to be refused.
    std::vector<MtUInt8> compressed = Wave(100);
    compressed[20] = 2;
    WriteSounds({{"pastend.wav", pastEnd},
                 {"short.wav", std::vector<MtUInt8>(30, 0)},
                 {"stereo3d.wav", Wave(100, stereo)},
                 {"wide.wav", Wave(99, wide)},
                 {"adpcm.wav", compressed},
                 {"empty.wav", Wave(0)}});
    // The name "missing" is in no archive entry, and short has 30 bytes where the header alone
    // takes 44.
    for (const char* name : {"pastend", "short", "stereo3d", "wide", "adpcm", "empty", "missing"}) {
        McAutoRefPtr<Gc3DSound> sound = Sound(name);
        // Play returns 0 for each of these files, so a caller learns from HasBuffers or IsPlaying
        // whether it worked.
        EXPECT_EQ(sound->Play(true, false), 0) << name;
        EXPECT_FALSE(sound->HasBuffers()) << name;
        EXPECT_FALSE(sound->IsPlaying()) << name;
        // Process has to cope with a sound that was asked to loop but has no buffers.
        sound->Process(0.0, 0.1);
    }
    // A load that fails must leave neither bytes in the count nor a buffer on the device.
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 0u);
    EXPECT_EQ(mDevice->BufferCount(), 0u);
}

TEST_F(AudioTest, PreparingASoundAgainGivesItsBuffersBack)
{
    WriteSounds({{"a.wav", Wave(4410)}, {"b.wav", Wave(8820)}});
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    sound->Play(false, false);
    McAutoRefPtr<Gc3DSound> copy = new Gc3DSound;
    *copy = *sound;
    // Assignment gives the copy buffers of its own, so preparing the original again does not take
    // them away.
    EXPECT_TRUE(copy->HasBuffers());
    sound->InitThisSound(McFixedStringTemplate<255>("Root/data/sounds/b"), kSoundVarietyAmbient, 1, false,
                         false);
    // The new buffers are made at once, without a play. The copy's 4410 bytes and the 8820 of b
    // remain; had the first buffer been kept, the sum would be 17640 with three buffers.
    EXPECT_EQ(Gc3DSound::sBufferMemoryUsed, 4410u + 8820u);
    EXPECT_EQ(mDevice->BufferCount(), 2u);
}

TEST_F(AudioTest, ASoundFollowsTheMoveableObjectRegisteredUnderItsIdentifier)
{
    const McIdentifier crate(MrFourCC("crat"));
    McFixedStringTemplate<64> table("Root/none.slb");
    McFixedStringTemplate<32> name("crat");
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj;
    object->mMoveInterpreter = new GcObjectMoveInterpreter("Root/", table, name, kNoIdentifier, crate);
    ASSERT_TRUE(GcAreaDirector::Add(object, crate));
    McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
    sound->SyncToObject(McIdentifier(MrFourCC("none")));
    EXPECT_EQ(sound->GetPosition().mX, 0.0f) << "nothing registered: nothing followed";

    // The sound is tied to the object before the object moves. Place and facing are read from it
    // at each query, so the later changes show without another call.
    sound->SyncToObject(crate);
    object->mMoveInterpreter->mPosition = McPoint3d(3, 4, 5);
    object->mMoveInterpreter->mForwardVector = McVector(1, 0, 0);
    EXPECT_EQ(sound->GetPosition().mZ, 5.0f);
    EXPECT_EQ(sound->GetConeOrientation().mX, 1.0f);
    GcAreaDirector::Remove(crate);
    object->mMoveInterpreter->mPosition = McPoint3d(6, 0, 0);
    EXPECT_EQ(sound->GetPosition().mX, 6.0f) << "the sound keeps the object it follows alive";
}

TEST_F(AudioTest, ASoundFollowsACharactersPlaceAndFacing)
{
    const McIdentifier id(MrFourCC("grub"));
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
    ASSERT_TRUE(GcModelDirector::Insert(character, id));
    McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
    // Gives the cone a known direction, so the check after the failed lookup can show that it was
    // left alone.
    sound->SetConeOrientation(0, 0, 1);
    sound->SyncToCharacter(McIdentifier(MrFourCC("none")));
    EXPECT_EQ(sound->GetConeOrientation().mZ, 1.0f) << "nothing registered: nothing followed";

    sound->SyncToCharacter(id);
    character->mMoveInterpreter->mPosition = McPoint3d(3, 4, 5);
    character->mMoveInterpreter->mForwardVector = McVector(-1, 0, 0);
    EXPECT_EQ(sound->GetPosition().mZ, 5.0f);
    EXPECT_EQ(sound->GetConeOrientation().mX, -1.0f);
    EXPECT_EQ(sound->GetConeOrientation().mZ, 0.0f);
    // The director is static and would carry the character into the next test.
    GcModelDirector::Remove(id);
}

TEST_F(AudioTest, ASoundFollowsAVectorProjectilesFlight)
{
    McAutoRefPtr<GcVectorProjectile> bolt =
        new GcVectorProjectile(MrFourCC("bolt"), "", "", 10.0f, 1.0f, 4.0, 0.0f, 1, kNoProj);
    McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
    sound->SyncToProjectile(nullptr);
    EXPECT_EQ(sound->GetPosition().mX, 0.0f) << "no projectile: nothing followed";
    // A projectile is handed over directly instead of being looked up by identifier; the cone then
    // takes its shooting direction.
    sound->SyncToProjectile(bolt);
    bolt->SetPosition(1, 2, 3);
    bolt->mShootDirection = McVector(0, 1, 0);
    EXPECT_EQ(sound->GetPosition().mZ, 3.0f);
    EXPECT_EQ(sound->GetConeOrientation().mY, 1.0f);
    // The raw pointer holds no reference. Once bolt is cleared, the sound's own reference is all
    // that keeps it valid for the next call.
    GcVectorProjectile* flying = bolt;
    bolt = nullptr;
    flying->SetPosition(4, 0, 0);
    EXPECT_EQ(sound->GetPosition().mX, 4.0f) << "the sound keeps the projectile it follows alive";
}
