/*
 * Writes small table images to disk and checks that eleven loaders read them back row by row.
 * TableImage builds an image from a layout of lead words, list form and row sizes, and numbers its
 * rows. A Kind ties such a layout to a function that loads the file and returns those numbers, so
 * a loader that reads another layout gives wrong numbers or raises. The remaining tests cover file
 * names, separate copies for separate loads, and the errors for missing, overlong and damaged
 * files.
 */
#include "Area/Loading/GfCharacterLoader.h"
#include "Area/Loading/GfInstanceLoader.h"
#include "Area/Loading/GfObjectLoader.h"
#include "Area/Loading/GfPositionLoader.h"
#include "Area/Loading/GfTriggerLoader.h"
#include "Audio/Gf3DSoundLoader.h"
#include "Character/Bosses/GfHiveLoader.h"
#include "Directors/Lighting/GfLightLoader.h"
#include "Directors/Lighting/GfSpotLoader.h"
#include "Object/Moveables/GfVineLoader.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfSLKImageBuilder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using AreaTableTest = MfFileFixture;

enum class MeListForm { kGrowable, kVector };

// A table image: `lead` 32-bit words before each list, then the lists, each with its rows; the
// first word of row r of list l holds 100 * l + r and the row's last word holds 7.
std::vector<MtUInt8> TableImage(MtULong lead, MeListForm form, std::vector<MtULong> rowSizes, MtULong rows)
{
    McSLKImageBuilder image;
    for (MtULong i = 0; i < lead; ++i)
        image.PutU32(MrFourCC("Ar01"));
    std::vector<MtULong> headers;
    for (std::size_t l = 0; l < rowSizes.size(); ++l) {
        // A growable list has one more word ahead of its count. It is set three above the count,
        // so a reader that mistook it for the count would report three rows too many.
        if (form == MeListForm::kGrowable)
            image.PutU32(rows + 3);
        headers.push_back(image.PutVector(rows, 0));
    }
    for (std::size_t l = 0; l < rowSizes.size(); ++l) {
        // The word after the count holds the offset of the rows, which is known only now, as the
        // rows follow all the headers. With no lead word and one growable list, the count lies at
        // byte 4 and this offset at byte 8.
        image.SetU32(headers[l] + 4, image.Size());
        for (MtULong r = 0; r < rows; ++r) {
            image.PutU32(MtULong(100 * l + r));
            for (MtULong w = 1; w + 1 < rowSizes[l] / 4; ++w)
                image.PutU32(0);
            image.PutU32(7);
        }
    }
    return image.Bytes();
}

// What one kind of table is: its file, its layout, and the first words of its lists' rows.
struct Kind {
    const char* name;
    MtULong lead;
    MeListForm form;
    std::vector<MtULong> rowSizes;
    std::function<std::vector<std::vector<MtULong>>(const char*)> load;
};

// Lists are the table's getter methods, called in turn on one loaded table; the trigger table has
// two. The first words are copied out because the table is released when the function returns. The
// ->* operator needs a plain pointer, so operator-> is called by name to get one from the smart
// pointer.
template <class Table, auto... Lists>
Kind Make(const char* name, MtULong lead, MeListForm form, std::vector<MtULong> rowSizes)
{
    return {name, lead, form, rowSizes, [](const char* file) {
                const McAutoRefPtr<Table> table = Table::GetSLKFile(file);
                EXPECT_EQ(table->GetReferenceCount(), 1);
                std::vector<std::vector<MtULong>> lists;
                for (const auto& rows : {(table.operator->()->*Lists)()...}) {
                    lists.emplace_back();
                    for (MtULong r = 0; r < rows.Count(); ++r)
                        lists.back().push_back(rows[r].U32(0));
                }
                return lists;
            }};
}

