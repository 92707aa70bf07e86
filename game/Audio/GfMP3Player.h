#pragma once
// The music player: one MP3 file at a time through a music graph of the sound backend, once or
// looping, at its own volume times the master music volume, paused while the game's window is
// in the background. A looping track that a one-shot track interrupts (a cut-scene's soundtrack
// over the level music) is remembered with its position and resumed when the one-shot track is
// stopped with resumption. A per-frame process (priority 2) notices the end of a track.

#include "foundation/MfFixedString.h"
#include "foundation/MfProcess.h"
#include "platform/audio/MfMusicGraph.h"
#include "script/osi/MfOSIClassName.h"

#include <memory>

class GcMP3Player : public McProcess {
public:
    GcMP3Player() = default;
    GcMP3Player(const GcMP3Player&) = delete;
    GcMP3Player& operator=(const GcMP3Player&) = delete;

    // Names the file and builds the graph (once), taking the saved music volume.
    void SetupForPlay(const McFixedStringTemplate<255>& name);
    // Stops a playing or paused track (with resumption), then names the file: the native path
    // of a mounted-volume name, else the name, with ".mp3" appended unless it ends in it.
    // Raises kOutOfRange for a path under four characters, kLenTooLong past 255.
    void ChangeFilename(const McFixedStringTemplate<255>& name);
    // Starts the current file (or resumes a paused track), once or looping. A file that does
    // not open plays nothing, with one log line.
    void Play(bool loop);
    // Ends the track: a looping track is remembered; a one-shot track that interrupted one
    // resumes it, looping at its position, when resume is true.
    void Stop(bool resume);
    void Pause();
    bool IsPlaying() const { return mPlaying; }
    void SetVolume(float volume);
    void SetMasterVolume(float volume);
    void SetBalance(MtLong balance);
    // Seeks the current track to a media time (100 ns units) or to seconds.
    void SetPlayCue(MtInt64 time);
    void SetPlayCue(float seconds);
    // Holds the music while the window is in the background, apart from the script's own
    // play, pause and stop: a track played meanwhile waits for WindowUnPause, which runs the
    // graph only where a track is playing then (IsPlaying is unchanged by either).
    void WindowPause();
    void WindowUnPause();
    // Stops, leaves the process manager and releases the graph.
    void CleanupForDestroy();

    bool Process(double time, double step) override;

    McFixedStringTemplate<255> mFilename;
    bool mWindowPaused = false;
    bool mResumeOnStop = false;
    bool mLoopInterrupted = false;
    McFixedStringTemplate<255> mInterruptedFilename;
    MtInt64 mInterruptedPosition = 0;
    float mVolume = 100.0f;
    float mMasterVolume = 100.0f;
    bool mGraphBuilt = false;
    bool mPlaying = false;
    bool mPaused = false;
    bool mLooping = false;

private:
    // The native path of a name with the ".mp3" rule; whether the name may be opened at all.
    static bool ResolveName(const McFixedStringTemplate<255>& name, McFixedStringTemplate<255>& path);
    // A new start of mFilename at a media time.
    void Start(bool loop, MtInt64 position);
    void ApplyVolume();

    std::unique_ptr<McMusicGraph> mGraph;
    bool mHasSource = false;
    // Whether mFilename came from a name that may be opened (no absolute path outside the
    // mounted volumes, no "..").
    bool mFilenameAllowed = false;
    bool mInterruptedAllowed = false;
};

OSI_SCRIPT_CLASS(GcMP3Player);

// Keeps the script classes "GcMP3Player" and "GcStaticSoundsPtrArray" in a program that links
// the game library.
void GrLinkMusicScripts();
