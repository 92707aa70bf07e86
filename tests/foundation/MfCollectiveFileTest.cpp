/*
 * Builds collective archives with the archive writer or by hand, writes them to disk and reads
 * their members back, either through McCollectiveFile or through a mounted volume. Members are
 * stored plainly or coded by LZSS or RLE, and the directory finds them by name or by hash. Damaged
 * copies are made by overwriting big-endian words at fixed offsets, so these tests also pin the
 * layout: a 36-byte header, then entries of 36 bytes in a name directory or 16 in a hash
 * directory. Failures are checked by the error raised and, for failed loads, by the heap's free
 * total returning to its earlier value.
 */
#include "MfFileFixture.h"

#include "foundation/MfCollectiveFile.h"
#include "foundation/MfCollectiveVolume.h"
#include "foundation/MfMemoryStream.h"
#include "tools/formats/MfCollectiveArchiveWriter.h"

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<MtUInt8>;
using Writer = McCollectiveArchiveWriter;

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// Mixes repeating letters with bytes taken from the position, so the data has both runs of similar
// text and changing values: it begins a, b, c, a, 4, 5, 6. The same size gives the same bytes, so
// tests can call it again for the expected result.
Bytes Pattern(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = MtUInt8(i % 7 < 4 ? 'a' + i % 3 : i);
    return bytes;
}

// Overwrites four bytes in place, highest first, so 170 becomes 0, 0, 0, 170. Nothing checks the
// range: the caller must make sure that at + 3 lies inside the buffer.
void StoreBE32(Bytes& b, std::size_t at, MtULong v)
{
    b[at] = MtUInt8(v >> 24);
    b[at + 1] = MtUInt8(v >> 16);
    b[at + 2] = MtUInt8(v >> 8);
    b[at + 3] = MtUInt8(v);
}

// Keeps a pointer into the string, not a copy. A temporary passed in lives until the end of the
// full expression, long enough for a constructor called there, but the result must not be kept
// beyond that.
MtFileInitData Init(const std::string& native)
{
    MtFileInitData init;
    init.mNativePath = native.c_str();
    return init;
}

// The loaded buffer belongs to the caller, so it is copied and then released with MrFree. When the
// load raises, neither step runs.
Bytes Load(McCollectiveFile& archive, const char* name)
{
    void* data = nullptr;
    MtULong length = 0;
    archive.SubFileLoad(name, data, length);
    Bytes bytes(static_cast<MtUInt8*>(data), static_cast<MtUInt8*>(data) + length);
    MrFree(data);
    return bytes;
}

// Reads from the stream's current position, so the stream must still be at its start for the count
// to match its length.
Bytes ReadAll(McFileManagerStream* stream)
{
    Bytes bytes(stream->Length());
    EXPECT_EQ(stream->GetRaw(bytes.data(), MtULong(bytes.size())), bytes.size());
    return bytes;
}
} // namespace

using CollectiveFileTest = MfFileFixture;

TEST_F(CollectiveFileTest, MembersDecodeThroughTheirMethod)
{
    for (auto kind : {Writer::Directory::kName, Writer::Directory::kHash}) {
        Writer writer(kind);
        writer.Add("stored.bin", Pattern(301));
        writer.Add("lzss.bin", Pattern(4000), Writer::kLZSS);
        writer.Add("rle.bin", Bytes(999, 'r'), Writer::kRLE);
        Write("a.col", writer.Bytes());
        McCollectiveFile archive(Init(Native("a.col")), false);
        EXPECT_EQ(Load(archive, "stored.bin"), Pattern(301));
        EXPECT_EQ(Load(archive, "lzss.bin"), Pattern(4000));
        EXPECT_EQ(Load(archive, "rle.bin"), Bytes(999, 'r'));
        EXPECT_EQ(archive.GetFileCount(), 3u);
        EXPECT_EQ(MrRaised([&] { Load(archive, "missing"); }), kFileNotFound);
    }
}

TEST_F(CollectiveFileTest, MemberOfNoBytesFailsToRead)
{
    for (auto kind : {Writer::Directory::kName, Writer::Directory::kHash}) {
        Writer writer(kind);
        writer.Add("before", Pattern(10));
        writer.Add("stored", {});
        writer.Add("lzss", {}, Writer::kLZSS);
        writer.Add("rle", {}, Writer::kRLE);
        Write("e.col", writer.Bytes());
        for (bool inMemory : {false, true}) {
            McCollectiveFile archive(Init(Native("e.col")), inMemory);
            // Measured from the second round on: the first may settle the heap's free blocks.
            MtULong before = 0;
            for (int round = 0; round < 3; ++round) {
                // The baseline is taken after one full round, so the comparison below covers the
                // six failed loads of the last two rounds.
                if (round == 1)
                    before = MrTotalOfFreeBlocks();
                for (const char* name : {"stored", "lzss", "rle"}) {
                    // Starts as a non-null pointer, so the null check below proves that the
                    // failing load itself clears it.
                    void* data = &archive;
                    MtULong length = 0;
                    EXPECT_EQ(MrRaised([&] { archive.SubFileLoad(name, data, length); }), kFileRead) << name;
                    EXPECT_EQ(data, nullptr) << name;
                }
            }
            EXPECT_EQ(MrTotalOfFreeBlocks(), before) << "buffers of the failed loads are released";
            EXPECT_EQ(Load(archive, "before"), Pattern(10));
        }
    }
}

