#pragma once
// An MP3 file decoded with libmpg123 into 16-bit stereo frames at the file's own rate. Only
// regular files open; garbage ends the search for a frame quickly instead of scanning on.

#include "base/MfTypes.h"

struct mpg123_handle_struct;

class McMp3Decoder {
public:
    McMp3Decoder() = default;
    McMp3Decoder(const McMp3Decoder&) = delete;
    McMp3Decoder& operator=(const McMp3Decoder&) = delete;
    ~McMp3Decoder() { Close(); }

    // False, with nothing open, when the file is not a regular readable file with MP3 frames.
    bool Open(const char* path);
    void Close();
    bool IsOpen() const { return mHandle != nullptr; }

    long Rate() const { return mRate; }
    MtInt64 LengthInFrames() const { return mLength; }
    MtInt64 LengthIn100ns() const { return mRate ? mLength * 10000000 / mRate : 0; }

    // Decodes up to count stereo frames; the number decoded, 0 at the end or on an error.
    std::size_t Read(MtInt16* frames, std::size_t count);
    // Moves to a frame; false when the decoder cannot.
    bool Seek(MtInt64 frame);

private:
    mpg123_handle_struct* mHandle = nullptr;
    long mRate = 0;
    MtInt64 mLength = 0;
};
