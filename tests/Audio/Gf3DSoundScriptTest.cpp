// The script class "Gc3DSound" called as game scripts call it: each function once, with the
// effect it has on the sound system, the sound or what the backend receives.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "ProjectilesAndTools/Projectiles/GfVectorProjectile.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/Audio/GfAudioFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace {

// What several getters answer when there is nothing to give: the volume of a sound without a
// variety, or component 3 of a position or velocity.
constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Runs the functions through the script machine, so that the conversion of arguments and results
// is tested along with the sound. The helpers report a script error without ending the test.
class SoundScriptTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        GrLinkSoundScripts();
        WriteSounds({{"a.wav", Wave(44100)}}); // one second at 22,050 Hz
    }

    // For functions called on the class itself. The arguments are script pushes in text form, as
    // PushInt and its like make them, and what is left out of the list is left out of the call.
    static McOSIVariant Call(const char* function, const std::vector<std::string>& arguments = {})
    {
        const auto [status, result] = RunScript("Gc3DSound", function, arguments);
        EXPECT_EQ(status.mError, _kNoException) << function;
        return result;
    }

    // The same for a method of one sound, which goes in as a variant ahead of the arguments.
    static McOSIVariant Call(Gc3DSound* sound, const char* method,
                             const std::vector<std::string>& arguments = {})
    {
        const auto [status, result] = RunMethod("Gc3DSound", method, CreateVariant(sound), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method;
        return result;
    }

    // A sound made and named by the script, as an area script makes its sounds.
    static McAutoRefPtr<Gc3DSound> ScriptSound(long long variety)
    {
        // The holder looks after the variant until the end of this function; the returned pointer
        // keeps the sound beyond that.
        McOSIVariantHolder made(Call("Create"));
        McAutoRefPtr<Gc3DSound> sound = MrOSIObjectOf<Gc3DSound>(made.Get());
        EXPECT_TRUE(sound);
        // The name goes in without its extension; the sound adds ".wav" itself. The three
        // arguments after the variety are left out.
        EXPECT_EQ(
            Call(sound, "InitThisSound", {PushString("Root/data/sounds/a"), PushInt(variety)}).AsInteger(),
            0);
        return sound;
    }

    // Compares the beginning alone, as the device records a call together with its arguments. It
    // searches what has gathered in the list since it was last emptied.
    bool DeviceWasCalled(const std::string& prefix)
    {
        return std::any_of(mDevice->mCalls.begin(), mDevice->mCalls.end(),
                           [&](const std::string& call) { return call.starts_with(prefix); });
    }
};

// Checks the variant's type before reading it, so that a getter returning the wrong kind of number
// fails even where the value would match.
float Float(const McOSIVariant& value)
{
    EXPECT_EQ(value.type, kOSIFloat);
    return value.AsFloat();
}

MtLong Integer(const McOSIVariant& value)
{
    EXPECT_EQ(value.type, kOSIInteger);
    return value.AsInteger();
}