TEST_F(CollectiveFileTest, FailedReadOfAMemberReleasesItsBuffers)
{
    // The last member is odd in size and read in an even count: without its pad byte the file
    // ends one byte short of that read, which a file stream reports as a failed read.
    const auto storedSizeOfLast = [](const Bytes& b) {
        // The second directory entry starts at 36 + 36 = 72 and keeps its stored size 28 bytes in,
        // at byte 100. The cast keeps the top byte's shift out of signed arithmetic.
        return MtULong(b[100]) << 24 | b[101] << 16 | b[102] << 8 | b[103];
    };
    for (auto method : {Writer::kStored, Writer::kLZSS, Writer::kRLE}) {
        Bytes bytes;
        // The coded size is not known in advance, so the member grows until its stored size is
        // odd; a plainly stored one stops at 41. The empty check must come first, because the size
        // is read from inside the buffer.
        for (std::size_t size = 40; bytes.empty() || storedSizeOfLast(bytes) % 2 == 0; ++size) {
            ASSERT_LT(size, 100u);
            Writer writer(Writer::Directory::kName);
            writer.Add("first", Pattern(64));
            writer.Add("last", Pattern(size), method);
            bytes = writer.Bytes();
        }
        bytes.pop_back();
        Write("odd.col", bytes);
        McCollectiveFile archive(Init(Native("odd.col")), false);
        // Measured from the second load on: the first may settle the heap's free blocks.
        EXPECT_EQ(MrRaised([&] { Load(archive, "last"); }), kFileRead) << method;
        const MtULong before = MrTotalOfFreeBlocks();
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(MrRaised([&] { Load(archive, "last"); }), kFileRead) << method;
        EXPECT_EQ(MrTotalOfFreeBlocks(), before) << method;
        // A failed load must leave the archive usable for its other members.
        EXPECT_EQ(Load(archive, "first"), Pattern(64)) << method;
    }
}

TEST_F(CollectiveFileTest, NameDirectoryMatchesExactlyAndSkipsUnusedEntries)
{
    Writer writer(Writer::Directory::kName);
    writer.Add("font.tga", Text("lower"));
    writer.Add("Font.tga", Text("upper"));
    // The last argument leaves this entry marked as unused: it can't be found by name, and the
    // count below is 2 although three members were added.
    writer.Add("gone.tga", Text("gone"), Writer::kStored, false);
    Write("n.col", writer.Bytes());
    McCollectiveFile archive(Init(Native("n.col")), false);
    EXPECT_EQ(Load(archive, "font.tga"), Text("lower"));
    EXPECT_EQ(Load(archive, "Font.tga"), Text("upper"));
    EXPECT_EQ(MrRaised([&] { Load(archive, "gone.tga"); }), kFileNotFound);
    EXPECT_EQ(MrRaised([&] { Load(archive, "FONT.tga"); }), kFileNotFound);
    EXPECT_EQ(archive.GetFileCount(), 2u);
}

TEST_F(CollectiveFileTest, HashDirectoryStoredSizesRunToTheNextMember)
{
    // Three members at 84, 100 and 150 with the data ending at 170.
    Bytes bytes(170, 0);
    // The directory ends at 36 + 3 * 16 = 84, where the first member starts. The word at 4 is the
    // count, the one at 8 selects the hash directory and the one at 12 is where the data ends.
    StoreBE32(bytes, 4, 3);
    StoreBE32(bytes, 8, 4);
    StoreBE32(bytes, 12, 170);
    const char* names[] = {"a", "b", "c"}; // hashes 97, 98, 99
    const MtULong offsets[] = {84, 100, 150};
    const MtULong sizes[] = {16, 50, 20};
    for (int i = 0; i < 3; ++i) {
        StoreBE32(bytes, 36 + 16 * i, MrHashString(names[i]));
        StoreBE32(bytes, 36 + 16 * i + 8, offsets[i]);
        // The expected sizes are the gaps between offsets: 100 - 84 = 16, 150 - 100 = 50, and for
        // the last member 170 - 150 = 20, measured to the end of the data.
        StoreBE32(bytes, 36 + 16 * i + 12, sizes[i]);
    }
    Write("h.col", bytes);
    McCollectiveFile archive(Init(Native("h.col")), false);
    for (int i = 0; i < 3; ++i) {
        MtULong flags, offset, stored;
        archive.GetSubFileInfo(names[i], flags, offset, stored);
        EXPECT_EQ(offset, offsets[i]);
        EXPECT_EQ(stored, sizes[i]);
    }

    // With no entries at all, a lookup must still end in the ordinary not-found error.
    Write("h0.col", Writer(Writer::Directory::kHash).Bytes());
    McCollectiveFile empty(Init(Native("h0.col")), false);
    EXPECT_EQ(MrRaised([&] { Load(empty, "a"); }), kFileNotFound);
}

