#pragma once
// The player of one in-engine cut-scene: its five tracks (camera, characters, objects,
// soundtrack, subtitles), its timeline and its four subtitle lines. While it plays it hangs
// under the scene's main group, whose update pass runs it every frame; it draws nothing. Scripts
// drive it through the script class "GcCinemaEngine", the subtitle editor through the controls.

#include "cinema/Cinema/GfCinemaCamera.h"
#include "cinema/Cinema/GfCinemaCharacter.h"
#include "cinema/Cinema/GfCinemaObject.h"
#include "cinema/Cinema/GfCinemaSound.h"
#include "cinema/Cinema/GfCinemaText.h"
#include "foundation/MfBaseString.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIClassName.h"

class GcScreenTransition;

// The editor's single-frame step.
inline constexpr double gSingleFrameTime = 1.0 / 30.0;
// Shared by every engine, so one scene plays at a time: the next frame processed is the set-up
// frame; the next positioned frame starts the timeline.
inline bool gInit = false;
inline bool gInitTime = false;
class McTextObject;
class McTileFont;

class GcCinemaEngine : public McRenderNodeGroup {
public:
    static constexpr MtUInt8 kCutSceneCameraMode = 9;

    // Loads the subtitle font.
    GcCinemaEngine();
    // Stops a playing scene and cleans its transition up.
    ~GcCinemaEngine() override;

    // Loads the current level's cut-scene of the name (its first four characters): each of the
    // five tracks that loads replaces the one held; one that does not keeps it and is logged
    // when it is damaged, or when the camera or character track is missing.
    void Load(const _McBaseString& name);
    // Hands the game over to the scene: sounds silenced, the 16:9 band, the camera in its
    // cut-scene mode, the engine under the main group, a fade in from black, event 32. A scene
    // without its camera or character track does not start (logged) and changes nothing.
    void Play();
    // Gives everything back, records the scene as seen and raises events 30 (its identifier)
    // and 33; only while the scene holds the game, playing or paused.
    void Stop();
    // The frame: refreshes the subtitles while paused, sets the scene up on its first frame,
    // skips a frame of more than a second, and otherwise steps the timeline. Always true.
    bool Process(double time, double dt) override;
    // Draws nothing.
    int Render() override { return -1; }

    bool IsPlaying() const { return mPlaying; }
    // Stops every scene playing under the main node, giving the game back.
    static void StopEveryScene();
    // The scene under the main node that holds the game, playing or paused: the view is its
    // letterbox and the camera its track's until it stops; null when none does.
    static GcCinemaEngine* SceneHoldingTheGame();
    bool HoldsTheGame() const { return mTakenOver; }
    // The view as the scene has it: the letterbox, the camera track's field of view and the
    // camera on the track.
    void TakeTheViewBack();
    double GetElapsed() const { return mElapsed; }
    void SetNextArea(McIdentifier area) { mNextArea = area; }
    void StartAtTime(double t) { mStartTime = t; }
    void StartAtFrame(MtULong n) { mStartTime = double(n) * double(float(gSingleFrameTime)); }
    // Holds a scene that plays, or lets a held one play on; a scene that does not hold the game
    // has nothing to pause.
    void Pause()
    {
        if (mTakenOver)
            mPlaying = !mPlaying;
    }
    void FastForward() { mSpeed = mSpeed == 1.0f ? 6.0f : 1.0f; }
    void Rewind() { mSpeed = mSpeed == 1.0f ? -6.0f : 1.0f; }
    // One editor step forward or back on the real clock; only while not playing.
    void ForwardFrame();
    void BackFrame();
    // Creates an empty subtitle track when there is none.
    void SetEditorActive(bool on);
    void SetLabel(MtULong label);
    void SetIdx(MtULong index);
    MtULong GetLabel() const;
    MtULong GetIdx() const;
    // The editor's subtitle at the elapsed time; only in editor mode, not while playing.
    _GcCinemaTextInfo* GetCurrentText() const;
    void AddText();
    void RemoveText();

    McAutoRefPtr<GcCinemaCamera> mCameraTrack;
    McAutoRefPtr<GcCinemaCharacter> mCharacterTrack;
    McAutoRefPtr<GcCinemaObject> mObjectTrack;
    McAutoRefPtr<GcCinemaSound> mSoundTrack;
    McAutoRefPtr<GcCinemaText> mTextTrack;
    McAutoRefPtr<GcScreenTransition> mTransition;
    double mDuration = 0.0;
    double mElapsed = 0.0;
    bool mPlaying = false;
    bool mStopped = false;
    // What Play took over, given back by Stop; saved only while taken over.
    bool mTakenOver = false;
    // The set-up frame has run since Play.
    bool mSetUp = false;
    // The game's own, in degrees, as the first of a talk and the scene found it.
    float mSavedFieldOfView = 0.0f;
    MtUInt8 mSavedMaxCharacters = 0;
    MtUInt8 mSavedMaxObjects = 0;
    McIdentifier mCinemaID = kNoIdentifier;
    McIdentifier mNextArea = kNoIdentifier;
    McAutoRefPtr<McTileFont> mSubtitleFont;
    // Counted, so that a line taken off the HUD behind the engine's back stays writable.
    McAutoRefPtr<McTextObject> mTextLines[GcCinemaText::kLines];
    McIdentifier mTextLineIDs[GcCinemaText::kLines] = {kNoIdentifier, kNoIdentifier, kNoIdentifier,
                                                       kNoIdentifier};
    float mSpeed = 1.0f;
    bool mEditorActive = false;
    double mStartTime = 0.0;

protected:
    // One step of the timeline.
    void ProcessFrame(double time, double dt);

private:
    // The set-up frame: tracks set up and the subtitle lines made.
    void SetUp();
    void MakeSubtitleLines();
    void RemoveSubtitleLines();
    void SetSubtitles();
    void StartSoundtrack();
    // Stop without the hold on the engine, which the destructor cannot take.
    void StopPlayback();
};

OSI_SCRIPT_CLASS(GcCinemaEngine);
// Keeps the script class "GcCinemaEngine" in a static link.
void GrLinkCinemaEngineScript();
