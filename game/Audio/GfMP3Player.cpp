/*
 * Plays one music track at a time through a graph that SetupForPlay builds and CleanupForDestroy
 * releases. ChangeFilename settles the path and whether it may be opened, Play hands it to Start,
 * and Process restarts a loop that has reached its end. Stop stores a looping track with its
 * position, Play marks that loop for resumption when a one-shot track follows, and a later Stop
 * starts it again. Until the graph exists, playing does nothing.
 */
#include "Audio/GfMP3Player.h"

#include "Area/Save/GfSaver.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfVolumeToAttenuation.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"

#include <cstring>

// The path is filled in even when the result is false, so callers must keep the result beside it.
// An unmounted "music/a" becomes "music/a.mp3" and is allowed; any ".." in the name refuses it,
// even inside a file name.
bool GcMP3Player::ResolveName(const McFixedStringTemplate<255>& name, McFixedStringTemplate<255>& path)
{
    const bool mounted = McFileManager::ConvertToFullNativePath(name, path);
    if (path.compare(path.size() - 4, 4, ".mp3", 4) != 0)
        path.append(".mp3");
    // Names come from scripts and tables: they reach the data, never the rest of the machine.
    const char* text = name.c_str();
    const bool climbs = std::strstr(text, "..") != nullptr;
    const bool absolute = !mounted && (text[0] == '/' || text[0] == '\\');
    return !climbs && !absolute;
}

void GcMP3Player::SetupForPlay(const McFixedStringTemplate<255>& name)
{
    ChangeFilename(name);
    if (mGraphBuilt)
        return;
    McSoundBackend* backend = Gc3DSound::GetDirectSoundInterface();
    if (!backend) {
        __MrDebugMessageRelease("Music: no sound system; \"%s\" stays silent", mFilename.c_str());
        return;
    }
    mGraph = backend->CreateMusicGraph();
    if (gProcessManager)
        gProcessManager->AddProcess(this, McProcessManager::kPriority2);
    // Set before the volume, because ApplyVolume does nothing while this is false. Without a sound
    // system it stays false, and the next SetupForPlay tries again.
    mGraphBuilt = true;
    SetMasterVolume(float(GcSaver::GetMusicVolume()));
}

void GcMP3Player::ChangeFilename(const McFixedStringTemplate<255>& name)
{
    // Must come before the renaming: Stop copies mFilename as the name of the loop to resume.
    if (mPlaying || mPaused)
        Stop(true);
    McFixedStringTemplate<255> path;
    mFilenameAllowed = ResolveName(name, path);
    mFilename = path;
}

// Example: loop A is stopped at 30 seconds by ChangeFilename and stored with position 300000000.
// Play(false) for track B then sets mResumeOnStop, and Stop(true) on B starts A again, looping
// from that position.
void GcMP3Player::Play(bool loop)
{
    // A one-shot track that interrupted a loop keeps its pending resumption for a later Stop.
    if (mPlaying) {
        const bool pending = mResumeOnStop && !mLooping;
        Stop(false);
        if (pending) {
            mResumeOnStop = true;
            mLoopInterrupted = true;
        }
    }
    if (!mGraphBuilt)
        return;
    if (!loop && mLoopInterrupted)
        mResumeOnStop = true;
    if (mPaused) {
        mPaused = false;
        // While the window is paused the track only counts as playing; WindowUnPause runs the
        // graph later.
        if (!mWindowPaused)
            mGraph->Run();
        ApplyVolume();
        mLooping = loop;
        mPlaying = true;
        return;
    }
    Start(loop, 0);
}

void GcMP3Player::Start(bool loop, MtInt64 position)
{
    if (!mFilenameAllowed) {
        __MrDebugMessageRelease("Music \"%s\" is refused: it lies outside the game's data",
                                mFilename.c_str());
        // Cleared because Process calls Play(true) for a looping track that is neither playing nor
        // paused; a file that cannot start would otherwise be tried and logged again every frame.
        mLooping = false;
        return;
    }
    if (!mGraph->AddSource(mFilename.c_str())) {
        __MrDebugMessageRelease("Music \"%s\" cannot be played: it is missing or not MP3 audio",
                                mFilename.c_str());
        mLooping = false;
        return;
    }
    mHasSource = true;
    mGraph->SetPositions(position);
    if (!mWindowPaused)
        mGraph->Run();
    ApplyVolume();
    mLooping = loop;
    mPlaying = true;
}

