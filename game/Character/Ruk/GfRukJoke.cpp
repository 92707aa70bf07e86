// The joke mode: the joke key (P) of Uvno, Dravek and Vask, and the sounds and particle streams
// their joke animations play.
#include "Character/Ruk/GfRukJoke.h"

#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfTriggerManager.h"
#include "input/MfTriggerTree.h"
#include "overlay/Particles/GfEmitter.h"

#include <cmath>

// A negative value means stopped, since SpecialProcess advances the timer only from 0 upward.
double gPeeTimer = -1.0;
McAutoRefPtr<Gc3DSound> gPeeSound;
GcEmitter* gPeeEmitter = nullptr;

namespace {

constexpr McIdentifier kJokeKeyID{MrFourCC("BdCt")};
constexpr McIdentifier kJokeKeyElement{0x50};
constexpr MtUInt8 kPressAndRelease = 3;
constexpr McIdentifier kUvno{MrFourCC("uvno")};
constexpr McIdentifier kDrav{MrFourCC("drav")};
constexpr McIdentifier kVask{MrFourCC("vask")};
constexpr MtULong kDravStream = 53;
constexpr MtULong kVaskStream = 54;
const McIdentifier kBodyBone = MrHashString(McFixedStringTemplate<31>("Bip01"));

// Callers first check that no joke sound is held, so this assignment does not replace one that is
// still playing.
void PlayJokeSound(const char* path, bool loop)
{
    gPeeSound = new Gc3DSound;
    gPeeSound->InitThisSound(_McBaseString(path), kSoundVarietyAmbient, 65535, true, true);
    gPeeSound->Play(loop, false);
}

void StopJokeSound()
{
    if (!gPeeSound)
        return;
    gPeeSound->Stop();
    gPeeSound->CleanupBeforeKill();
    // A null pointer also means that no sound has been started, which SpecialProcess needs to see
    // before it plays the next one.
    gPeeSound = nullptr;
}

// Without clearing its particles first: what is in the air finishes falling.
void ReleaseStream()
{
    if (gPeeEmitter)
        GcEmitter::Release(&gPeeEmitter, false);
    gPeeEmitter = nullptr;
}

// Does nothing without a stream or for a word beyond the emitter's data.
void SetStreamWord(MtULong word, MtULong value)
{
    if (gPeeEmitter && word < gPeeEmitter->GetDataWords())
        gPeeEmitter->Data()[word] = value;
}

// Fills three words in a row and, unlike SetStreamWord, does not test the emitter: the caller must
// hold one.
void SetStreamPoint(MtULong word, const McPoint3d& point)
{
    gPeeEmitter->SetDataFloat(word, point.mX);
    gPeeEmitter->SetDataFloat(word + 1, point.mY);
    gPeeEmitter->SetDataFloat(word + 2, point.mZ);
}

McVector UnitOrAhead(McVector v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    // Guards the division: a vector of almost no length becomes +z.
    if (length <= 0.00001f)
        return McVector(0.0f, 0.0f, 1.0f);
    return McVector(v.mX / length, v.mY / length, v.mZ / length);
}

// The stream from the body along the direction, the near end the given way out.
void AimStream(const McPoint3d& body, const McVector& direction, float out)
{
    // With the body at the origin, direction (0, 0, 1) and out 0.25, the near end lies at z 0.25
    // and the second point at z 3.25.
    const McPoint3d along(direction.mX, direction.mY, direction.mZ);
    const McPoint3d origin = body + along * out;
    const McPoint3d second = origin + along * 3.0f;
    SetStreamWord(13, 32);
    SetStreamPoint(0, origin);
    SetStreamPoint(3, second);
}

// Only leaves the request in two fields of the interpreter; no animation is started here.
void Split(GcCharacterMoveInterpreter* interpreter, McIdentifier animation)
{
    if (!interpreter)
        return;
    interpreter->mSplitAnimationID = animation;
    interpreter->mSplitTime = -1.0;
}

} // namespace

void GcRuk::InstallJokeKey()
{
    // Leaves the installed flag false for other heroes, and for these three unless BadCheat holds.
    if ((mCharacterID != kUvno && mCharacterID != kDrav && mCharacterID != kVask) || !GcSaver::BadCheat())
        return;
    McInputDriver* driver = GrChooseDriver(kCont1);
    McInputDriverElement* key = driver ? driver->GetElement(kJokeKeyElement) : nullptr;
    if (!key)
        return;
    const McAutoRefPtr<McAction> action =
        new McCallbackAction<GcRuk>(kJokeKeyID, kPressAndRelease, this, &GcRuk::KeyPressed);
    McTriggerManager::AddTrigger(new McControlTrigger(kJokeKeyID, action, key), kAllContexts,
                                 kDefaultContextProvider, false);
    // Set only once the trigger is in place. RemoveJokeKey relies on it: a hero that never
    // installed the key must not stop the sound, stream and timer, which are shared by the whole
    // program.
    mJokeKeyInstalled = true;
}