TEST_F(SoundScriptTest, CreateGivesANamelessSoundThatInitThisSoundPrepares)
{
    McOSIVariantHolder made(Call("Create"));
    ASSERT_EQ(made.Get().type, theOSIType<Gc3DSound>());
    McAutoRefPtr<Gc3DSound> sound = MrOSIObjectOf<Gc3DSound>(made.Get());
    ASSERT_TRUE(sound);
    // Before InitThisSound the sound exists but has neither volume nor frequency; infinity and -1
    // stand for that.
    EXPECT_EQ(Float(Call(sound, "GetVolume")), kInfinity) << "no variety yet";
    EXPECT_EQ(Integer(Call(sound, "GetFrequency")), -1);

    // Variety and flags take the low byte: 0x103 is 3D, 257 is true, 256 false.
    EXPECT_EQ(Integer(Call(sound, "InitThisSound",
                           {PushString("Root/data/sounds/a"), PushInt(0x103), PushInt(9), PushInt(256),
                            PushInt(257)})),
              0);
    EXPECT_STREQ(sound->GetRootFilename().c_str(), "Root/data/sounds/a.wav");
    EXPECT_EQ(sound->GetVoicePriority(), 9u);
    EXPECT_TRUE(DeviceWasCalled("CreateBuffer 44100 0x400B0")) << "not deferred: the 3D buffer is made now";
    // None of these four were passed in: the frequency comes from the wave, the others are what a
    // 3D sound starts with.
    EXPECT_EQ(Float(Call(sound, "GetVolume")), 100.0f);
    EXPECT_EQ(Integer(Call(sound, "GetFrequency")), 22050);
    EXPECT_EQ(Integer(Call(sound, "GetConeAngle")), 360);
    EXPECT_EQ(Float(Call(sound, "GetMaxDistance")), 10000.0f);

    // Left out, the arguments are 0: variety unknown, nothing made.
    McAutoRefPtr<Gc3DSound> bare = ScriptSound(0);
    EXPECT_EQ(Float(Call(bare, "GetVolume")), kInfinity);

    EXPECT_EQ(Integer(Call(sound, "CleanupBeforeKill")), 0);
    // The cleanup lets the device's buffer go while the sound object itself is still held here.
    EXPECT_EQ(sound->GetBuffer(), 0u);
    EXPECT_TRUE(DeviceWasCalled("ReleaseBuffer"));
}

