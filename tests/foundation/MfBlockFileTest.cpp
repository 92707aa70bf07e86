/*
 * Writes block archives with McBlockArchiveWriter, often patches bytes in the image, and reads
 * them back through McBlockFile and the global loader MrBlockFileLoad. The patches rely on the
 * layout: a 12-byte header with the count at 8, then 56-byte entries with a 40-byte name, the
 * stored size at 40, the decoded size at 44 and the block's position at 52. LoadHeader must
 * succeed before blocks can be loaded; it judges the directory, while damage to a single block
 * shows when that block is loaded.
 */
#include "MfFileFixture.h"

#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

namespace {
using Bytes = std::vector<MtUInt8>;

Bytes Text(const std::string& s)
{
    return Bytes(s.begin(), s.end());
}

// The pattern is 14 bytes long, so 777 bytes end in the middle of it, after 55 full rounds and 7
// bytes.
Bytes Repeated(std::size_t size)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = MtUInt8("block archive "[i % 14]);
    return bytes;
}

// The loaded block belongs to the caller, so it is copied into the string and then given back with
// MrFree. A failed load reads as "(null)", which keeps it apart from an empty block.
std::string Loaded(const McBlockFile& archive, const char* name)
{
    MtULong size = 0;
    MtUInt8* data = archive.LoadDiskBlock(name, &size);
    if (!data)
        return "(null)";
    std::string text(reinterpret_cast<char*>(data), size);
    MrFree(data);
    return text;
}
} // namespace

class BlockFileTest : public MfFileFixture {
protected:
    // The archives these pointers name are locals of a test body and are gone by now. Clearing the
    // pointers keeps a later test from searching them.
    void TearDown() override
    {
        MrSetCurBlockFile(nullptr);
        MrSetCurSecondBlockFile(nullptr);
        MrSetArtBlockFile(nullptr);
        MfFileFixture::TearDown();
    }
};

TEST(Block, NamesSortWithLettersFoldedToLowerCase)
{
    // The underscore is 0x5F, below 'a' at 0x61 but above 'A' at 0x41, so the direction of the
    // folding decides this order.
    EXPECT_LT(McBlock::StrCmp("a_b", "aab"), 0);
    EXPECT_LT(McBlock::StrCmp("abc", "abcd"), 0);
    EXPECT_GT(McBlock::StrCmp("abcd", "abc"), 0);
    EXPECT_EQ(McBlock::StrCmp("Hero.TGA", "hero.tga"), 0);
    EXPECT_GT(McBlock::StrCmp("\xE9", "z"), 0); // bytes compare unsigned
}

TEST_F(BlockFileTest, FindsBlocksByTheLastElementOfAPath)
{
    McBlockArchiveWriter writer;
    writer.Add("hero.tga", Text("hero"));
    writer.Add("aab", Text("aab"));
    writer.Add("a_b", Text("a_b"));
    writer.Add("abcd", Text("abcd"));
    writer.Add("coded.x", Repeated(5000), true);
    writer.Add("odd.x", Repeated(777), true);
    Write("Data/Art/Art.blk", writer.Bytes());

    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/data/art/art.blk"));
    for (const char* path : {"Root/Data/Art/Hero.TGA", "Hero.tga", "dir\\HERO.tga"})
        EXPECT_EQ(Loaded(archive, path), "hero") << path;
    EXPECT_EQ(Loaded(archive, "a_b"), "a_b");
    EXPECT_EQ(Loaded(archive, "aab"), "aab");
    // "abcd" is in the archive, but a name that is only its beginning does not match.
    EXPECT_EQ(archive.Find("abc"), -1);
    const Bytes coded = Repeated(5000), odd = Repeated(777);
    EXPECT_EQ(Loaded(archive, "coded.x"), std::string(coded.begin(), coded.end()));
    EXPECT_EQ(Loaded(archive, "odd.x"), std::string(odd.begin(), odd.end()));

    // Part reads of stored blocks only, inside the block.
    MtUInt8 part[3];
    // Offset 1 plus 3 bytes ends exactly at the block's size of 4. The next read, 2 plus 3, would
    // end at 5 and is refused.
    EXPECT_NE(archive.LoadDiskBlockPart("abcd", 1, 3, part), nullptr);
    EXPECT_EQ(std::memcmp(part, "bcd", 3), 0);
    EXPECT_EQ(archive.LoadDiskBlockPart("abcd", 2, 3, part), nullptr);
    EXPECT_EQ(archive.LoadDiskBlockPart("abcd", -1, 2, part), nullptr);
    EXPECT_EQ(archive.LoadDiskBlockPart("coded.x", 0, 4, part), nullptr);
}

