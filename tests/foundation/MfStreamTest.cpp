/*
 * Checks byte order, positions, lengths and errors for memory streams, for a member inside a
 * larger stream, and for native files. Buffer and Stream build memory streams from byte lists, and
 * these also serve as the source beneath the member tests. Memory and member reads that meet the
 * end return a short count, while a file read that comes up short raises. The file tests turn
 * raised errors into messages that can be compared.
 */
#include "MfFileFixture.h"

#include "foundation/MfCollectiveSubFileStream.h"
#include "foundation/MfFileStream.h"
#include "foundation/MfMemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

namespace {
// The block has the larger of the two sizes, and the part beyond the given bytes is zeroed. With 6
// bytes and room 16, ten zero bytes follow that a stream can grow into.
McAutoRefPtr<McMemoryBuffer> Buffer(const std::vector<MtUInt8>& bytes, MtULong room = 0)
{
    const auto size = std::max<MtULong>(MtULong(bytes.size()), room);
    void* data = MrMalloc(size);
    std::memset(data, 0, size);
    std::memcpy(data, bytes.data(), bytes.size());
    return new McMemoryBuffer(data, size);
}

McMemoryStream* Stream(const std::vector<MtUInt8>& bytes, MtULong flags)
{
    // The valid length is passed separately from the buffer, since a buffer may be larger than its
    // valid bytes.
    return new McMemoryStream(McIdentifier(1), flags, Buffer(bytes), MtULong(bytes.size()));
}
} // namespace

TEST(Stream, ValuesAreBigEndianUnlessTheOpenerAsksOtherwise)
{
    const std::vector<MtUInt8> bytes = {0x12, 0x34, 0x01, 0x02, 0x03, 0x04, 0xAB};
    struct Case {
        MtULong flags;
        MtUInt16 word;
        MtULong value;
    };
    // The last row sets both flags and expects big-endian, so kBigEndian wins over kLittleEndian.
    for (const Case& c :
         {Case{0, 0x1234, 0x01020304}, Case{kBigEndian, 0x1234, 0x01020304},
          Case{kLittleEndian, 0x3412, 0x04030201}, Case{kLittleEndian | kBigEndian, 0x1234, 0x01020304}}) {
        McAutoRefPtr<McMemoryStream> stream(Stream(bytes, c.flags));
        MtUInt16 word;
        MtULong value;
        MtUInt8 byte;
        stream->ReadValue(word);
        stream->ReadValue(value);
        stream->ReadValue(byte);
        EXPECT_EQ(word, c.word) << c.flags;
        EXPECT_EQ(value, c.value) << c.flags;
        EXPECT_EQ(byte, 0xAB);
    }
}

TEST(Stream, MemoryStreamTransfersStayInsideTheBuffer)
{
    // Six valid bytes in a block of 16: the two limits differ, so a mix-up between length and
    // capacity shows.
    McAutoRefPtr<McMemoryStream> stream(
        new McMemoryStream(McIdentifier(1), 0, Buffer({1, 2, 3, 4, 5, 6}, 16), 6));
    stream->SetPosition(4);
    const MtUInt8 eight[8] = {9, 9, 9, 9, 9, 9, 9, 9};
    // Writing 8 bytes at position 4 ends at 12, so the length grows from 6 to 12 while the buffer
    // stays at 16.
    EXPECT_EQ(stream->PutRaw(eight, 8), 8u);
    EXPECT_EQ(stream->Length(), 12u);
    EXPECT_EQ(stream->GetBufferSize(), 16u);

    // Writes stop at the buffer's end, reads at the valid bytes.
    stream->SetPosition(14);
    EXPECT_EQ(stream->PutRaw(eight, 8), 2u);
    EXPECT_EQ(stream->Length(), 16u);
    MtUInt8 out[32];
    stream->SetPosition(10);
    // Ten from a length of 16 leaves 6, although 32 were asked for.
    EXPECT_EQ(stream->GetRaw(out, 32), 6u);
    // A position far beyond the end is accepted; the read there gives 0 bytes.
    stream->SetPosition(1000);
    EXPECT_EQ(stream->GetRaw(out, 4), 0u);

    // Opening and closing both put the position back to 0.
    stream->Open();
    EXPECT_EQ(stream->GetPosition(), 0u);
    stream->SetPosition(3);
    stream->Close();
    EXPECT_EQ(stream->GetPosition(), 0u);
}

