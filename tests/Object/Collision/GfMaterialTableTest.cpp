// Surface material tables written by the tools' writer: first match wins, missing materials and
// empty tables give 0, and damaged tables are refused.
#include "Object/Collision/GfMaterialTable.h"
#include "foundation/MfReleaseLog.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfMaterialTableWriter.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Load puts the bytes on disk and opens them through the "Root/" path, so every table in these
// tests comes in by way of a file.
class MaterialTableTest : public MfFileFixture {
protected:
    static int DamagedLines()
    {
        // Opening the log anew on each call picks up lines added since the last count. With no log
        // file the first getline fails and the count is 0.
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count +=
                line.find("Material table Root/material.slb is damaged and not used") != std::string::npos;
        return count;
    }

    // Each call overwrites the same file. The first test still holds its four-record table when it
    // loads an empty one under the same name, so a table handed back by name alone would fail
    // there.
    McAutoRefPtr<GcMaterialTable> Load(const std::vector<MtUInt8>& bytes)
    {
        Write("material.slb", bytes);
        return GcMaterialTable::GetSLKFile("Root/material.slb");
    }
};

TEST_F(MaterialTableTest, TheFirstRecordOfAMaterialGivesItsFlags)
{
    // Material 7 is listed twice, and 0x40000 has to win over the later 0x80000. 0xFFFFFFFF is an
    // ordinary key here. Material 2 is stored with 0 and material 3 is absent, and a caller can't
    // tell the two apart.
    const McAutoRefPtr<GcMaterialTable> table =
        Load(MrMaterialTableImage({{7, 0x40000}, {0xFFFFFFFF, 0x10000}, {7, 0x80000}, {2, 0}}));
    EXPECT_EQ(table->GetSize(), 4u);
    EXPECT_EQ(table->GetMaterialFlags(7), 0x40000u);
    EXPECT_EQ(table->GetMaterialFlags(0xFFFFFFFF), 0x10000u);
    EXPECT_EQ(table->GetMaterialFlags(2), 0u);
    EXPECT_EQ(table->GetMaterialFlags(3), 0u);
    EXPECT_EQ(Load(MrMaterialTableImage({}))->GetMaterialFlags(7), 0u);
}

TEST_F(MaterialTableTest, DamagedTablesAreRefused)
{
    const std::vector<MtUInt8> good = MrMaterialTableImage({{1, 2}, {3, 4}});
    // Changes one 32-bit word in a copy, so each case has a single fault and the good image stays
    // whole for the next.
    const auto with = [&](std::size_t at, MtULong value) {
        std::vector<MtUInt8> bytes = good;
        MrStoreLE32(&bytes[at], value);
        return bytes;
    };
    const struct {
        const char* fault;
        std::vector<MtUInt8> bytes;
    } cases[] = {
        {"shorter than the vector", std::vector<MtUInt8>(good.begin(), good.begin() + 4)},
        {"records past the end", with(0, 5)},
        {"huge count", with(0, 0xFFFFFFFF)},
        {"records start past the end", with(4, MtULong(good.size()))},
        {"last record cut by the end", with(4, MtULong(good.size() - 12))},
    };
    // The log starts afresh here, whatever the tests before left in it.
    gRInformInit = true;
    // This line makes the fresh start happen before the first count is taken. Otherwise the old
    // lines could vanish between the two counts of a case.
    __MrDebugMessageRelease("Damaged material tables");
    for (const auto& c : cases) {
        Write("material.slb", c.bytes);
        // The log grows from case to case, so each one is measured against its own starting count.
        const int before = DamagedLines();
        EXPECT_EQ(MrRaised([] { GcMaterialTable::GetSLKFile("Root/material.slb"); }), kFileBad) << c.fault;
        EXPECT_EQ(DamagedLines(), before + 1) << c.fault << ": one release-log line names the file";
    }
    EXPECT_EQ(MrRaised([] { GcMaterialTable::GetSLKFile("Root/missing.slb"); }), kFileOpen);
}

} // namespace
