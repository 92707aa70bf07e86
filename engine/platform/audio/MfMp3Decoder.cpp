/*
 * Turns an MP3 file into 16-bit stereo frames through one mpg123 handle. Open sets up and checks
 * the handle in a local variable and stores it only after each step has passed, so a failed Open
 * leaves the decoder closed. Read and Seek then work on the stored handle, counting in frames
 * rather than bytes.
 */
#include "platform/audio/MfMp3Decoder.h"

#include <mpg123.h>

#include <mutex>
#include <sys/stat.h>

namespace {

void InitLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
}

// How far past garbage the decoder looks for the next frame before it gives up.
constexpr long kResyncLimit = 16384;

} // namespace

bool McMp3Decoder::Open(const char* path)
{
    Close();
    struct stat status {};
    if (!path || stat(path, &status) != 0 || !S_ISREG(status.st_mode))
        return false;
    InitLibrary();
    int error = MPG123_OK;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (!handle)
        return false;
    // Forced stereo makes a mono file come out as two channels, which the channel check below and
    // the frame size in Read rely on.
    mpg123_param(handle, MPG123_FLAGS, MPG123_FORCE_STEREO | MPG123_GAPLESS | MPG123_QUIET, 0.0);
    mpg123_param(handle, MPG123_RESYNC_LIMIT, kResyncLimit, 0.0);
    // Clears the accepted formats first, so that the 16-bit stereo ones listed next are the only
    // output mpg123 can choose.
    mpg123_format_none(handle);
    for (const long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
        mpg123_format(handle, rate, MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0;
    int encoding = 0;
    if (mpg123_open(handle, path) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channels, &encoding) != MPG123_OK || channels != 2 ||
        encoding != MPG123_ENC_SIGNED_16 || mpg123_scan(handle) != MPG123_OK) {
        mpg123_delete(handle);
        return false;
    }
    // The scan above has gone through the whole file, so this length is counted, not estimated.
    const off_t length = mpg123_length(handle);
    if (length <= 0 || mpg123_seek(handle, 0, SEEK_SET) < 0) {
        mpg123_delete(handle);
        return false;
    }
    mHandle = handle;
    mRate = rate;
    mLength = length;
    return true;
}

void McMp3Decoder::Close()
{
    if (mHandle) {
        mpg123_close(mHandle);
        mpg123_delete(mHandle);
    }
    mHandle = nullptr;
    mRate = 0;
    mLength = 0;
}

std::size_t McMp3Decoder::Read(MtInt16* frames, std::size_t count)
{
    if (!mHandle)
        return 0;
    for (;;) {
        std::size_t done = 0;
        // A frame is two 16-bit samples, 4 bytes: 11025 frames ask for 44100 bytes.
        const int result = mpg123_read(mHandle, frames, count * 2 * sizeof(MtInt16), &done);
        // A format notice without data is not the end of the file, so it must not be returned as 0
        // frames.
        if (result == MPG123_NEW_FORMAT && done == 0)
            continue;
        if (result != MPG123_OK && result != MPG123_DONE && result != MPG123_NEW_FORMAT)
            return 0;
        return done / (2 * sizeof(MtInt16));
    }
}

bool McMp3Decoder::Seek(MtInt64 frame)
{
    return mHandle && mpg123_seek(mHandle, off_t(frame), SEEK_SET) >= 0;
}
