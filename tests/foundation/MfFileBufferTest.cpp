/*
 * Reads and writes whole files through numbered handles. A handle from Load_File is read in order
 * until its end, one from Create_File collects bytes, and the path passed to Close_File decides
 * where they are stored. The swap flag given at opening sets the byte order of words and longs.
 */
#include "MfFileFixture.h"

#include "foundation/MfFileBuffer.h"

#include <gtest/gtest.h>

using FileBufferTest = MfFileFixture;

TEST_F(FileBufferTest, ReadsStopAtTheEndAndSwapOnRequest)
{
    Write("five.bin", std::vector<MtUInt8>{1, 2, 3, 4, 5});
    const MtULong plain = Load_File("Root/five.bin", false);
    MtUInt16 words[3] = {};
    // Five bytes hold two whole words. The third is left at 0 and the odd byte stays unread for
    // Read_Byte, which asks for 4 and gets 1.
    Read_Word(plain, words, 3);
    EXPECT_EQ(words[0], 0x0201);
    EXPECT_EQ(words[1], 0x0403);
    EXPECT_EQ(words[2], 0);
    EXPECT_FALSE(At_Eof(plain));
    MtUInt8 byte = 0;
    Read_Byte(plain, &byte, 4);
    EXPECT_EQ(byte, 5);
    EXPECT_TRUE(At_Eof(plain));
    EXPECT_FALSE(Close_File(plain, "Root/five.bin"));

    const MtULong swapped = Load_File("Root/five.bin", true);
    MtULong value = 0;
    Read_Long(swapped, &value, 1);
    EXPECT_EQ(value, 0x01020304u);
    Close_File(swapped, "");

    const MtULong nothing = Load_File("Root/none.bin", false);
    EXPECT_TRUE(At_Eof(nothing));
    Close_File(nothing, "");
}

TEST_F(FileBufferTest, WrittenFilesLandInsideTheRootVolume)
{
    const MtULong handle = Create_File("ignored", true);
    const MtULong value = 0x01020304;
    const MtUInt16 word = 0x0A0B;
    Write_Long(handle, &value, 1);
    Write_Word(handle, &word, 1);
    Write_Byte(handle, reinterpret_cast<const MtUInt8*>("z"), 1);
    // The folder is Data but the path below says data, so the close has to find it without regard
    // to case.
    std::filesystem::create_directories(mRoot / "Data");
    EXPECT_TRUE(Close_File(handle, "/Root/data/out.bin"));
    EXPECT_EQ(Read("Data/out.bin"), std::vector<MtUInt8>({1, 2, 3, 4, 0x0A, 0x0B, 'z'}));

    for (const char* refused : {"Root/../escape.bin", "Root\\..\\escape.bin", "Data/x.bin", "Root", "Root/",
                                "Root/C:/x.bin", "Root/a/../../escape.bin"}) {
        const MtULong h = Create_File("", false);
        Write_Byte(h, reinterpret_cast<const MtUInt8*>("q"), 1);
        EXPECT_FALSE(Close_File(h, refused)) << refused;
    }
    EXPECT_FALSE(std::filesystem::exists(mRoot.parent_path() / "escape.bin"));

    // A write that would pass the capacity is refused whole, never cut short.
    const MtULong full = Create_File("", false);
    EXPECT_TRUE(Write_Byte(full, reinterpret_cast<const MtUInt8*>("ab"), 2));
    // Two bytes are already held, so capacity - 1 more would end one past the limit. The source is
    // just two characters long, so the refusal must come before it is read.
    EXPECT_FALSE(Write_Byte(full, reinterpret_cast<const MtUInt8*>("cd"), kFileBufferCapacity - 1));
    EXPECT_TRUE(Close_File(full, "Root/full.bin"));
    EXPECT_EQ(Read("full.bin"), std::vector<MtUInt8>({'a', 'b'}));

    // Unknown and closed handles do nothing.
    MtUInt8 byte = 0;
    Read_Byte(handle, &byte, 1);
    Write_Byte(12345, &byte, 1);
    EXPECT_FALSE(At_Eof(99));
    EXPECT_FALSE(Close_File(handle, "Root/again.bin"));
}