TEST(Stream, BufferedWindowRefillsAtItsEdgeAndStopsAtTheMembersEnd)
{
    std::vector<MtUInt8> archive(3000);
    // The byte values wrap after 255, and neighbouring bytes always differ, so a read that is off
    // by one shows.
    std::iota(archive.begin(), archive.end(), 0);
    McAutoRefPtr<McMemoryStream> source(Stream(archive, 0));
    McAutoRefPtr<McCollectiveSubFileStream> member(
        new McCollectiveSubFileStream(McIdentifier(2), 0, source, 100, 1200));

    std::vector<MtUInt8> out(1500);
    // The member covers archive bytes 100 to 1299, so a request for 1500 stops at 1200 even though
    // the archive goes on.
    EXPECT_EQ(member->GetRaw(out.data(), 1500), 1200u);
    EXPECT_EQ(member->GetPosition(), 1200u);
    EXPECT_TRUE(std::equal(out.begin(), out.begin() + 1200, archive.begin() + 100));
    EXPECT_EQ(member->GetRaw(out.data(), 10), 0u);

    // The four bytes lie at member offsets 1022 to 1025, on both sides of 1024. With the member's
    // start at 100 they are archive bytes 1122 to 1125.
    member->SetPosition(1022);
    MtULong value;
    member->ReadValue(value);
    EXPECT_EQ(value, MtULong(archive[1122]) << 24 | MtULong(archive[1123]) << 16 |
                         MtULong(archive[1124]) << 8 | archive[1125]);

    // A position past the member's end reads nothing rather than a wrapped count.
    member->SetPosition(5000);
    EXPECT_EQ(member->GetRaw(out.data(), 10), 0u);
}

TEST(Stream, GrowingTheWindowKeepsItsBytes)
{
    std::vector<MtUInt8> archive(4000);
    std::iota(archive.begin(), archive.end(), 0);
    McAutoRefPtr<McMemoryStream> source(Stream(archive, 0));
    McAutoRefPtr<McCollectiveSubFileStream> member(
        new McCollectiveSubFileStream(McIdentifier(2), 0, source, 0, 4000));
    MtUInt8 byte;
    member->ReadValue(byte);
    // One byte has been read by now, so the window is in use when its size changes. Reading offset
    // 1000 afterwards must still give the archive's byte, 1000 - 3 * 256 = 232.
    member->SetBufferSize(2048);
    member->SetPosition(1000);
    member->ReadValue(byte);
    EXPECT_EQ(byte, archive[1000]);
    // A request for a much smaller window must leave later reads correct too.
    member->SetBufferSize(16);
    member->SetPosition(3000);
    member->ReadValue(byte);
    EXPECT_EQ(byte, archive[3000]);
}

class FileStreamTest : public MfFileFixture {
protected:
    // Returns a stream that is not yet open, so a test can make several on one file and choose the
    // order of the opens.
    McFileStream* Make(const std::string& relative, MtULong flags)
    {
        MtFileInitData init;
        init.mNativePath = Native(relative).c_str();
        return new McFileStream(init, flags);
    }

    // Turns a raised error into a value, so success and failure can stand in the same table of
    // expectations.
    McCatchMessage OpenStatus(McFileStream* stream)
    {
        return MrGuard([&] { stream->Open(); });
    }
};