TEST_F(SoundScriptTest, EachSoundMethodReachesTheSound)
{
    McAutoRefPtr<Gc3DSound> sound = ScriptSound(kSoundVariety3D);
    // The rows run in this order on one and the same sound, and each starts from what the earlier
    // ones left: a getter's row expects the value its setter's row put in, and the row for the
    // device expects the distances, angles and position set above it. A row moved or taken out
    // changes what later rows must expect.
    const struct {
        const char* mMethod;
        std::vector<std::string> mArguments;
        std::function<void(const McOSIVariant&)> mCheck;
    } rows[] = {
        {"SetVolume", {PushFloat(40)}, [&](auto&) { EXPECT_EQ(sound->GetVolume(), 40.0f); }},
        {"GetVolume", {}, [](auto& r) { EXPECT_EQ(Float(r), 40.0f); }},
        {"SetFrequency", {PushInt(11025)}, [&](auto&) { EXPECT_EQ(sound->GetFrequency(), 11025); }},
        {"GetFrequency", {}, [](auto& r) { EXPECT_EQ(Integer(r), 11025); }},
        {"SetMinDistance", {PushFloat(2.5f)}, [&](auto&) { EXPECT_EQ(sound->GetMinDistance(), 2.5f); }},
        {"GetMinDistance", {}, [](auto& r) { EXPECT_EQ(Float(r), 2.5f); }},
        {"SetMaxDistance", {PushFloat(900)}, [&](auto&) { EXPECT_EQ(sound->GetMaxDistance(), 900.0f); }},
        {"GetMaxDistance", {}, [](auto& r) { EXPECT_EQ(Float(r), 900.0f); }},
        {"SetConeAngles",
         {PushInt(90), PushInt(200)},
         [&](auto&) { EXPECT_EQ(sound->GetConeAngle(true), 200u); }},
        {"GetConeAngle", {}, [](auto& r) { EXPECT_EQ(Integer(r), 90) << "the inside angle"; }},
        {"GetConeAngle", {PushInt(257)}, [](auto& r) { EXPECT_EQ(Integer(r), 200) << "the outside angle"; }},
        {"GetConeAngle", {PushInt(256)}, [](auto& r) { EXPECT_EQ(Integer(r), 90) << "256 is false"; }},
        {"SetConeOutsideVolume",
         {PushInt(30)},
         [&](auto&) { EXPECT_EQ(sound->GetConeOutsideVolume(), 30.0f); }},
        {"GetConeOutsideVolume", {}, [](auto& r) { EXPECT_EQ(Float(r), 30.0f); }},
        {"SetPosition",
         {PushFloat(1), PushFloat(2), PushFloat(3)},
         [&](auto& r) {
             // The result tells nothing of the position, so the check looks at the sound as well.
             EXPECT_EQ(Integer(r), 0) << "its own storage already";
             EXPECT_EQ(sound->GetPosition().mZ, 3.0f);
         }},
        {"GetPositionComponent", {PushInt(0)}, [](auto& r) { EXPECT_EQ(Float(r), 1.0f); }},
        {"GetPositionComponent",
         {PushInt(0x102)},
         [](auto& r) { EXPECT_EQ(Float(r), 3.0f) << "the low byte"; }},
        {"GetPositionComponent", {PushInt(3)}, [](auto& r) { EXPECT_EQ(Float(r), kInfinity); }},
        {"SetConeOrientation",
         {PushFloat(0), PushFloat(2), PushFloat(0)},
         [&](auto&) { EXPECT_EQ(sound->GetConeOrientation().mY, 1.0f) << "normalized"; }},
        {"GetConeOrientationComponent", {PushInt(1)}, [](auto& r) { EXPECT_EQ(Float(r), 1.0f); }},
        {"GetConeOrientationComponent", {PushInt(2)}, [](auto& r) { EXPECT_EQ(Float(r), 0.0f); }},
        {"UpdateBufferParametersToD3D",
         {},
         [&](auto& r) {
             // Alone among the rows checked for it, this method gives the script no value back,
             // not even 0.
             EXPECT_EQ(r.type, kOSINothing);
             // The parameters are handed over as deferred settings; the device takes them up at
             // this commit, so reading them earlier would show the old ones.
             Gc3DSound::GetDirectSoundInterface()->CommitDeferredSettings();
             const DS3DBUFFER* applied = mDevice->Get3DParameters(sound->GetBuffer());
             ASSERT_TRUE(applied);
             EXPECT_EQ(applied->flMinDistance, 2.5f);
             EXPECT_EQ(applied->flMaxDistance, 900.0f);
             EXPECT_EQ(applied->vPosition.z, -3.0f) << "z negated for the device";
             EXPECT_EQ(applied->dwInsideConeAngle, 90u);
             EXPECT_EQ(applied->dwOutsideConeAngle, 200u);
         }},
        {"GetVelocityComponent", {PushInt(0)}, [](auto& r) { EXPECT_EQ(Float(r), 0.0f) << "sent at rest"; }},
        {"GetVelocityComponent", {PushInt(3)}, [](auto& r) { EXPECT_EQ(Float(r), kInfinity); }},
        {"IsPlaying", {}, [](auto& r) { EXPECT_EQ(Integer(r), 0); }},
        {"Play",
         {PushInt(257)},
         [&](auto& r) {
             // The flag's low byte counts: 257 is 0x101, whose low byte is 1, so the sound loops.
             EXPECT_EQ(Integer(r), 0);
             EXPECT_TRUE(sound->IsPlayingLooping()) << "257 asks for a loop";
         }},
        {"IsPlaying", {}, [](auto& r) { EXPECT_EQ(Integer(r), 1); }},
        {"SetPlayOffset",
         {PushFloat(0.5f)},
         [&](auto&) {
             // The offset is in seconds, the device's position in bytes: 0.5 times 44,100 is
             // 22,050.
             EXPECT_TRUE(DeviceWasCalled("SetCurrentPosition 22050")) << "half of 44,100 bytes a second";
         }},
        {"Stop", {}, [&](auto&) { EXPECT_FALSE(sound->IsPlaying()); }},
        {"Play", {}, [&](auto&) { EXPECT_TRUE(sound->IsPlaying() && !sound->IsPlayingLooping()); }},
        {"StopReset",
         {},
         [&](auto&) {
             EXPECT_FALSE(sound->IsPlaying());
             // Setting the position back must be the last call the device gets, which is what sets
             // this method apart from Stop.
             EXPECT_EQ(mDevice->mCalls.back(), "SetCurrentPosition 0");
         }},
        {"SetPan", {PushInt(-300)}, [&](auto& r) { EXPECT_EQ(Integer(r), 0) << "a 3D sound has no pan"; }},
        {"GetPan", {}, [](auto& r) { EXPECT_EQ(Integer(r), 0); }},
        {"SetOldPosition",
         {PushFloat(1), PushFloat(2), PushFloat(1)},
         [&](auto& r) {
             EXPECT_EQ(Integer(r), 0);
             // A frame of half a second from z 1 to z 3: 4 a second along z.
             sound->Play(false, false);
             // Asks for an update before Process, which is then given a frame of 0.5 s. The
             // position is still z 3 from the SetPosition row, so the velocity is (3 - 1) / 0.5 =
             // 4.
             Gc3DSound::SetListenerNeedsProcessing();
             sound->Process(0.0, 0.5);
             EXPECT_EQ(sound->GetVelocityComponent(kVectorComponentZ), 4.0f);
         }},
    };
    for (const auto& row : rows) {
        // Empties the list for each row, so that DeviceWasCalled cannot be satisfied by a call an
        // earlier row made.
        mDevice->mCalls.clear();
        const auto run = RunMethod("Gc3DSound", row.mMethod, CreateVariant<Gc3DSound>(sound), row.mArguments);
        // Ends the whole test at a script error, since the later rows build on this one.
        ASSERT_EQ(run.first.mError, _kNoException) << row.mMethod;
        // Adds the method's name to failures inside mCheck, which otherwise would not say which
        // row they belong to.
        SCOPED_TRACE(row.mMethod);
        row.mCheck(run.second);
    }
}