TEST_F(BlockFileTest, DirectoryNotInTheReadersOrderMissesLookups)
{
    // Sorted with letters folded to upper case, AAB comes before A_B: the search misses.
    McBlockArchiveWriter writer;
    writer.Add("AAB", Text("1"));
    writer.Add("A_B", Text("2"));
    Write("upper.blk", writer.Bytes(false));
    Write("lower.blk", writer.Bytes());
    McBlockFile upper, lower;
    ASSERT_TRUE(upper.LoadHeader("Root/upper.blk"));
    ASSERT_TRUE(lower.LoadHeader("Root/lower.blk"));
    EXPECT_EQ(upper.Find("aab"), -1);
    // In the reader's order A_B comes first, so AAB has index 1.
    EXPECT_EQ(lower.Find("aab"), 1);
}

TEST_F(BlockFileTest, EmptyArchiveIsLoadedButHoldsNothing)
{
    Write("empty.blk", McBlockArchiveWriter().Bytes());
    McBlockFile archive;
    // A count of zero is a valid directory. IsHeaderLoaded therefore tells an empty archive from
    // one that was not loaded, which the result of Find cannot do.
    ASSERT_TRUE(archive.LoadHeader("Root/empty.blk"));
    EXPECT_TRUE(archive.IsHeaderLoaded());
    EXPECT_EQ(archive.Find("x"), -1);
    EXPECT_EQ(archive.LoadDiskBlock("x"), nullptr);
    archive.Cleanup();
    EXPECT_FALSE(archive.IsHeaderLoaded());
}

TEST_F(BlockFileTest, StoredBlocksReadTheirDecodedSizeAndWriteSizeFirst)
{
    McBlockArchiveWriter writer;
    writer.Add("a", Text("abcdefgh"));
    Bytes bytes = writer.Bytes();
    MrStoreLE32(&bytes[12 + 40], 3); // stored size differs from the decoded size
    Write("a.blk", bytes);
    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/a.blk"));
    // All 8 bytes come back although the stored size now says 3: for a block that is not coded,
    // the decoded size sets the length of the read.
    EXPECT_EQ(Loaded(archive, "a"), "abcdefgh");

    // The archive shrinks after its directory was read: the read fails, the size is written.
    bytes.resize(bytes.size() - 2);
    Write("a.blk", bytes);
    MtULong size = 0;
    // The directory is still the one in memory, but the bytes are fetched from the file at each
    // load, so the cut shows here. The size comes from the directory and is written before the
    // read fails.
    EXPECT_EQ(archive.LoadDiskBlock("a", &size), nullptr);
    EXPECT_EQ(size, 8u);
}

TEST_F(BlockFileTest, MalformedDirectoriesAreRefused)
{
    McBlockArchiveWriter writer;
    writer.Add("first", Text("0123456789"));
    writer.Add("second", Repeated(300), true);
    const Bytes good = writer.Bytes();
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
    };
    // The header and two entries take 12 + 2 * 56 = 124 bytes. The cut directory keeps 88 of them,
    // which ends inside the second entry. Filling all 40 bytes of a name leaves no room for its
    // NUL, and a count of 0xFFFFFFFF is -1 when read as signed.
    const Case cases[] = {
        {"wrong magic", [](Bytes& b) { b[0] = 'X'; }},
        {"negative count", [](Bytes& b) { MrStoreLE32(&b[8], 0xFFFFFFFF); }},
        {"count past the file", [](Bytes& b) { MrStoreLE32(&b[8], 100000000); }},
        {"directory cut short", [](Bytes& b) { b.resize(12 + 56 + 20); }},
        {"name without terminator", [](Bytes& b) { std::memset(&b[12], 'n', 40); }},
        {"zeroed directory", [](Bytes& b) { std::memset(&b[12], 0, 2 * 56); }},
        {"header cut short", [](Bytes& b) { b.resize(6); }},
    };
    for (const Case& c : cases) {
        // Each case damages a fresh copy, so the faults do not add up.
        Bytes bytes = good;
        c.damage(bytes);
        Write("bad.blk", bytes);
        McBlockFile archive;
        EXPECT_FALSE(archive.LoadHeader("Root/bad.blk")) << c.what;
        EXPECT_FALSE(archive.IsHeaderLoaded()) << c.what;
    }
    McBlockFile archive;
    EXPECT_FALSE(archive.LoadHeader("Root/missing.blk"));
}