TEST_F(CollectiveFileTest, DirectoryKindComesFromFlagBitsOneToThree)
{
    Writer writer(Writer::Directory::kName);
    writer.Add("x", Text("x"));
    Bytes bytes = writer.Bytes();
    StoreBE32(bytes, 8, 1); // bit 0 is ignored: a name directory
    Write("k.col", bytes);
    McCollectiveFile archive(Init(Native("k.col")), false);
    EXPECT_EQ(Load(archive, "x"), Text("x"));

    // Bit 1 selects a directory by number, which the constructor refuses with an error of its own
    // rather than as a bad file.
    StoreBE32(bytes, 8, 2);
    Write("k.col", bytes);
    EXPECT_EQ(MrRaised([&] { McCollectiveFile(Init(Native("k.col")), false); }), kFileIsByNumber);
    EXPECT_EQ(MrRaised([&] { McCollectiveFile(Init(Native("none.col")), false); }), kFileOpen);
}

TEST_F(CollectiveFileTest, MalformedArchivesRaiseFileBad)
{
    Writer names(Writer::Directory::kName);
    names.Add("one", Pattern(40));
    names.Add("two", Pattern(500), Writer::kLZSS);
    const Bytes nameArchive = names.Bytes();
    Writer hashes(Writer::Directory::kHash);
    hashes.Add("one", Pattern(40));
    hashes.Add("two", Pattern(500), Writer::kRLE);
    const Bytes hashArchive = hashes.Bytes();

    struct Case {
        const char* what;
        const Bytes& archive;
        // A plain function pointer, so the lambdas below can capture nothing and work only on the
        // copy they are given.
        void (*damage)(Bytes&);
    };
    // In a name entry the name fills bytes 4 to 23, followed by the offset at 24, the stored size
    // at 28 and the full size at 32. The huge count matters because 36 + 36 * 0xFFFFFFFF wraps to
    // 0 in 32 bits, so a directory end worked out that way would seem to fit any file.
    const Case cases[] = {
        {"header cut short", nameArchive, [](Bytes& b) { b.resize(20); }},
        {"count past the file", nameArchive, [](Bytes& b) { StoreBE32(b, 4, 0x10000000); }},
        {"huge count", nameArchive, [](Bytes& b) { StoreBE32(b, 4, 0xFFFFFFFF); }},
        {"name without terminator", nameArchive, [](Bytes& b) { std::fill(&b[40], &b[60], 'n'); }},
        {"member past the file", nameArchive, [](Bytes& b) { StoreBE32(b, 36 + 24, 0xFFFFFF00); }},
        {"stored size past the file", nameArchive, [](Bytes& b) { StoreBE32(b, 36 + 28, 0x7FFFFFFF); }},
        {"stored member longer than its bytes", nameArchive, [](Bytes& b) { StoreBE32(b, 36 + 32, 41); }},
        {"coded size no code can reach", nameArchive, [](Bytes& b) { StoreBE32(b, 72 + 32, 0x7FFFFFFF); }},
        {"data end past the file", hashArchive, [](Bytes& b) { StoreBE32(b, 12, 0x7FFFFFFF); }},
        {"offsets out of order", hashArchive, [](Bytes& b) { StoreBE32(b, 36 + 8, 0x7FFFFF); }},
    };
    for (const Case& c : cases) {
        Bytes bytes = c.archive;
        c.damage(bytes);
        Write("bad.col", bytes);
        // The error must come from the constructor: no member is loaded here.
        EXPECT_EQ(MrRaised([&] { McCollectiveFile(Init(Native("bad.col")), false); }), kFileBad) << c.what;
    }

    // An unknown method is refused when the member loads.
    Bytes bytes = nameArchive;
    // The first word of an entry holds its method. Unlike the damage above, an unknown value there
    // still lets the archive open.
    StoreBE32(bytes, 36, 0x31);
    Write("method.col", bytes);
    McCollectiveFile archive(Init(Native("method.col")), false);
    EXPECT_EQ(MrRaised([&] { Load(archive, "one"); }), kFileBad);
}