void GcMP3Player::Stop(bool resume)
{
    if (!mGraphBuilt || (!mPlaying && !mPaused))
        return;
    mGraph->Stop();
    mPlaying = false;
    mPaused = false;
    // Read before the source is removed, while the graph still holds the track it belongs to.
    const MtInt64 position = mGraph->GetCurrentPosition();
    mGraph->RemoveSource();
    mHasSource = false;
    mLoopInterrupted = mLooping;
    mLooping = false;
    if (mLoopInterrupted) {
        mInterruptedFilename = mFilename;
        mInterruptedAllowed = mFilenameAllowed;
        mInterruptedPosition = position;
        return;
    }
    if (mResumeOnStop && resume) {
        McFixedStringTemplate<255> path;
        ResolveName(mInterruptedFilename, path); // already a native path: only the ".mp3" rule
        mFilename = path;
        // The stored verdict is used and the one from ResolveName ignored, since a native path may
        // begin with a slash and would be refused.
        mFilenameAllowed = mInterruptedAllowed;
        mResumeOnStop = false;
        Start(true, mInterruptedPosition);
    }
}

void GcMP3Player::Pause()
{
    if (!mPlaying)
        return;
    mGraph->Pause();
    mPlaying = false;
    mPaused = true;
}

void GcMP3Player::ApplyVolume()
{
    // Both volumes are percentages: 80 and 50 give 80 * 50 * 0.01 = 40 before the conversion to
    // attenuation.
    if (mGraphBuilt)
        mGraph->PutVolume(GrVolumeToAttenuation(double(mVolume * mMasterVolume * 0.01f)));
}

void GcMP3Player::SetVolume(float volume)
{
    mVolume = volume;
    ApplyVolume();
}

void GcMP3Player::SetMasterVolume(float volume)
{
    mMasterVolume = volume;
    ApplyVolume();
}

void GcMP3Player::SetBalance(MtLong balance)
{
    if (mGraphBuilt)
        mGraph->PutBalance(balance);
}

void GcMP3Player::SetPlayCue(MtInt64 time)
{
    if (mGraphBuilt && mHasSource)
        mGraph->SetPositions(time);
}

void GcMP3Player::SetPlayCue(float seconds)
{
    // Media time counts 100 ns units, so 2.5 seconds become 25000000.
    SetPlayCue(MtInt64(double(seconds) * 10000000.0));
}

void GcMP3Player::WindowPause()
{
    if (mWindowPaused)
        return;
    mWindowPaused = true;
    if (mPlaying && mGraphBuilt)
        mGraph->Pause();
}

void GcMP3Player::WindowUnPause()
{
    if (!mWindowPaused)
        return;
    mWindowPaused = false;
    if (mPlaying && mGraphBuilt)
        mGraph->Run();
}

void GcMP3Player::CleanupForDestroy()
{
    // Stops without resumption, so that no interrupted loop starts on a graph about to be
    // released.
    if (mPlaying || mPaused)
        Stop(false);
    if (!mGraphBuilt)
        return;
    if (gProcessManager)
        gProcessManager->RemoveProcess(this, McProcessManager::kPriority2);
    mGraph.reset();
    mGraphBuilt = false;
}

bool GcMP3Player::Process(double, double)
{
    if (mWindowPaused)
        return true;
    // The end of a track bypasses Stop, so mLooping keeps its value and the test below can start a
    // loop again from position 0.
    if (mPlaying && mGraphBuilt && mGraph->IsComplete()) {
        mGraph->Stop();
        mGraph->RemoveSource();
        mHasSource = false;
        mPlaying = false;
    }
    if (!mPlaying && !mPaused && mLooping)
        Play(true);
    return true;
}
