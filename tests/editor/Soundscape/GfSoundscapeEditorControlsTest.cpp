// The panel's buttons on the picked sound: one click, one step of one property, held at the
// sound's limits; the cone turned and tilted with its marker; the file replaced by a typed name
// or refused; and the panel opened and closed around the game camera.
#include "Area/GfVisualObject.h"
#include "overlay/Fonts/MfTextObject.h"
#include "tests/editor/Soundscape/SoundscapeEditorTestSupport.h"

#include <functional>
#include <string>

namespace {

using E = GcSoundscapeEditor;

// One button and what a click on it makes of one property: before sets the start, read gives the
// property as a float so that all rows compare alike, and after is that float following the click.
// A float holds whole numbers of 24 bits exactly, so 0xFFFFFF compares as it is; 0xFFFFFFFF would
// be rounded, and its row reads 1 for equal instead.
struct MtSetting {
    const char* name;
    MtUInt16 control;
    std::function<void(Gc3DSound&)> before;
    std::function<float(const Gc3DSound&)> read;
    float after;
};

// Priority climbs 0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF, and a value between these, such as 128 or
// 256, stays as it is. The other steps are 5 for volumes and angles, 100 for frequency and maximum
// distance, and 0.25 for minimum distance. A step that would cross a limit stops on it: volume 97
// gives 100, frequency 150 gives 100, and an outside angle of 30 over an inside angle of 28 gives
// 28.
const MtSetting kSettings[] = {
    {"priority up from Normal", E::kPriorityUp, [](Gc3DSound& s) { s.SetVoicePriority(0xFFFF); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, float(0xFFFFFF)},
    {"priority up from Lowest", E::kPriorityUp, [](Gc3DSound& s) { s.SetVoicePriority(0); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, float(0xFF)},
    {"priority up from Highest", E::kPriorityUp, [](Gc3DSound& s) { s.SetVoicePriority(0xFFFFFFFF); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority() == 0xFFFFFFFF); }, 1},
    {"priority up off the ladder", E::kPriorityUp, [](Gc3DSound& s) { s.SetVoicePriority(128); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, 128},
    {"priority down from Low", E::kPriorityDown, [](Gc3DSound& s) { s.SetVoicePriority(0xFF); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, 0},
    {"priority down from Lowest", E::kPriorityDown, [](Gc3DSound& s) { s.SetVoicePriority(0); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, 0},
    {"priority down off the ladder", E::kPriorityDown, [](Gc3DSound& s) { s.SetVoicePriority(256); },
     [](const Gc3DSound& s) { return float(s.GetVoicePriority()); }, 256},
    {"volume up to the top", E::kVolumeUp, [](Gc3DSound& s) { s.SetVolume(97); },
     [](const Gc3DSound& s) { return s.GetVolume(); }, 100},
    {"volume up", E::kVolumeUp, [](Gc3DSound& s) { s.SetVolume(42); },
     [](const Gc3DSound& s) { return s.GetVolume(); }, 47},
    {"volume down to the bottom", E::kVolumeDown, [](Gc3DSound& s) { s.SetVolume(3); },
     [](const Gc3DSound& s) { return s.GetVolume(); }, 0},
    {"frequency up", E::kFrequencyUp, [](Gc3DSound& s) { s.SetFrequency(22050); },
     [](const Gc3DSound& s) { return float(s.GetFrequency()); }, 22150},
    {"frequency up to the top", E::kFrequencyUp, [](Gc3DSound& s) { s.SetFrequency(99950); },
     [](const Gc3DSound& s) { return float(s.GetFrequency()); }, 100000},
    {"frequency down to the bottom", E::kFrequencyDown, [](Gc3DSound& s) { s.SetFrequency(150); },
     [](const Gc3DSound& s) { return float(s.GetFrequency()); }, 100},
    {"type from 3D", E::kChangeType, [](Gc3DSound& s) { s.SetVariety(kSoundVariety3D); },
     [](const Gc3DSound& s) { return float(s.GetVariety()); }, kSoundVarietyAmbient},
    {"type from panable", E::kChangeType, [](Gc3DSound& s) { s.SetVariety(kSoundVarietyPanable); },
     [](const Gc3DSound& s) { return float(s.GetVariety()); }, kSoundVariety3D},
    {"min. dist. up", E::kMinDistUp, [](Gc3DSound& s) { s.SetMinDistance(0.5f); },
     [](const Gc3DSound& s) { return s.GetMinDistance(); }, 0.75f},
    {"min. dist. down to 0", E::kMinDistDown, [](Gc3DSound& s) { s.SetMinDistance(0.1f); },
     [](const Gc3DSound& s) { return s.GetMinDistance(); }, 0},
    {"max. dist. up", E::kMaxDistUp, [](Gc3DSound& s) { s.SetMaxDistance(200); },
     [](const Gc3DSound& s) { return s.GetMaxDistance(); }, 300},
    {"max. dist. down to 0", E::kMaxDistDown, [](Gc3DSound& s) { s.SetMaxDistance(50); },
     [](const Gc3DSound& s) { return s.GetMaxDistance(); }, 0},
    {"inside angle up", E::kInsideAngleUp, [](Gc3DSound& s) { s.SetConeAngles(300, 320); },
     [](const Gc3DSound& s) { return float(s.GetConeAngle(false)); }, 305},
    {"inside angle down to 0", E::kInsideAngleDown, [](Gc3DSound& s) { s.SetConeAngles(3, 320); },
     [](const Gc3DSound& s) { return float(s.GetConeAngle(false)); }, 0},
    {"outside angle up to 360", E::kOutsideAngleUp, [](Gc3DSound& s) { s.SetConeAngles(0, 357); },
     [](const Gc3DSound& s) { return float(s.GetConeAngle(true)); }, 360},
    {"outside angle down to the inside one", E::kOutsideAngleDown,
     [](Gc3DSound& s) { s.SetConeAngles(28, 30); },
     [](const Gc3DSound& s) { return float(s.GetConeAngle(true)); }, 28},
    {"outside volume up to the top", E::kOutsideVolUp, [](Gc3DSound& s) { s.SetConeOutsideVolume(98); },
     [](const Gc3DSound& s) { return s.GetConeOutsideVolume(); }, 100},
    {"outside volume down", E::kOutsideVolDown, [](Gc3DSound& s) { s.SetConeOutsideVolume(50); },
     [](const Gc3DSound& s) { return s.GetConeOutsideVolume(); }, 45},
};

TEST_F(SoundscapeEditorTest, EachButtonStepsItsPropertyOncePerClick)
{
    Gc3DSound& sound = AdjustOneSound();
    ASSERT_TRUE(sound.HasBuffers()) << "the variety changes only with buffers";
    for (const MtSetting& setting : kSettings) {
        setting.before(sound);
        const float before = setting.read(sound);
        const GcEditorButton& button = mEditor->mButtons[setting.control];
        // The press lasts two passes to show that holding does not step. The pass with the button
        // up completes the click, takes the step and leaves the button at kNormal; the later pass
        // at (0, 0) shows that no click is left over.
        Pass(button.mLeft + 5, button.mTop + 5, true);
        Pass(button.mLeft + 5, button.mTop + 5, true);
        EXPECT_FLOAT_EQ(setting.read(sound), before) << setting.name << ": held";
        Pass(button.mLeft + 5, button.mTop + 5, false);
        EXPECT_FLOAT_EQ(setting.read(sound), setting.after) << setting.name;
        EXPECT_EQ(mEditor->mButtons[setting.control].mState, GcEditorButton::kNormal) << setting.name;
        Pass(0, 0, false);
        EXPECT_FLOAT_EQ(setting.read(sound), setting.after) << setting.name << ": no second step";
    }
    EXPECT_FALSE(mEditor->mModified) << "no property moves a marker";
    EXPECT_FALSE(mEditor->mSounds[0].mModified);
}

TEST_F(SoundscapeEditorTest, HoldingTheButtonOrReleasingElsewhereStepsNothing)
{
    Gc3DSound& sound = AdjustOneSound();
    sound.SetVolume(50);
    const GcEditorButton& up = mEditor->mButtons[E::kVolumeUp];
    for (int k = 0; k < 3; ++k)
        Pass(up.mLeft, up.mTop, true);
    EXPECT_EQ(sound.GetVolume(), 50.0f);
    // The pointer leaves with the mouse button down and lets go at (200, 200), so the press ends
    // without a click.
    Pass(200, 200, true);
    Pass(200, 200, false);
    EXPECT_EQ(sound.GetVolume(), 50.0f);
    EXPECT_EQ(up.mState, GcEditorButton::kNormal);
}

TEST_F(SoundscapeEditorTest, ARowsSharedEdgeFiresBothButtonsRaiseFirst)
{
    Gc3DSound& sound = AdjustOneSound();
    // The point (10, 205) lies on the edge the two volume buttons share, so one click runs both
    // steps. Raising first, 97 goes to 100 and then 95; lowering first would give 92 and then 97.
    // The row at 50 ends at 50 in either order.
    const struct {
        float volume, after;
    } cases[] = {{50, 50}, {97, 95}, {100, 95}};
    for (const auto& c : cases) {
        sound.SetVolume(c.volume);
        Pass(10, 205, true);
        Pass(10, 205, false);
        EXPECT_EQ(sound.GetVolume(), c.after) << c.volume;
    }
}

TEST_F(SoundscapeEditorTest, NotAdjustingTheButtonsDoNothing)
{
    Gc3DSound& sound = AdjustOneSound();
    mEditor->EndAdjustPickedSound();
    sound.SetVolume(50);
    Click(E::kVolumeUp);
    EXPECT_EQ(sound.GetVolume(), 50.0f);
    EXPECT_EQ(mEditor->mButtons[E::kVolumeUp].mState, GcEditorButton::kNormal);
}

TEST_F(SoundscapeEditorTest, WithThePickDroppedAClickTouchesNoSound)
{
    Gc3DSound& sound = AdjustOneSound();
    // The pick is held twice, as the record's flag and as the editor's pointer, so both are
    // cleared to drop it by hand. Adjusting stays on, so the clicks reach an open panel with no
    // sound behind it.
    mEditor->mSounds[0].mPicked = false;
    mEditor->mPickedSound = nullptr;
    sound.SetVolume(50);
    for (MtUInt16 control = 1; control < E::kControlCount; ++control) {
        Click(control);
        EXPECT_EQ(mEditor->mButtons[control].mState, GcEditorButton::kNormal) << control;
    }
    EXPECT_EQ(sound.GetVolume(), 50.0f);
    EXPECT_EQ(Readout(E::kVolumeRow), "--") << "the read-outs keep their text";
}

TEST_F(SoundscapeEditorTest, TurningAndTiltingTheConeTurnTheMarkerAlike)
{
    Gc3DSound& sound = AdjustOneSound();
    const GcVisualObject& marker = *mEditor->mSounds[0].mMarker;
    // One step is 5 degrees: sine 0.0871557, cosine 0.9961947. Turning goes round the y axis, so a
    // cone along y is unchanged. Tilting up lowers y and keeps the heading: (0.6, 0, 0.8) shrinks
    // by the cosine to 0.5977168 and 0.7969558. Straight up or down there is no heading, and the
    // tilt goes towards +x. The last row starts 2.5 degrees short of straight up and ends 2.5
    // degrees beyond it, so z changes sign.
    const struct {
        MtUInt16 control;
        McVector before, after;
    } cases[] = {
        {E::kTurnLeft, {0, 0, 1}, {0.0871557f, 0, 0.9961947f}},
        {E::kTurnRight, {0, 0, 1}, {-0.0871557f, 0, 0.9961947f}},
        {E::kTurnLeft, {0, 1, 0}, {0, 1, 0}},
        {E::kTiltUp, {0, 0, 1}, {0, -0.0871557f, 0.9961947f}},
        {E::kTiltDown, {0, 0, 1}, {0, 0.0871557f, 0.9961947f}},
        {E::kTiltUp, {0.6f, 0, 0.8f}, {0.5977168f, -0.0871557f, 0.7969558f}},
        {E::kTiltUp, {0, 1, 0}, {0.0871557f, 0.9961947f, 0}},
        {E::kTiltDown, {0, -1, 0}, {0.0871557f, -0.9961947f, 0}},
        {E::kTiltDown, {0, 0.9990482f, 0.0436194f}, {0, 0.9990482f, -0.0436194f}},
    };
    for (const auto& c : cases) {
        // The marker is not turned here along with the sound, so after the click it must match the
        // sound's new front, not its own old direction plus a step.
        sound.SetConeOrientation(c.before);
        Click(c.control);
        const McVector front = sound.GetConeOrientation();
        EXPECT_NEAR(front.mX, c.after.mX, 1e-5f) << int(c.control) << " " << c.before.mX << c.before.mY;
        EXPECT_NEAR(front.mY, c.after.mY, 1e-5f) << int(c.control) << " " << c.before.mX << c.before.mY;
        EXPECT_NEAR(front.mZ, c.after.mZ, 1e-5f) << int(c.control) << " " << c.before.mX << c.before.mY;
        // A fresh object given the same front is the measure, so the test need not know how a
        // direction becomes the marker's angles.
        GcVisualObject expected("Root/data/art/editor/soundscape", "spkr", kNoIdentifier, kNoIdentifier);
        expected.SetOrientation(front);
        EXPECT_NEAR(marker.mOrientation.mX, expected.mOrientation.mX, 1e-5f) << int(c.control);
        EXPECT_NEAR(marker.mOrientation.mY, expected.mOrientation.mY, 1e-5f) << int(c.control);
    }
    // Seventy-two turns come round again.
    sound.SetConeOrientation(McVector(0.6f, 0, 0.8f));
    // 72 steps of 5 degrees make 360. The tolerance is ten times wider than above, since each step
    // starts from the rounded result of the one before.
    for (int k = 0; k < 72; ++k)
        Click(E::kTurnLeft);
    EXPECT_NEAR(sound.GetConeOrientation().mX, 0.6f, 1e-4f);
    EXPECT_NEAR(sound.GetConeOrientation().mZ, 0.8f, 1e-4f);
    EXPECT_FALSE(mEditor->mModified);
}

TEST_F(SoundscapeEditorTest, TheReadoutsFollowThePickedSound)
{
    Gc3DSound& sound = AdjustOneSound();
    sound.SetVolume(100);
    sound.SetFrequency(22050);
    sound.SetMinDistance(1);
    sound.SetMaxDistance(250.5f);
    sound.SetConeAngles(40, 120);
    sound.SetConeOutsideVolume(12);
    // The numbers agree with atan2(x, z) for the angle off z and atan2(y, z) for the pitch, in
    // degrees: (0.6, 0, 0.8) gives 36.87, and (0, 0.6, -0.8) gives 180 and 180 - 36.87 = 143.13.
    // The pitch thus passes 90 when the cone points backwards. Priority 0x80 is not on the ladder
    // and has an empty name.
    const struct {
        McVector front;
        MtULong priority;
        const char *angle, *pitch, *priorityName;
    } cases[] = {
        {{0, 0, 1}, 0xFFFF, "0.00", "0.00", "Normal"},
        {{1, 0, 0}, 0, "90.00", "0.00", "Lowest"},
        {{-1, 0, 0}, 0xFF, "-90.00", "0.00", "Low"},
        {{0, 1, 0}, 0xFFFFFF, "0.00", "90.00", "High"},
        {{0.6f, 0, 0.8f}, 0xFFFFFFFF, "36.87", "0.00", "Highest"},
        {{0, 0.6f, -0.8f}, 0x80, "180.00", "143.13", ""},
    };
    for (const auto& c : cases) {
        sound.SetConeOrientation(c.front);
        sound.SetVoicePriority(c.priority);
        Pass(0, 0, false);
        EXPECT_EQ(Readout(E::kAngleOffZRow), c.angle) << c.angle;
        EXPECT_EQ(Readout(E::kPitchRow), c.pitch) << c.pitch;
        EXPECT_EQ(Readout(E::kPriorityRow), c.priorityName) << c.priority;
    }
    EXPECT_EQ(Readout(E::kFilenameRow), "Root/data/sounds/loop.wav");
    EXPECT_EQ(Readout(E::kVolumeRow), "100.00");
    EXPECT_EQ(Readout(E::kFrequencyRow), "22050");
    EXPECT_EQ(Readout(E::kTypeRow), "3-Dimensional");
    EXPECT_EQ(Readout(E::kMinDistRow), "1.00");
    EXPECT_EQ(Readout(E::kMaxDistRow), "250.50");
    EXPECT_EQ(Readout(E::kInsideAngleRow), "40");
    EXPECT_EQ(Readout(E::kOutsideAngleRow), "120");
    EXPECT_EQ(Readout(E::kOutsideVolRow), "12.00");
    sound.SetVariety(kSoundVarietyPanable);
    Pass(0, 0, false);
    EXPECT_EQ(Readout(E::kTypeRow), "Ambient");
    // The labels never change.
    EXPECT_STREQ(mEditor->mTexts[2 * E::kTypeRow].mText->mString.c_str(), "Type:");
}

TEST_F(SoundscapeEditorTest, TheChangeButtonReplacesTheSoundWithTheTypedFile)
{
    Gc3DSound& old = AdjustOneSound();
    old.SetVolume(80);
    old.SetConeOrientation(McVector(0.6f, 0, 0.8f));
    old.SetConeAngles(40, 120);
    old.SetConeOutsideVolume(12);
    // This makes the outside volume 12.75, of which the new sound gets 12. The priority set below
    // is not carried over either: the new sound is expected at 0xFFFF, Normal.
    old.IncreaseOutsideVolume(0.75f);
    old.SetMinDistance(2.5f);
    old.SetMaxDistance(300);
    old.SetVoicePriority(0xFFFFFF);
    // This reference keeps the old sound alive once the editor and the registry let go of it, as
    // the checks on it after the change need the object.
    const McAutoRefPtr<Gc3DSound> kept = &old;

    // The change takes two clicks. The first leaves the button latched and points mEditString at
    // mFileName without touching the sound; the second tries the typed name.
    Click(E::kChangeFile);
    EXPECT_EQ(mEditor->mEditString, &mEditor->mFileName) << "the first click opens typing";
    EXPECT_EQ(mEditor->mButtons[E::kChangeFile].mState, GcEditorButton::kLatched);
    EXPECT_EQ(mEditor->mSounds[0].mSound, kept);
    EXPECT_FALSE(mEditor->mModified);

    // The trailing '-' is the typing cursor. The second click drops it from the name, and the
    // sound's own file name gets .wav added.
    mEditor->mFileName = "Root/data/sounds/other-";
    Pass(0, 0, false);
    EXPECT_EQ(Readout(E::kFilenameRow), "Root/data/sounds/other-") << "typed text with its cursor";
    const McPoint3d at = old.GetPosition();
    Click(E::kChangeFile);

    const _GtEditorSound& record = mEditor->mSounds[0];
    ASSERT_NE(record.mSound, kept);
    const Gc3DSound& now = *record.mSound;
    EXPECT_STREQ(now.GetRootFilename().c_str(), "Root/data/sounds/other.wav");
    EXPECT_STREQ(mEditor->mFileName.c_str(), "Root/data/sounds/other");
    EXPECT_EQ(now.GetVolume(), 80.0f);
    EXPECT_EQ(Xyz(now.GetPosition()), Xyz(at));
    EXPECT_NEAR(now.GetConeOrientation().mX, 0.6f, 1e-6f);
    EXPECT_EQ(now.GetConeAngle(false), 40u);
    EXPECT_EQ(now.GetConeAngle(true), 120u);
    EXPECT_EQ(now.GetConeOutsideVolume(), 12.0f) << "the fraction is lost";
    EXPECT_EQ(now.GetMinDistance(), 2.5f);
    EXPECT_EQ(now.GetMaxDistance(), 300.0f);
    EXPECT_EQ(now.GetVariety(), kSoundVariety3D);
    EXPECT_EQ(now.GetVoicePriority(), 0xFFFFu);
    EXPECT_EQ(mEditor->mEditString, nullptr);
    EXPECT_EQ(mEditor->mButtons[E::kChangeFile].mState, GcEditorButton::kNormal);
    const auto& registry = *GcStaticSoundsPtrArray::GetArrayPtr();
    ASSERT_EQ(registry.size(), 1u);
    EXPECT_EQ(registry.back().mSound, record.mSound);
    EXPECT_EQ(registry.back().mSoundID, record.mSoundID);
    // The old sound is still referenced here, so its stop and the release of its buffers cannot
    // come from its destructor.
    EXPECT_FALSE(kept->IsPlaying());
    EXPECT_FALSE(kept->HasBuffers());

    // The next click opens typing again.
    Click(E::kChangeFile);
    EXPECT_EQ(mEditor->mEditString, &mEditor->mFileName);
}

TEST_F(SoundscapeEditorTest, ANameTheSoundLayerCannotPlayIsRefusedWithOneLogLine)
{
    AdjustOneSound();
    const McAutoRefPtr<Gc3DSound> kept = mEditor->mSounds[0].mSound;
    // 65 characters with the extension the sound would add: one past the wave reader's names.
    const std::string tooLong = "Root/data/sounds/" + std::string(44, 'a') + "-";
    // The names fail in different ways: no such file, too long, and nothing left once the cursor
    // is dropped.
    for (const std::string& typed : {std::string("Root/data/sounds/nothere-"), tooLong, std::string("-")}) {
        Click(E::kChangeFile);
        mEditor->mFileName = typed.c_str();
        const int lines = LogLines("refused");
        Click(E::kChangeFile);
        EXPECT_EQ(LogLines("refused"), lines + 1) << typed;
        EXPECT_EQ(mEditor->mSounds[0].mSound, kept) << typed;
        EXPECT_STREQ(mEditor->mFileName.c_str(), typed.c_str()) << typed;
        EXPECT_EQ(mEditor->mEditString, &mEditor->mFileName) << typed << ": typing goes on";
        EXPECT_TRUE(kept->IsPlaying()) << typed;
        // Typing is closed by hand, or the next row's first click would be taken as its second.
        mEditor->mEditString = nullptr;
    }
    EXPECT_EQ(GcStaticSoundsPtrArray::GetArrayPtr()->front().mSound, kept);
}

TEST_F(SoundscapeEditorTest, AdjustingHoldsTheCameraAndShowsThePanelUntilItEnds)
{
    // The mode must be set before the start, which remembers it and puts the hold mode in its
    // place.
    mCamera->mCameraAIMode = 11;
    AdjustOneSound();
    EXPECT_TRUE(mEditor->mAdjusting);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kHoldMode);
    // The 24 texts are a label and a read-out for each of 12 rows.
    EXPECT_EQ(Shown().size(), 24u + 22u + 1u) << "the texts, the buttons' rest pictures and the pointer";
    EXPECT_STREQ(mEditor->mFileName.c_str(), "Root/data/sounds/loop.wav");
    // A second start must not remember the hold mode in place of 11, or the end below would leave
    // the camera held; nor may it show anything twice.
    mEditor->StartAdjustPickedSound();
    EXPECT_EQ(Shown().size(), 24u + 22u + 1u);
    mEditor->EndAdjustPickedSound();
    EXPECT_EQ(mCamera->GetCameraAIMode(), 11) << "the mode before the first start";
    EXPECT_TRUE(Shown().empty());
    EXPECT_FALSE(mEditor->mAdjusting);

    // Without a pick neither end nor start changes anything.
    mEditor->StartAdjustPickedSound();
    mEditor->mSounds[0].mPicked = false;
    mEditor->mPickedSound = nullptr;
    mEditor->EndAdjustPickedSound();
    EXPECT_TRUE(mEditor->mAdjusting);
    EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kHoldMode);
    // The end did nothing without a pick, so the panel is closed by hand and the mode set back to
    // 11; a start that wrongly went ahead would now show in both.
    mEditor->mAdjusting = false;
    mEditor->SetActive(false);
    mCamera->mCameraAIMode = 11;
    mEditor->StartAdjustPickedSound();
    EXPECT_FALSE(mEditor->mAdjusting);
    EXPECT_EQ(mCamera->GetCameraAIMode(), 11);
}

TEST_F(SoundscapeEditorTest, StartingWithTheCameraAlreadyHeldLeavesTheTextsHidden)
{
    mCamera->mCameraAIMode = GcZorvCamera::kHoldMode;
    // Adjusting still begins when the camera is already held, and the buttons and pointer appear,
    // but the 24 texts do not: showing them goes with the change into the hold mode.
    AdjustOneSound();
    EXPECT_TRUE(mEditor->mAdjusting);
    EXPECT_EQ(Shown().size(), 22u + 1u) << "the buttons and the pointer only";
}

} // namespace
