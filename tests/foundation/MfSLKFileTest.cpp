/*
 * Checks the loading of table files and the reading of records through views of the loaded image.
 * An image may end in a trailer: a list of the offsets of fields that hold offsets, the length of
 * that list and the marker 0x00C0FFEE. Loading checks the listed fields, while reads through
 * records and vectors are checked when they are made. The tests build images word by word or with
 * McSLKImageBuilder, write them to the fixture's folder and load them through McSLKManager.
 */
#include "MfFileFixture.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfSLKManager.h"
#include "tools/formats/MfSLKImageBuilder.h"

#include <gtest/gtest.h>

namespace {
using Bytes = std::vector<MtUInt8>;

Bytes Words(std::initializer_list<MtULong> words)
{
    Bytes bytes(words.size() * 4);
    std::size_t at = 0;
    for (MtULong word : words) {
        MrStoreLE32(&bytes[at], word);
        at += 4;
    }
    return bytes;
}

// A table class as other subsystems declare them: records read through views of the image.
class McItemTable : public McSLKFile {
public:
    struct McItem : McSLKRecord {
        // The id, the weight and the tags' count and offset take 4 bytes each. The size must agree
        // with what ItemTable writes for a record, or the second item is read from the wrong
        // place.
        static constexpr MtULong kSize = 16;
        explicit McItem(const McSLKRecord& record) : McSLKRecord(record) {}
        MtULong Id() const { return U32(0); }
        float Weight() const { return Float(4); }
        McSLKVector<MtULong> Tags() const { return McSLKVector<MtULong>(Record(8)); }
    };

    explicit McItemTable(const char* name) : McSLKFile(name) {}
    ~McItemTable() override { ++sDestroyed; }
    // The loader calls this on the finished table; mPrepared lets the test see that it did.
    void AfterConstruction() { mPrepared = true; }

    McSLKVector<McItem> Items() const { return McSLKVector<McItem>(Root()); }
    const char* Title() const { return Root().Text(8); }

    bool mPrepared = false;
    // Static, so that it can still be read after the tables are gone.
    static inline int sDestroyed = 0;
};

// The items' vector is at 0, the title's offset at 8, the records at 12 and 28, the tags at 44 and
// the text at 56. Offsets are first put as 0 and filled in once the position of their target is
// known.
Bytes ItemTable()
{
    McSLKImageBuilder image;
    const MtULong items = image.PutVector(2, 0);
    const MtULong title = image.PutOffset(0);
    const MtULong first = image.PutU32(11);
    image.PutFloat(2.5f);
    const MtULong tags1 = image.PutVector(0, 0);
    image.PutU32(22);
    image.PutFloat(-1.0f);
    const MtULong tags2 = image.PutVector(3, 0);
    image.SetU32(items + 4, first);
    // Both tag vectors point to byte 44; the first has count 0, so nothing is read through it.
    image.SetU32(tags1 + 4, image.Size());
    image.SetU32(tags2 + 4, image.Size());
    for (MtULong tag : {7u, 8u, 9u})
        image.PutU32(tag);
    image.SetU32(title, image.Size());
    image.PutText("items");
    return image.Bytes();
}
} // namespace

using SLKFileTest = MfFileFixture;

TEST_F(SLKFileTest, TwelveByteTableWithoutRelocations)
{
    Write("t.slb", Words({8, 0, 0x00C0FFEE}));
    McAutoRefPtr<McSLKFile> table = McSLKManager::GetSLKFile("Root/t.slb");
    EXPECT_EQ(table->Root().U32(0), 8u);
    // The holder is the sole owner: the manager keeps no reference of its own.
    EXPECT_EQ(table->GetReferenceCount(), 1);
    EXPECT_EQ(std::string(table->GetFileName().c_str()), "Root/t.slb");
}

TEST_F(SLKFileTest, OffsetFieldsResolveAgainstTheImage)
{
    // The list names offset 6, taken as 4; the field there holds 16.
    Write("r.slb", Words({0, 16, 0, 0, 0xABCD, 6, 1, 0x00C0FFEE}));
    McAutoRefPtr<McSLKFile> table = McSLKManager::GetSLKFile("Root/r.slb");
    // The field at 4 holds 16, and the word at byte 16 is 0xABCD.
    EXPECT_EQ(table->Root().Follow(4).U32(0), 0xABCDu);
    EXPECT_EQ(table->Root().U32(4), 16u); // the image keeps its offsets

    // Without the marker nothing is relocated or checked.
    Write("plain.slb", Words({0x1000, 1, 2}));
    EXPECT_EQ(McSLKManager::GetSLKFile("Root/plain.slb")->GetImageSize(), 12u);
    // A size not a multiple of 4: the marker is the last whole word at a multiple of 4.
    Bytes odd = Words({0x1000, 0, 1, 0x00C0FFEE});
    // The file is now 17 bytes long and its marker is at byte 12. The refusal shows it was found,
    // since the listed field at 0 points to 0x1000, past the image.
    odd.push_back(0x55);
    Write("odd.slb", odd);
    EXPECT_EQ(MrRaised([] { McSLKManager::GetSLKFile("Root/odd.slb"); }), kFileBad);
}