TEST_F(SoundScriptTest, APanableSoundPansAndAFadeRunsOnTheClock)
{
    McAutoRefPtr<Gc3DSound> sound = ScriptSound(kSoundVarietyPanable);
    Call(sound, "Play", {PushInt(1)}); // looping: the second-long sound plays through the fade
    EXPECT_EQ(Integer(Call(sound, "SetPan", {PushInt(-300)})), 0);
    // The value comes back as set, where the same call on a 3D sound leaves the pan at 0.
    EXPECT_EQ(Integer(Call(sound, "GetPan")), -300);

    Call(sound, "SetVolume", {PushFloat(0)});
    EXPECT_EQ(Integer(Call(sound, "DriftToVolume", {PushFloat(100), PushFloat(2)})), 0);
    EXPECT_EQ(sound->GetVolume(), 0.0f) << "nothing before the next process";
    // The fade goes by this clock and not by the time given to Process, which is 1.0 in both calls
    // below: one second of two brings the volume from 0 to about 50.
    mNow += 1000;
    sound->Process(0.0, 1.0);
    EXPECT_NEAR(Float(Call(sound, "GetVolume")), 50.0f, 0.5f);
    // Now 2.5 s into a fade of 2 s: the volume must stop at 100 and not run past it.
    mNow += 1500;
    sound->Process(0.0, 1.0);
    EXPECT_EQ(Float(Call(sound, "GetVolume")), 100.0f);
}

