// The frame pass's head and what each of the 22 buttons does to the picked sound.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfVisualObject.h"
#include "Audio/GfBlockWaveReader.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfReleaseLog.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// Five degrees.
constexpr float kConeStep = 0.08726646f;
constexpr float kVolumeStep = 5.0f;
constexpr MtLong kFrequencyStep = 100;
constexpr float kMinDistStep = 0.25f;
constexpr float kMaxDistStep = 100.0f;
constexpr MtLong kAngleStep = 5;
constexpr float kOutsideVolStep = 5.0f;
// The wave reader's limit on a sound's name.
constexpr MtULong kLongestSoundName = 64;
constexpr const char* kWaveExtension = ".wav";

// The rotation by -angle about the axis (right-hand rule) for a row vector; a too short axis
// is taken as (0, 0, 1).
void GrAxisAngleToMatrix(McVector axis, float angle, McMatrix& result)
{
    const auto c = float(std::cos(double(angle)));
    const auto s = float(std::sin(double(angle)));
    axis.Normalize(0.00001f);
    const float x = axis.mX, y = axis.mY, z = axis.mZ, t = 1.0f - c;
    result = McMatrix(x * x * t + c, x * y * t - z * s, x * z * t + y * s, 0.0f, //
                      x * y * t + z * s, y * y * t + c, y * z * t - x * s, 0.0f, //
                      x * z * t - y * s, y * z * t + x * s, z * z * t + c, 0.0f, //
                      0.0f, 0.0f, 0.0f, 1.0f);
}

// The length test comes first so that the pointer never lands before the name's start. The
// comparison heeds case: "wind.wav" matches from offset 8 - 4 = 4, while "wind.WAV" does not and
// gets ".wav" added in RefusalOf.
bool EndsWithWave(const char* name, MtULong length)
{
    const MtULong extension = std::strlen(kWaveExtension);
    return length >= extension && std::strcmp(name + length - extension, kWaveExtension) == 0;
}

// Why the sound layer could not play the named file, or null when it can.
const char* RefusalOf(const char* name, MtULong length)
{
    if (length == 0)
        return "no name";
    // The extension counts towards the limit even when it was not typed: 60 characters without it
    // make 64 and pass, 61 make 65 and are refused.
    const MtULong full = EndsWithWave(name, length) ? length : length + std::strlen(kWaveExtension);
    if (full > kLongestSoundName)
        return "name too long";
    McFixedStringTemplate<kLongestSoundName> wave(name);
    if (full != length)
        wave.append(kWaveExtension);
    GcBlockWaveReader reader;
    const MtULong result = reader.Open(wave.c_str());
    return result == 0 ? nullptr : GcBlockWaveReader::Describe(result);
}

} // namespace

// A pass runs in a fixed order: buttons, read-outs, carry, markers. ReturnMarkers comes last
// because it clears the modified flags raised since the pass before. The carry and the markers are
// handled with the panel closed too, so a picked sound keeps following the camera.
bool GcSoundscapeEditor::Process(double, double)
{
    if (mAdjusting) {
        MtUInt16 x = 0, y = 0;
        bool pressed = false;
        mPointer.Read(x, y, pressed);
        // SetButtonState stands first in the condition so that each button gets the pointer's
        // state, even one whose index is past the controls.
        for (MtUInt16 index = 0; index < mButtons.size(); ++index)
            if (mButtons[index].SetButtonState(x, y, pressed) != GcEditorButton::kNoClick &&
                index < kControlCount)
                RunControl(index);
        RefreshReadouts();
    }
    CarryPickedSound();
    ReturnMarkers();
    return true;
}

// Acts on one click. The click that opens typing is the one path that leaves its button latched;
// the others end in Reset.
void GcSoundscapeEditor::RunControl(MtUInt16 index)
{
    GcEditorButton& button = mButtons[index];
    // This stands before the test for a pick, so typing can start with nothing picked. A later
    // click tries the name; after a refusal mEditString is still set, so the next click tries
    // again.
    if (index == kChangeFile) {
        // The first click opens typing on the name and leaves the button latched.
        if (!mEditString) {
            mEditString = &mFileName;
            return;
        }
        if (mPickedSound)
            ChangeFile();
        button.Reset();
        return;
    }
    if (!mPickedSound) {
        button.Reset();
        return;
    }
    Gc3DSound& sound = *mPickedSound->mSound;
    switch (index) {
    case kPriorityUp:
        StepPriority(true);
        break;
    case kPriorityDown:
        StepPriority(false);
        break;
    case kVolumeUp:
        sound.IncreaseVolume(kVolumeStep);
        break;
    case kVolumeDown:
        sound.DecreaseVolume(kVolumeStep);
        break;
    case kFrequencyUp:
        sound.IncreaseFrequency(kFrequencyStep);
        break;
    case kFrequencyDown:
        sound.DecreaseFrequency(kFrequencyStep);
        break;
    case kTurnLeft:
        TurnCone(kConeStep);
        break;
    case kTurnRight:
        TurnCone(-kConeStep);
        break;
    case kTiltUp:
        TiltCone(kConeStep);
        break;
    case kTiltDown:
        TiltCone(-kConeStep);
        break;
    case kChangeType:
        sound.SetVariety(sound.GetVariety() == kSoundVariety3D ? kSoundVarietyAmbient : kSoundVariety3D);
        break;
    case kMinDistUp:
        sound.IncreaseMinDistance(kMinDistStep);
        break;
    case kMinDistDown:
        sound.DecreaseMinDistance(kMinDistStep);
        break;
    case kMaxDistUp:
        sound.IncreaseMaxDistance(kMaxDistStep);
        break;
    case kMaxDistDown:
        sound.DecreaseMaxDistance(kMaxDistStep);
        break;
    case kInsideAngleUp:
        sound.IncreaseInsideConeAngle(kAngleStep);
        break;
    case kInsideAngleDown:
        sound.DecreaseInsideConeAngle(kAngleStep);
        break;
    case kOutsideAngleUp:
        sound.IncreaseOutsideConeAngle(kAngleStep);
        break;
    case kOutsideAngleDown:
        sound.DecreaseOutsideConeAngle(kAngleStep);
        break;
    case kOutsideVolUp:
        sound.IncreaseOutsideVolume(kOutsideVolStep);
        break;
    case kOutsideVolDown:
        sound.DecreaseOutsideVolume(kOutsideVolStep);
        break;
    default:
        break;
    }
    button.Reset();
}

