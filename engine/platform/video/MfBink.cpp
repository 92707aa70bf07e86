#include "platform/video/MfBink.h"

#include "platform/clock/MfTimeGetTime.h"
#include "platform/video/MfMovieDecoder.h"
#include "platform/video/MfMovieSoundtrack.h"
#include "platform/win32/MfPlatformLog.h"

#include <cstdio>
#include <string>

namespace {

McSoundBackend* sBackend = nullptr;
std::string sError;

// The clock goes on by itself from where it last followed the sound, which is stopped: what it
// would play after would be behind the pictures. Told once.
void LeaveTheSound(HBINK movie, const char* line)
{
    movie->mOwnClock = true;
    movie->mSoundtrack->Stop();
    MrPlatformLog(line);
}

// Whether the clock is to follow the sound (to mHeard), looked at now: once more where the sound
// is found ended, to its end, and never again after; never to a position further than its device
// can have played; not once its device is lost, its position has stood still too long while sound
// is queued (within the device's first mixes, waiting for it to start, longer), or the stream has
// waited too long for its next piece.
bool FollowsSound(HBINK movie, DWORD now)
{
    McMovieSoundtrack* const sound = movie->mSoundtrack.get();
    if (!sound || movie->mOwnClock)
        return false;
    const bool ended = sound->Ended();
    const MtUInt64 heard = sound->Heard(), queued = sound->Queued();
    const double seconds = double(heard) / double(sound->Rate());
    char line[1200];
    if (const MtUInt64 atMost = sound->HeardAtMost(); heard > atMost) {
        std::snprintf(line, sizeof line,
                      "Movie %s: its sound's position ran ahead of what its device has played, to %.2f s of "
                      "%.2f s: it goes on by the clock, without sound",
                      movie->mPath.c_str(), seconds, double(atMost) / double(sound->Rate()));
        LeaveTheSound(movie, line);
        return false;
    }
    if (ended) {
        movie->mOwnClock = true;
        movie->mHeard = heard;
        return true;
    }
    if (sound->Lost()) {
        std::snprintf(line, sizeof line,
                      "Movie %s: the sound device was lost at %.2f s: it goes on by the clock, without sound",
                      movie->mPath.c_str(), seconds);
        LeaveTheSound(movie, line);
        return false;
    }
    // A stream run dry waits for its feeder, not its device; one with sound queued, for its device.
    const bool dry = heard >= queued;
    if (heard != movie->mHeard || dry) {
        movie->mHeard = heard;
        movie->mHeardSince = now;
    }
    if (!dry || queued != movie->mQueuedSeen) {
        movie->mQueuedSeen = queued;
        movie->mFedSince = now;
    }
    const bool starting = heard <= kSoundStartPeriods * kSoundDevicePeriodFrames;
    const DWORD standsFor = starting ? kSoundStartsMilliseconds : kSoundStandsMilliseconds;
    if (DWORD(now - movie->mHeardSince) < standsFor &&
        DWORD(now - movie->mFedSince) < kFeederStandsMilliseconds)
        return true;
    if (dry)
        std::snprintf(line, sizeof line,
                      "Movie %s: its sound had played all it was given at %.2f s, and no more came for "
                      "%u ms: it goes on by the clock, without sound",
                      movie->mPath.c_str(), seconds, unsigned(kFeederStandsMilliseconds));
    else if (starting)
        std::snprintf(line, sizeof line,
                      "Movie %s: its sound device had not begun to play its sound %u ms after it was "
                      "queued: it goes on by the clock, without sound",
                      movie->mPath.c_str(), unsigned(kSoundStartsMilliseconds));
    else
        std::snprintf(line, sizeof line,
                      "Movie %s: its sound stood still at %.2f s, with sound queued, for %u ms: it goes "
                      "on by the clock, without sound",
                      movie->mPath.c_str(), seconds, unsigned(kSoundStandsMilliseconds));
    LeaveTheSound(movie, line);
    return false;
}

} // namespace

BINK::~BINK() = default;

void BinkOpenDirectSound() {}

void BinkSetSoundSystem(BINKSNDSYSOPEN, McSoundBackend* backend)
{
    sBackend = backend;
}

HBINK BinkOpen(const char* path, MtULong)
{
    sError.clear();
    auto movie = std::make_unique<BINK>();
    movie->mDecoder = std::make_unique<McMovieDecoder>();
    if (!movie->mDecoder->Open(path, sError))
        return nullptr;
    movie->Width = movie->mDecoder->mWidth;
    movie->Height = movie->mDecoder->mHeight;
    movie->Frames = movie->mDecoder->mFrames;
    movie->mPath = path;
    if (sBackend)
        movie->mSoundtrack = McMovieSoundtrack::Open(path, *sBackend);
    return movie.release();
}

void BinkDoFrame(HBINK movie)
{
    if (movie->FrameNum >= movie->Frames)
        return;
    if (!movie->mStarted) {
        movie->mStarted = true;
        movie->mClockFrom = timeGetTime();
        movie->mHeardSince = movie->mFedSince = movie->mClockFrom;
        if (movie->mSoundtrack)
            movie->mSoundtrack->Play();
    }
    // Pictures that end before those counted end the movie; the decoder judges how.
    if (!movie->mDecoder->DecodeNext(sError))
        movie->FrameNum = movie->Frames;
}

double BinkFrameSeconds(HBINK movie)
{
    return movie->mDecoder->mPictureSeconds;
}

double BinkPlaySeconds(HBINK movie)
{
    if (!movie->mStarted)
        return 0.0;
    const DWORD now = timeGetTime();
    // The pictures follow the sound while there is sound to follow.
    if (FollowsSound(movie, now)) {
        movie->mClockAt = double(movie->mHeard) / double(movie->mSoundtrack->Rate());
        movie->mClockFrom = now;
        return movie->mClockAt;
    }
    return movie->mClockAt + double(DWORD(now - movie->mClockFrom)) / 1000.0;
}

bool BinkSoundPlaying(HBINK movie)
{
    return movie->mSoundtrack && !movie->mOwnClock && !movie->mSoundtrack->Ended();
}

int BinkCopyToBuffer(HBINK movie, void* destination, MtULong pitch, MtULong height, MtULong x, MtULong y,
                     MtULong)
{
    movie->mDecoder->CopyTo(static_cast<MtUInt8*>(destination), pitch, height, x, y);
    return 0;
}

void BinkNextFrame(HBINK movie)
{
    if (movie->FrameNum < movie->Frames && ++movie->FrameNum == movie->Frames) {
        movie->mDecoder->Finish();
        if (sError.empty())
            sError = movie->mDecoder->mEndsEarly;
    }
}

void BinkClose(HBINK movie)
{
    delete movie;
}

const char* BinkGetError()
{
    return sError.c_str();
}

const char* BinkGetLengthNote(HBINK movie)
{
    return movie->mDecoder->mLengthOff.c_str();
}

const char* BinkGetDamageNote(HBINK movie)
{
    return movie->mDecoder->mDamage.c_str();
}
