#include "platform/video/MfBink.h"

#include "platform/video/MfMovieDecoder.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

McSoundBackend* sBackend = nullptr;
std::string sError;

// The samples in a new buffer of the movie's backend; 0 when it refuses them.
MtSoundBufferID MakeBuffer(McSoundBackend& backend, const McMovieDecoder& decoder,
                           const std::vector<MtInt16>& pcm)
{
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(decoder.mChannels);
    format.nSamplesPerSec = decoder.mRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(decoder.mChannels * 2);
    format.nAvgBytesPerSec = decoder.mRate * format.nBlockAlign;
    const auto bytes = MtULong(pcm.size() * sizeof(MtInt16));
    const MtSoundBufferID buffer = backend.CreateBuffer(format, bytes, DSBCAPS_CTRLVOLUME);
    if (buffer)
        backend.WriteData(buffer, reinterpret_cast<const MtUInt8*>(pcm.data()), bytes);
    return buffer;
}

// The soundtrack's first seconds in one buffer of the backend, to be played from the first frame.
void MakeSound(BINK& movie)
{
    const McMovieDecoder& decoder = *movie.mDecoder;
    if (!sBackend || decoder.mChannels == 0 || decoder.mPcm.empty())
        return;
    movie.mSound = MakeBuffer(*sBackend, decoder, decoder.mPcm);
    movie.mSoundBackend = movie.mSound ? sBackend : nullptr;
}

// Once the whole soundtrack is decoded, it takes over from its first seconds at the time they
// have played to.
void TakeWholeSound(BINK& movie)
{
    std::vector<MtInt16> pcm;
    if (!movie.mSound || !movie.mDecoder->TakeWholeSoundtrack(pcm, false))
        return;
    const McMovieDecoder& decoder = *movie.mDecoder;
    const MtSoundBufferID whole = MakeBuffer(*movie.mSoundBackend, decoder, pcm);
    if (!whole)
        return;
    const std::chrono::duration<double> played = std::chrono::steady_clock::now() - movie.mSoundStart;
    const auto at = std::size_t(played.count() * double(decoder.mRate)) * decoder.mChannels;
    movie.mSoundBackend->Stop(movie.mSound);
    movie.mSoundBackend->ReleaseBuffer(movie.mSound);
    movie.mSound = whole;
    if (at < pcm.size()) {
        movie.mSoundBackend->SetCurrentPosition(whole, DWORD(at * sizeof(MtInt16)));
        movie.mSoundBackend->Play(whole, 0, 0);
    }
}

} // namespace

BINK::~BINK()
{
    if (mSound) {
        mSoundBackend->Stop(mSound);
        mSoundBackend->ReleaseBuffer(mSound);
    }
}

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
    MakeSound(*movie);
    return movie.release();
}

void BinkDoFrame(HBINK movie)
{
    if (movie->FrameNum >= movie->Frames)
        return;
    if (movie->mSound && !movie->mSoundStarted) {
        movie->mSoundBackend->Play(movie->mSound, 0, 0);
        movie->mSoundStarted = true;
        movie->mSoundStart = std::chrono::steady_clock::now();
    }
    TakeWholeSound(*movie);
    // Pictures that end before those counted end the movie; the decoder judges how.
    if (!movie->mDecoder->DecodeNext(sError))
        movie->FrameNum = movie->Frames;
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