TEST_F(AreaTableTest, EveryKindReadsItsRowsInPlaceAtItsRowSize)
{
    using G = MeListForm;
    const Kind kinds[] = {
        Make<GcObjectLoader, &GcObjectLoader::GetObjects>("obj", 1, G::kGrowable, {60}),
        Make<GcPositionLoader, &GcPositionLoader::GetPositions>("pos", 0, G::kGrowable, {20}),
        Make<GcLightLoader, &GcLightLoader::GetLights>("light", 0, G::kGrowable, {44}),
        Make<GcSpotLoader, &GcSpotLoader::GetLights>("spot", 0, G::kGrowable, {60}),
        Make<GcTriggerLoader, &GcTriggerLoader::GetTriggerBoxes, &GcTriggerLoader::GetTriggerPlanes>(
            "trigger", 0, G::kGrowable, {28, 76}),
        Make<GcCharacterLoader, &GcCharacterLoader::GetCharacters>("char", 0, G::kGrowable, {52}),
        Make<GcInstanceLoader, &GcInstanceLoader::GetInstances>("instance", 1, G::kGrowable, {36}),
        Make<Gc3DSoundLoader, &Gc3DSoundLoader::GetSounds>("sounds", 0, G::kVector, {68}),
        Make<GcEmitterLoader, &GcEmitterLoader::GetEmitters>("emit", 0, G::kGrowable, {92}),
        Make<GcVineLoader, &GcVineLoader::GetVines>("vine", 0, G::kVector, {28}),
        Make<GcHiveLoader, &GcHiveLoader::GetHives>("hive", 0, G::kGrowable, {60}),
    };
    // A wrong row size shows at once: with 56 instead of 60 bytes, row 1 would start on row 0's
    // last word and read 7 instead of 1.
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        const std::string file = std::string("t_") + kind.name + ".slb";
        Write(file, TableImage(kind.lead, kind.form, kind.rowSizes, 3));
        const auto lists = kind.load(("Root/" + file).c_str());
        ASSERT_EQ(lists.size(), kind.rowSizes.size());
        for (MtULong l = 0; l < lists.size(); ++l)
            EXPECT_EQ(lists[l], (std::vector<MtULong>{100 * l, 100 * l + 1, 100 * l + 2}));

        // A table without rows is a table.
        Write(file, TableImage(kind.lead, kind.form, kind.rowSizes, 0));
        for (const auto& rows : kind.load(("Root/" + file).c_str()))
            EXPECT_TRUE(rows.empty());
    }
}

TEST_F(AreaTableTest, FileNamesCutLevelAndAreaToFourCharacters)
{
    EXPECT_STREQ(GcHiveLoader::FileName("Jungle", "Ab").c_str(), "Root/Data/Levels/Jung/Ab/Ab_hive.slb");
    EXPECT_STREQ(GcTriggerLoader::FileName("L1", "Caverns").c_str(),
                 "Root/Data/Levels/L1/Cave/Cave_trigger.slb");
    EXPECT_STREQ(Gc3DSoundLoader::FileName("Lev1", "Ar01").c_str(),
                 "Root/Data/Levels/Lev1/Ar01/Ar01_sounds.slb");
}

TEST_F(AreaTableTest, EveryCallLoadsACopyOfItsOwn)
{
    Write("Data/Levels/Lev1/Ar01/Ar01_obj.slb", TableImage(1, MeListForm::kGrowable, {60}, 2));
    const auto name = GcObjectLoader::FileName("Lev1", "Ar01");
    McAutoRefPtr<GcObjectLoader> first = GcObjectLoader::GetSLKFile(name.c_str());
    const McAutoRefPtr<GcObjectLoader> second = GcObjectLoader::GetSLKFile(name.c_str());
    EXPECT_EQ(first->GetAreaID(), McIdentifier(MrFourCC("Ar01")));
    first->SetAreaID(MrFourCC("Zz99"));
    EXPECT_EQ(first->GetAreaID(), McIdentifier(MrFourCC("Zz99")));
    EXPECT_EQ(second->GetAreaID(), McIdentifier(MrFourCC("Ar01")));
    first = nullptr;
    EXPECT_EQ(second->GetReferenceCount(), 1);
    EXPECT_EQ(second->GetObjects()[1].U32(0), 1u);
}

TEST_F(AreaTableTest, MissingLongAndDamagedTablesRaise)
{
    EXPECT_EQ(MrRaised([] { GcHiveLoader::GetSLKFile("Root/Data/Levels/L/A/A_hive.slb"); }), kFileOpen);
    // 5 and 122 characters make 127, the longest name that still gets as far as opening the file.
    // One more raises kOutOfRange instead.
    const std::string longest = "Root/" + std::string(122, 'x');
    EXPECT_EQ(MrRaised([&] { GcHiveLoader::GetSLKFile(longest.c_str()); }), kFileOpen);
    EXPECT_EQ(MrRaised([&] { GcHiveLoader::GetSLKFile((longest + "y").c_str()); }), kOutOfRange);

    // A row count larger than the file: the rows that lie inside it read, the others raise.
    std::vector<MtUInt8> image = TableImage(0, MeListForm::kGrowable, {60}, 1);
    // Byte 4 is the low byte of the row count, which goes from 1 to 9. The load does not check the
    // count against the file; reading does. Row 8 would start 480 bytes after row 0, past the end,
    // and raises kFileBad, while index 9 is outside the count itself and raises kOutOfRange.
    image[4] = 9;
    Write("bad.slb", image);
    const McAutoRefPtr<GcHiveLoader> hives = GcHiveLoader::GetSLKFile("Root/bad.slb");
    EXPECT_EQ(hives->GetHives().Count(), 9u);
    EXPECT_EQ(hives->GetHives()[0].U32(56), 7u);
    EXPECT_EQ(MrRaised([&] { hives->GetHives()[8].U32(0); }), kFileBad);
    EXPECT_EQ(MrRaised([&] { hives->GetHives()[9]; }), kOutOfRange);
}

} // namespace