TEST_F(BlockFileTest, DamagedBlockFailsOnlyItsOwnLoad)
{
    const Bytes second = Repeated(300);
    // The map iterates in name order, which is also the directory's order. That puts "first" in
    // the entry at 12 and "second" in the entry at 12 + 56, where the cases patch them.
    const std::map<std::string, std::string> blocks = {
        {"first", "0123456789"}, {"second", std::string(second.begin(), second.end())}, {"third", "third"}};
    McBlockArchiveWriter writer;
    for (const auto& [name, text] : blocks)
        writer.Add(name, Text(text), name == "second");
    const Bytes good = writer.Bytes();
    struct Case {
        const char* what;
        void (*damage)(Bytes&);
        const char* damaged;
        MtULong size; // the decoded size its entry claims
    };
    const Case cases[] = {
        {"stored block past the file", [](Bytes& b) { MrStoreLE32(&b[12 + 52], 0x7FFFFFF0); }, "first", 10},
        {"stored size past the file", [](Bytes& b) { MrStoreLE32(&b[12 + 44], 0x10000); }, "first", 0x10000},
        {"coded block past the file", [](Bytes& b) { MrStoreLE32(&b[12 + 56 + 52], 0xFFFFFF00); }, "second",
         300},
        {"decoded size no code can reach", [](Bytes& b) { MrStoreLE32(&b[12 + 56 + 44], 0x7FFFFFFF); },
         "second", 0x7FFFFFFF},
    };
    for (const Case& c : cases) {
        Bytes bytes = good;
        c.damage(bytes);
        Write("bad.blk", bytes);
        McBlockFile archive;
        // Positions and sizes that lead outside the file do not make the directory invalid. The
        // header loads, and the undamaged neighbours must still read correctly.
        ASSERT_TRUE(archive.LoadHeader("Root/bad.blk")) << c.what;
        for (const auto& [name, text] : blocks) {
            if (name != c.damaged) {
                EXPECT_EQ(Loaded(archive, name.c_str()), text) << c.what;
            }
        }
        MtULong size = 0;
        EXPECT_EQ(archive.LoadDiskBlock(c.damaged, &size), nullptr) << c.what;
        // Even a refused load reports the size its entry claims, so a caller must test the
        // returned pointer and not the size.
        EXPECT_EQ(size, c.size) << c.what;
    }
}

TEST_F(BlockFileTest, FailedReloadLeavesTheLoadedArchiveAlone)
{
    McBlockArchiveWriter writer;
    writer.Add("kept", Text("kept"));
    Write("a.blk", writer.Bytes());
    McBlockArchiveWriter other;
    other.Add("new", Text("new"));
    Write("b.blk", other.Bytes());
    Bytes unterminated = other.Bytes();
    std::memset(&unterminated[12], 'n', 40);
    Write("bad.blk", unterminated);
    // At 13 bytes this is longer than the 12-byte header, so it is refused for its magic and not
    // for being short.
    Write("magic.blk", Text("XXXX and more"));

    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/a.blk"));
    // The three paths fail at different stages: opening the file, checking the magic and checking
    // the directory. Each time the old directory and the old file name both have to survive, or
    // "kept" could not be read afterwards.
    for (const char* path : {"Root/missing.blk", "Root/magic.blk", "Root/bad.blk"}) {
        EXPECT_FALSE(archive.LoadHeader(path)) << path;
        EXPECT_TRUE(archive.IsHeaderLoaded()) << path;
        EXPECT_EQ(Loaded(archive, "kept"), "kept") << path << ": still read from a.blk";
    }
    // A good reload replaces the directory and the file.
    ASSERT_TRUE(archive.LoadHeader("Root/b.blk"));
    EXPECT_EQ(archive.Find("kept"), -1);
    EXPECT_EQ(Loaded(archive, "new"), "new");
}

TEST_F(BlockFileTest, LoadIntoTheCallersBuffer)
{
    McBlockArchiveWriter writer;
    writer.Add("coded", Repeated(500), true);
    writer.Add("gone", Text("gone"));
    writer.Add("short", Repeated(100), true);
    writer.Add("stored", Text("stored"));
    Bytes bytes = writer.Bytes();
    MrStoreLE32(&bytes[12 + 56 + 52], 0x7FFFFFF0); // "gone" lies past the end of the file
    MrStoreLE32(&bytes[12 + 2 * 56 + 44], 101);    // "short" decodes one byte short
    Write("a.blk", bytes);
    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/a.blk"));

    // The buffer comes from the same heap that MrTotalOfFreeBlocks measures, so a loader that
    // wrongly freed it would change the total compared below. Its 600 bytes hold the largest block
    // loaded, which is 500.
    auto* buffer = static_cast<MtUInt8*>(MrMalloc(600));
    ASSERT_NE(buffer, nullptr);
    MtULong size = 0;
    EXPECT_EQ(archive.LoadDiskBlock("stored", &size, buffer), buffer);
    EXPECT_EQ(size, 6u);
    EXPECT_EQ(std::memcmp(buffer, "stored", 6), 0);
    EXPECT_EQ(archive.LoadDiskBlock("coded", &size, buffer), buffer);
    const Bytes coded = Repeated(500);
    EXPECT_EQ(Bytes(buffer, buffer + size), coded);

    // Failures return null and leave the buffer the caller's: the heap gets nothing back (counted
    // from a second failure on, as the first may settle the heap's free blocks). A block that
    // cannot be read is found out before anything is written.
    EXPECT_EQ(archive.LoadDiskBlock("short", nullptr, buffer), nullptr);
    // The fill value shows whether a failed load has touched the buffer: "gone" and "missing" must
    // leave it intact. "short" is tried after that check because its decoding may write before the
    // missing byte is noticed.
    std::memset(buffer, 0xAB, 600);
    const MtULong free = MrTotalOfFreeBlocks();
    for (const char* name : {"gone", "missing"})
        EXPECT_EQ(archive.LoadDiskBlock(name, nullptr, buffer), nullptr) << name;
    EXPECT_EQ(buffer[0], 0xAB);
    EXPECT_EQ(archive.LoadDiskBlock("short", nullptr, buffer), nullptr);
    EXPECT_EQ(MrTotalOfFreeBlocks(), free);
    MrFree(buffer);
}

