// String tables and string maps loaded by scripts from files in a temporary "Root" volume.
#include "MfOSITestMachine.h"

#include "script/osi/extensions/MfOSILibrary.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfSLKImageBuilder.h"

#include <cstring>
#include <string>

namespace {

// Builds string tables and string maps in memory, saves them in a temporary root and checks what
// scripts read from them. Tables are used through the array instructions, and maps through a
// mapper that turns ids into texts and back. The table builder takes its count apart from its
// entries, so a test can write a header that does not match what follows.
std::vector<MtUInt8> StringTable(MtULong count, std::initializer_list<std::string> entries)
{
    // The header is 16 bytes: four of 0x55, the count with its low byte first and eight zeros. The
    // first entry therefore starts at index 16.
    std::vector<MtUInt8> bytes = {0x55,
                                  0x55,
                                  0x55,
                                  0x55,
                                  MtUInt8(count),
                                  MtUInt8(count >> 8),
                                  MtUInt8(count >> 16),
                                  MtUInt8(count >> 24),
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0,
                                  0};
    for (const std::string& entry : entries) {
        // An entry is a length byte, the text and a zero, so "bc" is stored as 2, 'b', 'c', 0.
        bytes.push_back(MtUInt8(entry.size()));
        bytes.insert(bytes.end(), entry.begin(), entry.end());
        bytes.push_back(0);
    }
    return bytes;
}

std::vector<MtUInt8> StringMap(std::initializer_list<std::pair<std::string, MtULong>> pairs)
{
    McSLKImageBuilder image;
    const MtULong vector = image.PutVector(MtULong(pairs.size()), 0);
    // Points the vector at the records, which begin where the image ends now. This has to be done
    // before the first record is added.
    image.SetU32(vector + 4, image.Size());
    for (const auto& [text, id] : pairs) {
        // Short texts are padded with zeros to 128 bytes, and one of exactly 128 has no ending
        // zero. With its id a record takes 132 bytes.
        MtUInt8 field[128] = {};
        std::memcpy(field, text.data(), std::min<std::size_t>(text.size(), 128));
        image.PutBytes(field);
        image.PutU32(id);
    }
    return image.Bytes();
}

using StringTables = MfFileFixture;

MtOSIOutcome Script(const std::string& code)
{
    MrOSILinkLibraries();
    return Evaluate(code);
}

// Leaves the table on the stack, and the closing line break lets the caller add instructions
// directly.
std::string Table(const char* name)
{
    return std::string("PushConstantString \"") + name +
           "\"\n CallGameFunction \"McMLOSIStringFuncs\" \"GetStringTable\" 1\n";
}

} // namespace

TEST_F(StringTables, ScriptsReadStringTablesLikeArrays)
{
    Write("table.bin", StringTable(3, {"a", "bc", ""}));
    EXPECT_EQ(Script(Table("Root/table.bin") + "PushConstanti8 1\n GetArrayValue").mText, "bc");
    // The last entry is a real one that happens to be empty, unlike index 3 below, which is past
    // the end and raises an error.
    EXPECT_EQ(Script(Table("Root/table.bin") + "PushConstanti8 2\n GetArrayValue").mText, "");
    MtOSIOutcome count = Script(Table("Root/table.bin") + "ElementsInArray");
    EXPECT_EQ(count.mType, kOSIInteger);
    EXPECT_EQ(count.mWord, 3u);
    EXPECT_EQ(Script(Table("Root/table.bin") + "PushConstanti8 3\n GetArrayValue").mError,
              "Reference beyond end of string table");
    // ElementsInArray uses up the copy and Pop drops the count. The first table must still be
    // readable after that.
    EXPECT_EQ(
        Script(Table("Root/table.bin") + "Dup\n ElementsInArray\n Pop\n PushConstanti8 0\n GetArrayValue")
            .mText,
        "a")
        << "copies share the block";

    // The header promises four entries and two follow. The next file, of six bytes, ends inside
    // the header.
    Write("short.bin", StringTable(4, {"a", "bc"}));
    Write("cut.bin", std::vector<MtUInt8>{1, 0, 0, 0, 1, 0});
    Write("over.bin", StringTable(1, {"abc"}));
    std::vector<MtUInt8> over = Read("over.bin");
    // Index 16 is the length byte of the only entry. It goes from 3 to 200 while four bytes are
    // left in the file.
    over[16] = 200;
    Write("over.bin", over);
    const std::pair<const char*, const char*> refused[] = {
        {"Root/missing.bin", "String table Root/missing.bin not found"},
        {"Root/short.bin", "Malformed string table"},
        {"Root/cut.bin", "Malformed string table"},
        {"Root/over.bin", "Malformed string table"}};
    for (const auto& [bad, reason] : refused)
        EXPECT_EQ(Script(Table(bad)).mError,
                  std::string("Script is calling McMLOSIStringFuncs.GetStringTable: ") + reason)
            << bad;
}