TEST_F(SLKFileTest, TableClassesReadRecordsAndNestedVectors)
{
    Write("items.slb", ItemTable());
    // The counter is never reset, so the test compares against its value at the start.
    const int destroyed = McItemTable::sDestroyed;
    {
        McAutoRefPtr<McItemTable> table = McSLKManager::GetSLKFile<McItemTable>("Root/items.slb");
        EXPECT_TRUE(table->mPrepared);
        ASSERT_EQ(table->Items().Count(), 2u);
        EXPECT_EQ(table->Items()[0].Id(), 11u);
        EXPECT_EQ(table->Items()[1].Weight(), -1.0f);
        EXPECT_EQ(table->Items()[0].Tags().Count(), 0u);
        EXPECT_EQ(table->Items()[1].Tags()[2], 9u);
        EXPECT_EQ(std::string(table->Title()), "items");
        EXPECT_EQ(MrRaised([&] { table->Items()[2]; }), kOutOfRange);

        // Two loads are two copies.
        McAutoRefPtr<McItemTable> other = McSLKManager::GetSLKFile<McItemTable>("Root/items.slb");
        // This raises the item count in the second copy to 5; shared storage would show 5 in the
        // first table too.
        other->Root().SetU32(0, 5);
        EXPECT_EQ(table->Items().Count(), 2u);
    }
    EXPECT_EQ(McItemTable::sDestroyed, destroyed + 2);
}

TEST_F(SLKFileTest, BadTablesAreRefused)
{
    EXPECT_EQ(MrRaised([] { McSLKManager::GetSLKFile("Root/missing.slb"); }), kFileOpen);
    // A name of 128 characters is refused for its length, with another error than that of a
    // missing file.
    EXPECT_EQ(MrRaised([] { McSLKManager::GetSLKFile(std::string(128, 'x').c_str()); }), kOutOfRange);
    struct Case {
        const char* what;
        Bytes bytes;
    };
    // The trailer's own numbers are tested before they are used: a list of 5 needs 20 bytes where
    // 4 precede the count, and 0xFFFFFFFF times 4 would wrap in 32 bits.
    const Case cases[] = {
        {"marker alone", Words({0x00C0FFEE})},
        {"count longer than the file", Words({0, 5, 0x00C0FFEE})},
        {"huge count", Words({0, 0xFFFFFFFF, 0x00C0FFEE})},
        {"relocated field past the image", Words({0, 400, 1, 0x00C0FFEE})},
        {"relocated field inside the trailer", Words({0, 4, 1, 0x00C0FFEE})},
        {"offset past the image", Words({0x1000, 0, 1, 0x00C0FFEE})},
    };
    for (const Case& c : cases) {
        Write("bad.slb", c.bytes);
        EXPECT_EQ(MrRaised([] { McSLKManager::GetSLKFile("Root/bad.slb"); }), kFileBad) << c.what;
    }

    // A list one row longer than the data: its last row would be the trailer's first word.
    Write("short.slb", Words({2, 8, 0xAA, 4, 1, 0x00C0FFEE}));
    // Loading succeeds, as the one listed field, at 4, holds the valid offset 8. The data ends at
    // byte 12, where the list begins, so row 0 at 8 fits and row 1 at 12 does not.
    McAutoRefPtr<McSLKFile> shortTable = McSLKManager::GetSLKFile("Root/short.slb");
    const McSLKVector<MtULong> rows(shortTable->Root());
    EXPECT_EQ(rows[0], 0xAAu);
    EXPECT_EQ(MrRaised([&] { rows[1]; }), kFileBad);
    // CheckRows tests the whole list at once: two rows of 4 bytes from 8 would end at 16, past 12.
    EXPECT_EQ(MrRaised([&] { shortTable->CheckRows(McSLKVector<McSLKRecord>(shortTable->Root(), 4), 4); }),
              kFileBad);

    // Offsets that are not listed are still checked when followed.
    Write("loose.slb", Words({0x1000, 100, 4}));
    McAutoRefPtr<McSLKFile> table = McSLKManager::GetSLKFile("Root/loose.slb");
    EXPECT_EQ(MrRaised([&] { table->Root().Follow(0); }), kFileBad);
    // The vector at 4 claims 100 entries from offset 4, so index 2 is within the count, but its
    // bytes start at 12, the end of the file.
    EXPECT_EQ(MrRaised([&] { McSLKVector<MtULong>(table->Root().Record(4))[2]; }), kFileBad);
    EXPECT_EQ(MrRaised([&] { table->Root().U32(14); }), kFileBad);
}