// Here the loader allocates the memory itself, whereas the test above passes in a buffer. The code
// yields 100 bytes and the entry claims 101, so the result is null and not a block with an
// unfilled last byte.
TEST_F(BlockFileTest, CodedBlockThatDecodesShortIsRefused)
{
    McBlockArchiveWriter writer;
    writer.Add("c", Repeated(100), true);
    Bytes bytes = writer.Bytes();
    MrStoreLE32(&bytes[12 + 44], 101); // one byte more than the code yields
    Write("c.blk", bytes);
    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/c.blk"));
    EXPECT_EQ(archive.LoadDiskBlock("c"), nullptr);
}

TEST_F(BlockFileTest, LoadSearchesTheArchivesInOrder)
{
    // Every block of an archive holds that archive's tag, so the loaded text tells which archive
    // answered.
    const auto archive = [this](const char* file, std::initializer_list<const char*> names, const char* tag) {
        McBlockArchiveWriter writer;
        for (const char* name : names)
            writer.Add(name, Text(tag));
        Write(file, writer.Bytes());
    };
    archive("cur.blk", {"both", "cur"}, "current");
    archive("second.blk", {"second", "cur"}, "second");
    archive("art.blk", {"both", "art", "second"}, "art");
    // These two lie beside the archives as plain files. "both" is also in two archives, which
    // shows that an archive wins over the disk.
    Write("both", "disk");
    Write("disk", "disk");
    McBlockFile current, second, art;
    ASSERT_TRUE(current.LoadHeader("Root/cur.blk"));
    ASSERT_TRUE(second.LoadHeader("Root/second.blk"));
    ASSERT_TRUE(art.LoadHeader("Root/art.blk"));
    MrSetArtBlockFile(&art);

    // Memory from MrBlockFileLoad goes back through MrBlockFileRelease, not through MrFree as with
    // LoadDiskBlock.
    const auto load = [](const char* name) -> std::string {
        void* data = nullptr;
        MtULong size = 0;
        MrBlockFileLoad(name, &data, &size);
        if (!data)
            return "(null)";
        std::string text(static_cast<char*>(data), size);
        MrBlockFileRelease(data);
        return text;
    };
    struct Case {
        McBlockFile* current;
        McBlockFile* second;
        const char* name;
        const char* expected;
        bool exists;
    };
    // The order is current, second, art, then the disk. The disk is tried only when no current
    // archive is set: "Root/disk" fails with one and loads without one, even if a second archive
    // is set. Archives match the last path element, but a disk file needs its proper path, so
    // "Nope/disk" is not found.
    const Case cases[] = {
        {&current, &second, "Root/both", "current", true},
        {&current, &second, "second", "second", true},
        {&current, nullptr, "second", "art", true},
        {&current, &second, "art", "art", true},
        {&current, &second, "Root/disk", "(null)", false},
        {nullptr, nullptr, "Root/both", "art", true},
        {nullptr, &second, "Root/disk", "disk", true},
        {nullptr, nullptr, "Root/nowhere", "(null)", false},
        {nullptr, nullptr, "Nope/disk", "(null)", false},
    };
    for (const Case& c : cases) {
        MrSetCurBlockFile(c.current);
        MrSetCurSecondBlockFile(c.second);
        EXPECT_EQ(load(c.name), c.expected) << c.name;
        // The existence check has to follow the same search order as the load, including the case
        // where a current archive hides the disk.
        EXPECT_EQ(MrBlockFileExists(c.name), c.exists) << c.name;
    }
}
