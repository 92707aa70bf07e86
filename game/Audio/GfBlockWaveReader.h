#pragma once
// Reads one WAV member of the sound archive for a sound: the canonical 44-byte header (RIFF
// header, a 16-byte format chunk, the data chunk right behind it), taken at its fixed offsets,
// and the sample data behind it. No file stays open between calls and nothing is cached.

#include "foundation/MfBlockFile.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "platform/audio/MfDirectSoundTypes.h"

// The first 44 bytes of a member, field by field, little-endian.
struct _GtWaveHeader {
    static constexpr MtULong kSize = 44;

    McIdentifier ChunkID_RIFF{0x3F3F3F3F};
    MtULong ChunkSize_RIFF = 0;
    McIdentifier FileType_WAVE{0x3F3F3F3F};
    McIdentifier ChunkID_fmt{0x3F3F3F3F};
    MtULong ChunkSize_fmt = 0;
    MtUInt16 AudioFormat = 0;
    MtUInt16 NumChannels = 0;
    MtULong Frequency = 0;
    MtULong ByteRate = 0;
    MtUInt16 SampleSize = 0;
    MtUInt16 BitsPerSample = 0;
    McIdentifier ChunkID_data{0x3F3F3F3F};
    MtULong ChunkSize_data = 0;

    // The header of 44 stored bytes; the four tags keep their bytes in stored order.
    static _GtWaveHeader Read(const MtUInt8* bytes);
};

class GcBlockWaveReader {
public:
    // Results of Open and Read other than 0.
    enum : MtULong { kNotReadable = 1, kDataPastEnd = 2 };

    // The member named by the last element of name (any case) in the sound archive: 0 when its
    // header was read and its data lies inside it; kNotReadable when there is no such stored
    // member of 44 bytes or more, kDataPastEnd when the data size passes the member's end.
    // A name of more than 64 characters raises kOutOfRange before anything changes.
    MtULong Open(const char* name);
    // The data of the member last opened into buffer (room for ChunkSize_data bytes); 0 when
    // all of it was read.
    MtULong Read(MtUInt8* buffer);
    MtULong Close() { return 0; }

    // Why a failed Open failed, for the log.
    static const char* Describe(MtULong result);

    const _GtWaveHeader& GetHeader() const { return mHeader; }
    const WAVEFORMATEX& GetFormat() const { return mWaveFormatStruct; }

    // The sound block archive "Root/Data/Sounds/Sounds.blk".
    inline static McBlockFile sSoundBlockFile;

private:
    _GtWaveHeader mHeader;
    WAVEFORMATEX mWaveFormatStruct;
    McFixedStringTemplate<64> mFilename;
};