TEST_F(SoundScriptTest, ASoundFollowsWhatTheScriptNames)
{
    const McIdentifier grub(MrFourCC("grub")), crate(MrFourCC("crat"));
    McAutoRefPtr<GcCharacter> character = new GcCharacter;
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(grub, 0);
    // The script passes a character or an object by identifier, so both have to be entered with
    // their director before the sound can find them.
    ASSERT_TRUE(GcModelDirector::Insert(character, grub));
    character->mMoveInterpreter->mPosition = McPoint3d(3, 4, 5);
    character->mMoveInterpreter->mForwardVector = McVector(-1, 0, 0);

    McFixedStringTemplate<64> table("Root/none.slb");
    McFixedStringTemplate<32> name("crat");
    const McAutoRefPtr<GcMoveableObj> object = new GcMoveableObj;
    object->mMoveInterpreter = new GcObjectMoveInterpreter("Root/", table, name, kNoIdentifier, crate);
    ASSERT_TRUE(GcAreaDirector::Add(object, crate));
    object->mMoveInterpreter->mPosition = McPoint3d(7, 8, 9);
    object->mMoveInterpreter->mForwardVector = McVector(0, 1, 0);

    // The projectile is entered nowhere: the script hands over the object itself.
    McAutoRefPtr<GcVectorProjectile> bolt =
        new GcVectorProjectile(MrFourCC("bolt"), "", "", 10.0f, 1.0f, 4.0, 0.0f, 1, kNoProj);
    bolt->SetPosition(-1, -2, -3);
    bolt->mShootDirection = McVector(0, 0, -1);

    McAutoRefPtr<Gc3DSound> sound = ScriptSound(kSoundVariety3D);
    // Each of the three sources has a position and a facing of its own, so a sound still standing
    // where the row before left it would fail. The facings have length 1 along an axis, which
    // allows exact comparison after normalizing.
    const struct {
        const char* mMethod;
        McOSIVariant mArgument;
        McPoint3d mPosition;
        McVector mFacing;
    } rows[] = {
        {"SyncToCharacter", CreateVariant(MtULong(grub.mIdentifier)), {3, 4, 5}, {-1, 0, 0}},
        {"SyncToObject", CreateVariant(MtULong(crate.mIdentifier)), {7, 8, 9}, {0, 1, 0}},
        {"SyncToProjectile", CreateVariant<GcVectorProjectile>(bolt), {-1, -2, -3}, {0, 0, -1}},
    };
    for (const auto& row : rows) {
        // The script holds the sound and the argument in its variables and passes both on.
        const auto [status, result] =
            RunScriptCall("Gc3DSound", row.mMethod, {CreateVariant<Gc3DSound>(sound), row.mArgument},
                          {"GetVariableValue 0", "GetVariableValue 1"});
        ASSERT_EQ(status.mError, _kNoException) << row.mMethod;
        EXPECT_EQ(Integer(result), 0) << row.mMethod;
        // The position is read back through the script and the facing from the sound itself.
        EXPECT_EQ(Float(Call(sound, "GetPositionComponent", {PushInt(2)})), row.mPosition.mZ) << row.mMethod;
        EXPECT_EQ(Float(Call(sound, "GetPositionComponent", {PushInt(0)})), row.mPosition.mX) << row.mMethod;
        EXPECT_EQ(sound->GetConeOrientation().mX, row.mFacing.mX) << row.mMethod;
        EXPECT_EQ(sound->GetConeOrientation().mY, row.mFacing.mY) << row.mMethod;
        EXPECT_EQ(sound->GetConeOrientation().mZ, row.mFacing.mZ) << row.mMethod;
    }
    // The directors keep their entries beyond this test, so both are taken out again.
    GcModelDirector::Remove(grub);
    GcAreaDirector::Remove(crate);
    Call(sound, "CleanupBeforeKill");
}

