#include "platform/video/MfBink.h"

#include "platform/video/MfMovieDecoder.h"

#include <string>

namespace {

McSoundBackend* sBackend = nullptr;
std::string sError;

// The soundtrack whole in one buffer of the backend, to be played from the first frame.
void MakeSound(BINK& movie)
{
    const McMovieDecoder& decoder = *movie.mDecoder;
    if (!sBackend || decoder.mChannels == 0 || decoder.mPcm.empty())
        return;
    WAVEFORMATEX format;
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = WORD(decoder.mChannels);
    format.nSamplesPerSec = decoder.mRate;
    format.wBitsPerSample = 16;
    format.nBlockAlign = WORD(decoder.mChannels * 2);
    format.nAvgBytesPerSec = decoder.mRate * format.nBlockAlign;
    const auto bytes = MtULong(decoder.mPcm.size() * sizeof(MtInt16));
    const MtSoundBufferID buffer = sBackend->CreateBuffer(format, bytes, DSBCAPS_CTRLVOLUME);
    if (!buffer)
        return;
    sBackend->WriteData(buffer, reinterpret_cast<const MtUInt8*>(decoder.mPcm.data()), bytes);
    movie.mSoundBackend = sBackend;
    movie.mSound = buffer;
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
    }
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
    if (movie->FrameNum < movie->Frames && ++movie->FrameNum == movie->Frames && sError.empty())
        sError = movie->mDecoder->mEndsEarly;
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