TEST_F(FileStreamTest, OpenFlagsKeepTheirWindowsMeaning)
{
    Write("there.bin", "abcd");
    struct Case {
        const char* file;
        MtULong flags;
        McCatchMessage expected;
        bool createsFile;
    };
    const McCatchMessage ok{_kNoException, kNoQualifier};
    // With no creation flag a missing file is created; kOpenExisting refuses it. kCreateNew
    // outranks the flag beside it: with kCreateAlways an existing file is still refused, and with
    // kOpenExisting a missing one is still made.
    const Case cases[] = {
        {"missing.bin", kReadAccess | kOpenExisting, {kFileOpen, kNoQualifier}, false},
        {"created.bin", kReadAccess, ok, true},
        {"always.bin", kReadAccess | kOpenAlways, ok, true},
        {"there.bin", kWriteAccess | kCreateNew | kCreateAlways, {kFileOpen, kWinVol_Exists}, true},
        {"new.bin", kWriteAccess | kCreateNew | kOpenExisting, ok, true},
        {"", kReadAccess | kOpenExisting, {kFileOpen, kNoQualifier}, true},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<McFileStream> stream(Make(c.file, c.flags));
        EXPECT_EQ(OpenStatus(stream), c.expected) << c.file;
        EXPECT_EQ(std::filesystem::exists(mRoot / c.file), c.createsFile) << c.file;
        // Closing a stream that is not open raises kFileClose, so the rows whose open failed must
        // skip it.
        if (stream->IsOpen())
            stream->Close();
    }
}

TEST_F(FileStreamTest, ShortReadRaisesAfterCopyingWhatWasThere)
{
    Write("four.bin", "wxyz");
    McAutoRefPtr<McFileStream> stream(Make("four.bin", kReadAccess | kOpenExisting));
    stream->Open();
    EXPECT_EQ(stream->Length(), 4u);
    // Zero-filled, so the four copied characters are followed by a terminator and can be compared
    // as a string.
    char out[10] = {};
    EXPECT_EQ(stream->GetRaw(out, 0), 0u);
    EXPECT_EQ(MrRaised([&] { stream->GetRaw(out, 10); }), kFileRead);
    EXPECT_EQ(std::string(out), "wxyz");
    EXPECT_EQ(stream->GetPosition(), 4u);
    // The stream was opened with read access only, so the write raises.
    EXPECT_EQ(MrRaised([&] { stream->PutRaw("q", 1); }), kFileWrite);
    stream->Close();
    EXPECT_EQ(MrRaised([&] { stream->Close(); }), kFileClose);
}

TEST_F(FileStreamTest, CreateAlwaysTruncatesAndWritesGrowTheLength)
{
    Write("out.bin", "old contents");
    McAutoRefPtr<McFileStream> stream(Make("out.bin", kReadWriteAccess | kCreateAlways));
    stream->Open();
    EXPECT_EQ(stream->Length(), 0u);
    stream->PutRaw("abc", 3);
    EXPECT_EQ(stream->Length(), 3u);
    stream->PutRaw("de", 2);
    EXPECT_EQ(stream->Length(), 5u);
    stream->Close();
    EXPECT_EQ(Read("out.bin"), std::vector<MtUInt8>({'a', 'b', 'c', 'd', 'e'}));
}

TEST_F(FileStreamTest, OpensShareReadingOnly)
{
    Write("shared.bin", "data");
    const McCatchMessage ok{_kNoException, kNoQualifier};
    const McCatchMessage sharing{kFileOpen, kWinVol_Sharing};

    McAutoRefPtr<McFileStream> reader(Make("shared.bin", kReadAccess | kOpenExisting));
    McAutoRefPtr<McFileStream> second(Make("shared.bin", kReadAccess | kOpenExisting));
    McAutoRefPtr<McFileStream> writer(Make("shared.bin", kWriteAccess | kCreateAlways));
    EXPECT_EQ(OpenStatus(reader), ok);
    EXPECT_EQ(OpenStatus(second), ok);
    // The writer asks for kCreateAlways, so the sharing check has to come before the file is
    // truncated.
    EXPECT_EQ(OpenStatus(writer), sharing);
    // The refused writer truncated nothing.
    EXPECT_EQ(Read("shared.bin").size(), 4u);
    reader->Close();
    second->Close();

    // The other direction: an open writer keeps a later reader out. Both readers had to be closed
    // first, or this open would be refused as well.
    McAutoRefPtr<McFileStream> owner(Make("shared.bin", kWriteAccess | kOpenExisting));
    McAutoRefPtr<McFileStream> late(Make("shared.bin", kReadAccess | kOpenExisting));
    EXPECT_EQ(OpenStatus(owner), ok);
    EXPECT_EQ(OpenStatus(late), sharing);
    owner->Close();
}
