/*
 * Reads WAV members from the sound archive and checks the parsed header, the derived wave format
 * and the error codes. Open looks up the member and fills the header, the caller sizes a buffer
 * from ChunkSize_data, and Read copies the samples into it. One reader can open several members in
 * turn, even after a failed Open.
 */
#include "tests/Audio/GfAudioFixture.h"

#include "foundation/MfLittleEndian.h"

TEST_F(AudioTest, TheReaderFindsMembersByTheirLastPathElementInAnyCase)
{
    MtWaveFormat format;
    format.mChannels = 2;
    format.mRate = 11025;
    format.mBits = 8;
    const std::vector<MtUInt8> pcm = MrTonePcm(format, 440.0, 0.01, 0.5);
    WriteSounds({{"tone.wav", MrWriteWave(format, pcm)}});

    GcBlockWaveReader reader;
    EXPECT_EQ(reader.GetHeader().ChunkID_RIFF, kNoIdentifier);
    ASSERT_EQ(reader.Open("Root\\data/sounds/TONE.WAV"), 0u);
    const _GtWaveHeader& header = reader.GetHeader();
    EXPECT_EQ(header.ChunkID_RIFF, McIdentifier(MrFourCC("RIFF")));
    EXPECT_EQ(header.ChunkID_data, McIdentifier(MrFourCC("data")));
    EXPECT_EQ(header.ChunkSize_data, pcm.size());
    const WAVEFORMATEX& wave = reader.GetFormat();
    EXPECT_EQ(wave.wFormatTag, 1);
    EXPECT_EQ(wave.nChannels, 2);
    EXPECT_EQ(wave.nSamplesPerSec, 11025u);
    // The rate times the block size: 11025 * 2 channels * 1 byte is 22050.
    EXPECT_EQ(wave.nAvgBytesPerSec, 22050u);
    EXPECT_EQ(wave.nBlockAlign, 2);
    EXPECT_EQ(wave.wBitsPerSample, 8);
    EXPECT_EQ(wave.cbSize, 0);
    std::vector<MtUInt8> data(header.ChunkSize_data);
    EXPECT_EQ(reader.Read(data.data()), 0u);
    EXPECT_EQ(data, pcm);
    EXPECT_EQ(reader.Close(), 0u);
}

TEST_F(AudioTest, TheReaderTakesTheHeaderAtItsFixedOffsetsAndRefusesSizesPastTheMember)
{
    // An 18-byte format chunk: the "size" is read from bytes 40 to 43, two bytes early.
    std::vector<MtUInt8> extended = Wave(64);
    // Two bytes inserted at 36 move the data identifier to 38 and its size to 42, while the reader
    // goes on reading the size at 40.
    extended.insert(extended.begin() + 36, {0, 0});
    MrStoreLE32(&extended[16], 18);
    std::vector<MtUInt8> empty = Wave(0);
    WriteSounds(
        {{"extended.wav", extended}, {"empty.wav", empty}, {"tiny.wav", std::vector<MtUInt8>(43, 0)}});

    GcBlockWaveReader reader;
    EXPECT_EQ(reader.Open("extended.wav"), GcBlockWaveReader::kDataPastEnd); // 'ta' + 0x0040 as its size
    // The header stays readable after this failure. The misread size is 0x00406174, or 4219252
    // bytes, far past the member's end.
    EXPECT_EQ(reader.GetHeader().ChunkSize_data, MtULong('t') | MtULong('a') << 8 | 64u << 16);
    ASSERT_EQ(reader.Open("empty.wav"), 0u);
    EXPECT_EQ(reader.Read(nullptr), 0u); // nothing to read succeeds
    // At 43 bytes the member is one short of the 44-byte header.
    EXPECT_EQ(reader.Open("tiny.wav"), GcBlockWaveReader::kNotReadable);
    EXPECT_EQ(reader.Open("absent.wav"), GcBlockWaveReader::kNotReadable);

    const std::string longest(60, 'x');
    // A name of 60 + 4 = 64 characters is merely not found; with one more it is too long to look
    // up, and Open throws instead of returning a code.
    EXPECT_EQ(reader.Open((longest + ".wav").c_str()), GcBlockWaveReader::kNotReadable);
    EXPECT_THROW(reader.Open((longest + "x.wav").c_str()), McCatchMessage);

    GcBlockWaveReader::sSoundBlockFile.Cleanup(); // no directory loaded
    EXPECT_EQ(reader.Open("empty.wav"), GcBlockWaveReader::kNotReadable);
}
