// spheres.cdx: big-endian records read field by field, and files shorter than their count.
#include "Object/Collision/GfSpheresFile.h"
#include "base/MfError.h"
#include "tools/collision/MfSpheresWriter.h"

#include <gtest/gtest.h>

namespace {

TEST(GrReadSpheresFile, ReadsBigEndianRecords)
{
    // A 4-byte count and two records of 20 bytes, which are a radius, a bone ID and three
    // coordinates, make the 44 bytes checked below.
    const std::vector<MtUInt8> bytes = MrWriteSpheres(
        {{1.0f, McIdentifier(MrHashString("Bip01_Pelvis")), {0.5f, -2, 3}}, {0.25f, McIdentifier(7), {}}});
    ASSERT_EQ(bytes.size(), 44u);
    // The count 2 and then 1.0f, which is 0x3F800000, both with the high byte first.
    const MtUInt8 head[] = {0, 0, 0, 2, 0x3F, 0x80, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(head), std::end(head), bytes.begin()));
    const std::vector<GtSphereRecord> spheres = GrReadSpheresFile(bytes.data(), MtULong(bytes.size()));
    ASSERT_EQ(spheres.size(), 2u);
    EXPECT_EQ(spheres[0].mRadius, 1.0f);
    EXPECT_EQ(spheres[0].mBoneID, McIdentifier(MrHashString("Bip01_Pelvis")));
    EXPECT_EQ(spheres[0].mCenter.mY, -2.0f);
    EXPECT_EQ(spheres[1].mBoneID, McIdentifier(7));
}

TEST(GrReadSpheresFile, FilesShorterThanTheirCountAreRefused)
{
    std::vector<MtUInt8> bytes = MrWriteSpheres({{1.0f, McIdentifier(1), {}}, {2.0f, McIdentifier(2), {}}});
    // Every length from 0 to 43 has to raise. That includes lengths that cut the count itself and
    // 24, where the first record is whole and the second is missing.
    for (MtULong length = 0; length < bytes.size(); ++length)
        EXPECT_THROW(GrReadSpheresFile(bytes.data(), length), McCatchMessage) << length;
    bytes[0] = 0x10; // 2^28 records: 20N alone passes 32 bits
    EXPECT_THROW(GrReadSpheresFile(bytes.data(), MtULong(bytes.size())), McCatchMessage);
    // A count of 0 with nothing after it is a valid file and gives an empty list.
    const std::vector<MtUInt8> none = MrWriteSpheres({});
    EXPECT_TRUE(GrReadSpheresFile(none.data(), MtULong(none.size())).empty());
}

} // namespace
