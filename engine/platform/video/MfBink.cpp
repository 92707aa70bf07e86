#include "platform/video/MfBink.h"

#include "platform/clock/MfTimeGetTime.h"
#include "platform/video/MfMovieDecoder.h"
#include "platform/video/MfMovieSoundtrack.h"

#include <string>

namespace {

McSoundBackend* sBackend = nullptr;
std::string sError;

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
    if (BinkSoundPlaying(movie)) {
        movie->mClockAt = movie->mSoundtrack->Seconds();
        movie->mClockFrom = now;
        return movie->mClockAt;
    }
    return movie->mClockAt + double(DWORD(now - movie->mClockFrom)) / 1000.0;
}

bool BinkSoundPlaying(HBINK movie)
{
    return movie->mSoundtrack && !movie->mSoundtrack->Ended();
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