// Swaps the picked sound for a new one made from the typed file. The name is checked and the new
// sound set up before the old one is touched, and the swap keeps the identifiers, so record,
// marker and registration still belong together.
void GcSoundscapeEditor::ChangeFile()
{
    MtULong length = mFileName.size();
    // The typing cursor may still stand at the end and is not part of the name. An empty text is
    // ruled out first, as length - 1 would wrap around.
    if (length > 0 && mFileName.c_str()[length - 1] == kCursorMark)
        --length;
    const McFixedStringTemplate<255> name(mFileName, 0, length);
    // A name the sound layer cannot play keeps the old sound and leaves typing open.
    if (const char* refusal = RefusalOf(name.c_str(), length)) {
        __MrDebugMessageRelease("Soundscape editor: sound file \"%s\" refused: %s", name.c_str(), refusal);
        return;
    }
    mFileName = name;

    _GtEditorSound& record = *mPickedSound;
    // This refers to the sound the record still holds, so every read from it has to come before
    // record.mSound is replaced below.
    const Gc3DSound& old = *record.mSound;
    const McAutoRefPtr<Gc3DSound> sound = new Gc3DSound;
    sound->InitThisSound(name, kSoundVariety3D, 0xFFFF, true, true);
    sound->SetVolume(old.GetVolume());
    sound->SetFrequency(old.GetFrequency());
    sound->SetPosition(old.GetPosition());
    sound->SetConeOrientation(old.GetConeOrientation());
    sound->SetConeAngles(MtLong(old.GetConeAngle(false)), MtLong(old.GetConeAngle(true)));
    sound->SetConeOutsideVolume(MtLong(old.GetConeOutsideVolume()));
    sound->SetMinDistance(old.GetMinDistance());
    sound->SetMaxDistance(old.GetMaxDistance());

    // The old sound leaves the registry before the new one enters under the same pair of
    // identifiers, so the pair does not name two sounds at once.
    GcStaticSoundsPtrArray::HideSound(record.mSoundID, record.mSoundAreaID);
    GcStaticSoundsPtrArray::RemoveSound(record.mSoundID, record.mSoundAreaID);
    GcStaticSoundsPtrArray::AddSound(sound, record.mSoundID, record.mSoundAreaID);
    GcStaticSoundsPtrArray::ShowSound(record.mSoundID, record.mSoundAreaID);
    record.mSound = sound;
    record.mModified = true;
    mModified = true;
    mEditString = nullptr;
}

// Moves one rung along the ladder and stops at its ends: 0xFF goes up to 0xFFFF or down to 0,
// while 0xFFFFFFFF has no step up. A priority that matches no rung is left as it is.
void GcSoundscapeEditor::StepPriority(bool up)
{
    static constexpr MtULong kLadder[] = {0, 0xFF, 0xFFFF, 0xFFFFFF, 0xFFFFFFFF};
    constexpr int kSteps = int(std::size(kLadder));
    Gc3DSound& sound = *mPickedSound->mSound;
    const MtULong priority = sound.GetVoicePriority();
    for (int step = 0; step < kSteps; ++step) {
        if (kLadder[step] != priority)
            continue;
        // Signed, so that a step down from rung 0 gives -1 and fails the range test instead of
        // wrapping.
        const int next = up ? step + 1 : step - 1;
        if (next >= 0 && next < kSteps)
            sound.SetVoicePriority(kLadder[next]);
        return;
    }
}

// Turns the cone's direction about the vertical axis and leaves its Y part alone. From (0, 0, 1)
// one kConeStep gives about (0.087, 0, 0.996), which the angle-off-Z read-out shows as 5.00.
void GcSoundscapeEditor::TurnCone(float radians)
{
    const float c = float(std::cos(double(radians)));
    const float s = float(std::sin(double(radians)));
    // This turns the opposite way to GrAxisAngleToMatrix with the axis (0, 1, 0) and the same
    // angle, so that helper could stand in here only with the angle negated.
    const McMatrix turn(c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f);
    McVector front = mPickedSound->mSound->GetConeOrientation();
    MrVectorXMatrix(front, turn);
    mPickedSound->mSound->SetConeOrientation(front);
    if (GcVisualObject* marker = LiveMarker(*mPickedSound))
        marker->SetOrientation(front);
}

void GcSoundscapeEditor::TiltCone(float radians)
{
    McVector front = mPickedSound->mSound->GetConeOrientation();
    // The horizontal axis across the cone: front crossed with up.
    const McVector axis(-front.mZ, 0.0f, front.mX);
    McMatrix tilt;
    // A cone pointing straight up has no horizontal axis across it: (0, 1, 0) gives (0, 0, 0), and
    // the helper then turns it about Z.
    GrAxisAngleToMatrix(axis, radians, tilt);
    MrVectorXMatrix(front, tilt);
    mPickedSound->mSound->SetConeOrientation(front);
    if (GcVisualObject* marker = LiveMarker(*mPickedSound))
        marker->SetOrientation(front);
}