void GcRuk::RemoveJokeKey()
{
    // The key calls back into this hero: it goes with the hero that put it in.
    if (!mJokeKeyInstalled)
        return;
    StopJokeSound();
    ReleaseStream();
    gPeeTimer = -1.0;
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false))
        tree->RemoveTrigger(kJokeKeyID);
    mJokeKeyInstalled = false;
}

// Handles both ends of the key press. For Drav, the press requests d079, SpecialProcess starts
// sound and stream once d080 plays, and the release requests d081 and ends both. The other two
// react to the press alone.
void GcRuk::KeyPressed(const McAction* action)
{
    if (!action || action->mID != kJokeKeyID)
        return;
    if (action->mState == kStart) {
        // Besides silencing the last joke, this clears gPeeSound, without which SpecialProcess
        // would not play a sound again.
        StopJokeSound();
        if (mCharacterID == kUvno) {
            Split(mMoveInterpreter, MrFourCC("u094"));
            gPeeTimer = 0.0;
        } else if (mCharacterID == kDrav) {
            Split(mMoveInterpreter, MrFourCC("d079"));
        } else if (mCharacterID == kVask) {
            Split(mMoveInterpreter, MrFourCC("a078"));
            gPeeTimer = 0.0;
            // There is one pointer for the stream, so the old emitter must be let go before the
            // new one takes its place. The new one is aimed later, together with the sound.
            ReleaseStream();
            gPeeEmitter = GcEmitter::Create(kVaskStream);
            gPeeEmitter->Set(kZeroPoint3d, true, nullptr);
        }
    } else if (mCharacterID == kDrav) {
        Split(mMoveInterpreter, MrFourCC("d081"));
        StopJokeSound();
        ReleaseStream();
    }
}

void GcRuk::SpecialProcess(double, double step)
{
    // Runs before the early return below, so the time counts on even while no move is current.
    if (gPeeTimer >= 0.0)
        gPeeTimer += step;
    if (!mMoveInterpreter || !mMoveInterpreter->mCurrentEntry)
        return;
    const McIdentifier anim = mMoveInterpreter->mCurrentEntry.AnimID();
    McPoint3d body;
    if (mCharacterID == kUvno) {
        if (anim == MrFourCC("u094") && !gPeeSound && gPeeTimer > 0.6) {
            PlayJokeSound("Root/Data/Sounds/UvnoAnger.wav", false);
            // One sound for each press: the stopped timer fails the 0.6 second test until the key
            // starts it again.
            gPeeTimer = -1.0;
        }
    } else if (mCharacterID == kDrav) {
        // The held sound doubles as the mark that this part has run, so sound and stream start
        // once and not on every frame of d080.
        if (anim != MrFourCC("d080") || gPeeSound)
            return;
        PlayJokeSound("Root/Data/Sounds/RukUrinateLoop.wav", true);
        ReleaseStream();
        gPeeEmitter = GcEmitter::Create(kDravStream);
        gPeeEmitter->Set(kZeroPoint3d, true, nullptr);
        if (!GetBonePosition(kBodyBone, &body))
            return;
        AimStream(body, UnitOrAhead(mMoveInterpreter->GetForwardVector()), 0.25f);
        // Word 4 is the height of the second point, which AimStream has just written from word 3
        // on. It is lowered by ten times word 7: a value of 0.2 there brings it down by 2 units.
        // The size test covers both words.
        if (gPeeEmitter->GetDataWords() > 7)
            gPeeEmitter->SetDataFloat(4, gPeeEmitter->GetDataFloat(4) - 10.0f * gPeeEmitter->GetDataFloat(7));
    } else if (mCharacterID == kVask) {
        if ((anim == MrFourCC("a078") || anim == MrFourCC("a079")) && !gPeeSound && gPeeTimer > 0.9) {
            PlayJokeSound("Root/Data/Sounds/RukFart.wav", false);
            gPeeTimer = -1.0;
            // The sound plays in any case; only the aiming needs a stream and the body bone.
            if (!gPeeEmitter || !GetBonePosition(kBodyBone, &body))
                return;
            // Backward; a hero facing nowhere still aims ahead, not behind.
            const McVector forward = mMoveInterpreter->GetForwardVector();
            AimStream(body, UnitOrAhead(McVector(-forward.mX, -forward.mY, -forward.mZ)), 0.8f);
        } else if (anim == MrFourCC("a000") && gPeeEmitter) {
            // Must come before the release, which clears the pointer. With the pointer null, this
            // branch does not run again until another press makes a stream.
            SetStreamWord(13, 0);
            ReleaseStream();
        }
    }
}