TEST_F(SoundScriptTest, TheSoundSystemFunctions)
{
    EXPECT_EQ(Integer(Call("SetPresetEnvironmentEAX", {PushInt(12)})), 0);
    EXPECT_EQ(Integer(Call("SetGlobalVolume", {PushFloat(60)})), 0);
    EXPECT_EQ(Float(Call("GetGlobalVolume")), 60.0f);

    // mSetting refers to the sound system's own static factor, which lets the loop compare what
    // the setter stored with what the getter reads.
    const struct {
        const char* mSetter;
        const char* mGetter;
        float& mSetting;
        float mValue;
    } factors[] = {
        {"SetListenerDistanceFactor", "GetListenerDistanceFactor", Gc3DSound::sDistanceFactor, 2.5f},
        {"SetListenerDopplerFactor", "GetListenerDopplerFactor", Gc3DSound::sDopplerFactor, 3.0f},
        {"SetListenerRolloffFactor", "GetListenerRolloffFactor", Gc3DSound::sRolloffFactor, 0.15f},
    };
    for (const auto& f : factors) {
        EXPECT_EQ(Integer(Call(f.mSetter, {PushFloat(f.mValue)})), 0) << f.mSetter;
        EXPECT_EQ(f.mSetting, f.mValue) << f.mSetter;
        // Setter and getter look at different places: the setter changes the stored factor at
        // once, the getter asks the device, which still has 1.
        EXPECT_EQ(Float(Call(f.mGetter)), 1.0f) << f.mGetter << ": the device's, until the next update";
    }

    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    // The main character is the one entered as "cnt1"; the listener takes its position and facing
    // from here.
    ASSERT_TRUE(GcModelDirector::Insert(hero, MrFourCC("cnt1")));
    hero->mMoveInterpreter->mPosition = McPoint3d(1, 2, 3);
    hero->mMoveInterpreter->mForwardVector = McVector(1, 0, 0);
    EXPECT_EQ(Integer(Call("SyncListenerToMainCharacter")), 0);
    // The listener reaches the device with a playing sound's process.
    McAutoRefPtr<Gc3DSound> sound = Sound("a");
    // Looped, so that it is still playing at both Process calls of this test.
    sound->Play(true, false);
    Gc3DSound::SetListenerNeedsProcessing();
    sound->Process(0.0, 0.5);
    // The same getters as before the update, now with the values the setters stored.
    for (const auto& f : factors)
        EXPECT_EQ(Float(Call(f.mGetter)), f.mValue) << f.mGetter;

    // The low byte picks the component: 0x100 is 0, the x axis, where going from 0 to 1 in half a
    // second gives 2. Component 3 gives 0 here, unlike the sound's own getters, which answer
    // infinity.
    const struct {
        const char* mGetter;
        long long mComponent;
        float mExpected;
    } components[] = {
        {"GetListenerPositionComponent", 0, 1.0f},     {"GetListenerPositionComponent", 2, 3.0f},
        {"GetListenerPositionComponent", 3, 0.0f},     {"GetListenerFrontComponent", 0, 1.0f},
        {"GetListenerFrontComponent", 2, 0.0f},        {"GetListenerUpComponent", 1, 1.0f},
        {"GetListenerVelocityComponent", 2, 6.0f}, // from the origin to z 3 in half a second
        {"GetListenerVelocityComponent", 0x100, 2.0f},
    };
    for (const auto& c : components)
        EXPECT_EQ(Float(Call(c.mGetter, {PushInt(c.mComponent)})), c.mExpected)
            << c.mGetter << " " << c.mComponent;

    // Stands at z 6 and looks at z 10, straight along z, at a place other than the hero's, so the
    // listener must really move.
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({4, 5, 6}, {4, 5, 10}, {0, 1, 0}, 45.0f, 1.0f, 0.01f, 1000.0f);
    // Kept to be put back at the end: the game's camera is static and must not go on pointing to
    // this test's own.
    GcZorvCamera* const previous = GcGame::sCamera;
    GcGame::sCamera = camera;
    EXPECT_EQ(Integer(Call("SyncListenerToCamera")), 0);
    // Asked for again before the second Process, as it was before the first, so that the camera's
    // values reach the device.
    Gc3DSound::SetListenerNeedsProcessing();
    sound->Process(0.0, 0.5);
    EXPECT_EQ(Float(Call("GetListenerPositionComponent", {PushInt(0)})), camera->mCameraPosition.mX);
    EXPECT_EQ(Float(Call("GetListenerPositionComponent", {PushInt(2)})), camera->mCameraPosition.mZ);
    EXPECT_EQ(Float(Call("GetListenerFrontComponent", {PushInt(2)})), camera->mLookAtVector.mZ);
    GcGame::sCamera = previous;
    GcModelDirector::Remove(MrFourCC("cnt1"));
}

} // namespace