TEST_F(CollectiveFileTest, InMemoryArchiveReadsFromTheFileCache)
{
    Writer writer(Writer::Directory::kHash);
    writer.Add("m", Pattern(123), Writer::kLZSS);
    Write("mem.col", writer.Bytes());
    McCollectiveFile archive(Init(Native("mem.col")), true);
    EXPECT_EQ(Load(archive, "m"), Pattern(123));
}

class CollectiveVolumeTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        Writer writer(Writer::Directory::kName);
        writer.Add("stored", Pattern(40));
        writer.Add("coded", Pattern(3000), Writer::kLZSS);
        writer.Add("runs", Bytes(64, 'z'), Writer::kRLE);
        Write("Data/Fonts/Big.col", writer.Bytes());
        // The path differs in letter case from the one just written, so every test on this fixture
        // relies on the lookup ignoring case.
        MrMountCollectiveVolume("Font", "Root/data/fonts/big.col", false);
    }
};

TEST_F(CollectiveVolumeTest, OpensOfOneMemberShareItsBytes)
{
    McFileManagerStream* first = McFileManager::Open("Font/coded", kReadAccess);
    McFileManagerStream* second = McFileManager::Open("Font/coded", kReadAccess);
    EXPECT_EQ(ReadAll(first), Pattern(3000));
    EXPECT_EQ(ReadAll(second), Pattern(3000));
    // Both streams are still open here and hold the same buffer object. Each keeps its own
    // position, which is why the second could read everything after the first had reached the end.
    EXPECT_EQ(static_cast<McMemoryStream*>(first)->GetMemoryBuffer().operator McMemoryBuffer*(),
              static_cast<McMemoryStream*>(second)->GetMemoryBuffer().operator McMemoryBuffer*());
    McFileManager::Close(first);
    McFileManager::Close(second);

    void* data = nullptr;
    MtULong length = 0;
    McFileManager::GetFileData("Font/runs", data, length);
    EXPECT_EQ(Bytes(static_cast<MtUInt8*>(data), static_cast<MtUInt8*>(data) + length), Bytes(64, 'z'));
    MrFree(data);
    EXPECT_EQ(MrRaised([] { McFileManager::Open("Font/nothing", kReadAccess); }), kFileNotFound);
}

TEST_F(CollectiveVolumeTest, DirectStreamsReadStoredMembersInPlace)
{
    McFileManagerStream* direct = McFileManager::Open("Font/stored", kReadAccess | kHintStreamDirect);
    EXPECT_EQ(dynamic_cast<McMemoryStream*>(direct), nullptr);
    // From position 30 of a 40-byte member only 10 bytes remain. The read must stop there, though
    // other members follow in the archive, and a further read returns 0 instead of raising.
    direct->SetPosition(30);
    MtUInt8 out[100];
    EXPECT_EQ(direct->GetRaw(out, 100), 10u);
    EXPECT_EQ(direct->GetRaw(out, 100), 0u);

    // A later open without the hint does not mistake the direct stream for a shared buffer.
    McFileManagerStream* loaded = McFileManager::Open("Font/stored", kReadAccess);
    EXPECT_EQ(ReadAll(loaded), Pattern(40));

    // A coded member has to be decoded first, so the direct hint gives way and the open still
    // yields a memory stream.
    McFileManagerStream* coded = McFileManager::Open("Font/coded", kReadAccess | kHintStreamDirect);
    EXPECT_NE(dynamic_cast<McMemoryStream*>(coded), nullptr);
    for (auto* stream : {direct, loaded, coded})
        McFileManager::Close(stream);
}

TEST_F(CollectiveVolumeTest, MountsAreCounted)
{
    // The set-up has already mounted this archive under the same name, so this only raises the
    // count to 2. One unmount then leaves the volume in service, as the open below shows.
    MrMountCollectiveVolume("Font", "Root/Data/Fonts/Big.col", false);
    auto* volume = static_cast<McCollectiveVolume*>(McFileManager::GetSubVolume("Font"));
    EXPECT_EQ(volume->mMountCount, 2);
    volume->UnMountVolume();
    McFileManagerStream* stream = McFileManager::Open("Font/stored", kReadAccess);
    EXPECT_EQ(ReadAll(stream), Pattern(40));
    McFileManager::Close(stream);
    EXPECT_EQ(MrRaised([] { MrMountCollectiveVolume("Root", "Root/Data/Fonts/Big.col", false); }),
              kVolumeMountError);
    // A mount that fails must leave no volume behind under the new name.
    EXPECT_EQ(MrRaised([] { MrMountCollectiveVolume("Other", "Root/missing.col", false); }), kFileOpen);
    EXPECT_EQ(McFileManager::GetSubVolume("Other"), nullptr);
}
