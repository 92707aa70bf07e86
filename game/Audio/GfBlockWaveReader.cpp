/*
 * Reads wave files that are members of the sound archive, in two steps. Open fetches just the
 * header, decodes it byte by byte, fills the wave format and checks the data size, so a caller can
 * size its buffer first. Read then copies the samples that follow the header, relying on the name
 * and size Open left behind. Both return 0 for success or a code that Describe turns into words.
 */
#include "Audio/GfBlockWaveReader.h"

#include "foundation/MfLittleEndian.h"

namespace {

// Low byte first, whatever the machine's own order: the bytes 02 01 give 0x0102.
MtUInt16 U16(const MtUInt8* bytes)
{
    return MtUInt16(bytes[0] | bytes[1] << 8);
}

// A tag as the four characters it holds, first character in the high byte.
McIdentifier Tag(const MtUInt8* bytes)
{
    return McIdentifier(MtULong(bytes[0]) << 24 | MtULong(bytes[1]) << 16 | MtULong(bytes[2]) << 8 |
                        bytes[3]);
}

} // namespace

// Expects the plain layout with the data chunk straight after a 16-byte format chunk, and reads up
// to byte 43. The tags are stored but not compared here.
_GtWaveHeader _GtWaveHeader::Read(const MtUInt8* bytes)
{
    _GtWaveHeader header;
    header.ChunkID_RIFF = Tag(bytes);
    header.ChunkSize_RIFF = MrLoadLE32(bytes + 4);
    header.FileType_WAVE = Tag(bytes + 8);
    header.ChunkID_fmt = Tag(bytes + 12);
    header.ChunkSize_fmt = MrLoadLE32(bytes + 16);
    header.AudioFormat = U16(bytes + 20);
    header.NumChannels = U16(bytes + 22);
    header.Frequency = MrLoadLE32(bytes + 24);
    header.ByteRate = MrLoadLE32(bytes + 28);
    header.SampleSize = U16(bytes + 32);
    header.BitsPerSample = U16(bytes + 34);
    header.ChunkID_data = Tag(bytes + 36);
    header.ChunkSize_data = MrLoadLE32(bytes + 40);
    return header;
}

// On kDataPastEnd the header and format are already filled in; on kNotReadable they keep their
// earlier values.
MtULong GcBlockWaveReader::Open(const char* name)
{
    mFilename = name;
    MtUInt8 bytes[_GtWaveHeader::kSize];
    if (!sSoundBlockFile.LoadDiskBlockPart(mFilename.c_str(), 0, int(sizeof bytes), bytes))
        return kNotReadable;
    mHeader = _GtWaveHeader::Read(bytes);
    mWaveFormatStruct.wFormatTag = mHeader.AudioFormat;
    mWaveFormatStruct.nChannels = mHeader.NumChannels;
    mWaveFormatStruct.nSamplesPerSec = mHeader.Frequency;
    mWaveFormatStruct.nAvgBytesPerSec = mHeader.ByteRate;
    mWaveFormatStruct.nBlockAlign = mHeader.SampleSize;
    mWaveFormatStruct.wBitsPerSample = mHeader.BitsPerSample;
    mWaveFormatStruct.cbSize = 0;
    // A corrupt size must not make a sound ask for gigabytes or read the next member.
    const int index = sSoundBlockFile.Find(mFilename.c_str());
    // What the member holds beyond its header is the upper limit: with a 44-byte header, a member
    // of 1044 bytes may claim 1000 bytes of data, but 1001 gives kDataPastEnd.
    if (mHeader.ChunkSize_data > sSoundBlockFile.GetBlock(index).mFullSize - _GtWaveHeader::kSize)
        return kDataPastEnd;
    return 0;
}

// Call it only after Open returned 0; the buffer must have room for ChunkSize_data bytes.
MtULong GcBlockWaveReader::Read(MtUInt8* buffer)
{
    // An empty sound counts as read, with neither the archive nor the buffer touched.
    if (mHeader.ChunkSize_data == 0)
        return 0;
    return sSoundBlockFile.LoadDiskBlockPart(mFilename.c_str(), int(_GtWaveHeader::kSize),
                                             int(mHeader.ChunkSize_data), buffer)
               ? 0
               : MtULong(kNotReadable);
}

// The texts are literals, so the caller must not free them. Any code other than 0 and kDataPastEnd
// gets the last one.
const char* GcBlockWaveReader::Describe(MtULong result)
{
    switch (result) {
    case 0:
        return "read";
    case kDataPastEnd:
        return "its data chunk runs past the end of the file";
    default:
        return "it is not a readable member of the sound archive";
    }
}