TEST_F(StringTables, MappersTranslateBothWays)
{
    // The text "door" has two ids and the id 7 has two texts, so lookups both ways must settle on
    // the first match: "door" gives 7 and not 8, and 7 gives "door" and not "wall".
    Write("map.slb",
          StringMap({{"door", 7}, {"Gate", 9}, {"door", 8}, {"wall", 7}, {std::string(128, 'z'), 5}}));
    Write("empty.slb", StringMap({}));
    // Both functions create a new mapper for the call and leave it on the stack as the first
    // parameter of the lookup.
    auto vm = MakeMachine(R"(
.function GetString 2
    GetVariableValue 0
    CallGameFunction "McMLOSIStringMapper" "Create" 1
    GetVariableValue 1
    CallGameFunction "McMLOSIStringMapper" "GetString" 2
    Return
.function GetID 2
    GetVariableValue 0
    CallGameFunction "McMLOSIStringMapper" "Create" 1
    GetVariableValue 1
    CallGameFunction "McMLOSIStringMapper" "GetID" 2
    Return
)");
    MrOSILinkLibraries();
    // Copies the text out before the holder lets go of the result.
    auto text = [&](const char* table, MtLong id) {
        McOSIVariantHolder result(
            vm->CallWithReturn("GetString", MrOSINewString(_McBaseString(table)), McOSIVariant::Integer(id)));
        return std::string(MrOSIStringText(result.Get()).c_str());
    };
    auto id = [&](const char* table, const std::string& name) {
        return vm
            ->CallWithReturn("GetID", MrOSINewString(_McBaseString(table)),
                             MrOSINewString(name.c_str(), MtULong(name.size())))
            .Word();
    };
    EXPECT_EQ(text("Root/map.slb", 7), "door") << "the first record wins";
    EXPECT_EQ(text("Root/map.slb", 9), "Gate");
    // With no ending zero in the field, the reader has to stop at 128 bytes or it would run into
    // the id.
    EXPECT_EQ(text("Root/map.slb", 5), std::string(128, 'z')) << "a text filling all 128 bytes";
    EXPECT_EQ(text("Root/map.slb", 1), "");
    EXPECT_EQ(id("Root/map.slb", "door"), 7u);
    EXPECT_EQ(id("Root/map.slb", "gate"), 0x3F3F3F3Fu) << "case counts";
    EXPECT_EQ(id("Root/map.slb", "wall"), 7u);
    EXPECT_EQ(text("Root/empty.slb", 7), "");
    EXPECT_EQ(id("Root/empty.slb", "door"), 0x3F3F3F3Fu);
    // A missing map file does raise, unlike a failed lookup.
    EXPECT_TRUE(RaisedBy([&] { text("Root/none.slb", 1); }).starts_with("Script is calling"));
    // After all these calls, the one that raised included, the stack must be back at its base with
    // nothing left behind.
    EXPECT_EQ(vm->GetStack().mTopOfStack, vm->GetStack().mStack);
}
