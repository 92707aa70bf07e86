// The progress record and its save file: exact bytes, round trips, damaged files, the atomic
// write, the path, and the progress operations.
#include "Area/Save/GfSaver.h"
#include "Area/GfGameUtils.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Save/GfSaveRecord.h"
#include "Directors/GfAreaDirector.h"
#include "cinema/Conversation/GfConversationData.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfLittleEndian.h"
#include "tests/Area/Save/SaverFolderTest.h"
#include "tests/Area/Save/SaverLevels.h"
#include "tests/support/MfOwnFileSystem.h"
#include "tests/support/MfReversedListing.h"
#include "tests/support/MfScratchRoot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<MtUInt8>;

// SetUp writes level data for these two areas, arA1 in lev2 and arB2 in lev5, so a save naming
// either of them can load. The identifiers after them serve just as keys in the record, for
// pickups, cut-scenes and conversations, and need no data on disk.
constexpr McIdentifier kAreaA{MrFourCC("arA1")};
constexpr McIdentifier kAreaB{MrFourCC("arB2")};
constexpr McIdentifier kObject{MrFourCC("tok1")};
constexpr McIdentifier kCinema{MrFourCC("cin1")};
constexpr McIdentifier kHermit{MrFourCC("herm")};

// Puts the low byte first whatever the byte order of the host, as the save file has it. For
// example 0x12345678 is appended as 78 56 34 12, and a four-character name therefore appears
// backwards in the bytes.
void AppendId(Bytes& bytes, MtULong value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(MtUInt8(value >> shift));
}

// A file that cannot be opened gives an empty vector, just as an empty file does. A test that must
// tell the two apart checks fs::exists as well.
Bytes ReadFile(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Truncates a file already there and follows a link to its target. The temporary stream closes at
// the end of the statement, so the bytes are in the file before the test goes on to load it.
void WriteFile(const fs::path& path, const Bytes& bytes)
{
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// The levels of the worked example and the full record, lev2 with its area arA1 and lev5 with
// arB2, in a Root of the test's own: a save loads only when the game has its level and area.
class SaverTest : public SaverFolderTest {
protected:
    // The saver's state is static and outlives a test, so each field a test may have changed is
    // put back here. The base class goes first because mFolder comes from it.
    void SetUp() override
    {
        SaverFolderTest::SetUp();
        ASSERT_TRUE(mRoot.Mount("quarvine-saver"));
        ASSERT_TRUE(MrWriteLevel(mRoot, "lev2", {"arA1"}));
        ASSERT_TRUE(MrWriteLevel(mRoot, "lev5", {"arB2"}));
        // InitData builds the file name from the player number, so the number has to be set before
        // the call.
        GcSaver::sPlayerNum = 0;
        GcSaver::InitData();
        // Has to follow InitData, which sets the path to the player's file in the program's Data
        // folder. In the other order the tests would write there instead of in mFolder.
        UsePath(mFolder / "player0.sav");
        // Set by hand so that the bytes of a fresh record are fixed whatever the test before left
        // behind. FreshRecordSavesFortyNineBytesAndKeepsTheDefaultStartAndLook counts on these
        // values: eight bytes 0x3F for the ruk and the mask, and zeros for the rest.
        GcSaver::sSaveRuk = kNoIdentifier;
        GcSaver::sSaveMask = kNoIdentifier.mIdentifier;
        GcSaver::sSaveGlyph = GcSaver::sSaveHealth = GcSaver::sSaveEnergy = 0;
        GcSaver::sMaskNums = GcSaver::sGlyphFound = GcSaver::sStoneFound = GcSaver::sHookFound = 0;
        GcSaver::sAmmoCount = 0;
    }
    void TearDown() override
    {
        // The directors are static too, and one test adds a loader for this area. Left in place,
        // the loader would be found by a later test that makes arA1 current. The call also runs
        // after tests that added none.
        GcAreaDirector::Remove(kAreaA);
        mRoot.Release();
        SaverFolderTest::TearDown();
    }

    // Changes the path alone and leaves the record as it is. InitData sets the path anew, so a
    // test that calls it has to call this again before it goes on with its own file.
    static void UsePath(const fs::path& path) { GcSaver::sPathString = path.c_str(); }

    fs::path SavePath() const { return GcSaver::sPathString.c_str(); }

    // The bytes a save of the record in memory gives, written aside.
    Bytes Snapshot()
    {
        // The path is put back at the end, so the file under test is neither read nor written
        // here. That lets a test compare the whole record before and after a load by comparing two
        // byte vectors, without naming the fields.
        const fs::path path = SavePath();
        UsePath(mFolder / "snapshot.sav");
        GcSaver::Save();
        Bytes bytes = ReadFile(SavePath());
        UsePath(path);
        return bytes;
    }

    // The worked example: level 2 in area A, one token, one cut-scene, the condition 0x4000, one
    // conversation, one time, quest 1 of level 1, health 10, energy 5, ammunition 20.
    static void FillExample()
    {
        // The level and area come first because PickupToken records the current area with the
        // token. ExampleBytes expects arA1 beside tok1.
        GcSaver::SetLevel(2);
        GcSaver::SetCurrentArea(kAreaA.mIdentifier);
        GcSaver::sSaveHealth = 10;
        GcSaver::sSaveEnergy = 5;
        GcSaver::PickupToken(kObject);
        GcSaver::FinishCinema(kCinema);
        // Assigned directly, not through SetCondition, which would also complete quest 1 of the
        // current level 2. The example has a quest of level 1 alone, set below in sQuests[0].
        GcSaver::sConvConditions = 0x4000;
        GcSaver::sConvMemory.push_back({kAreaA, kHermit, 2});
        GcSaver::SetTime(kAreaA, 42.5f);
        GcSaver::sQuests[0] = 1;
        GcSaver::sAmmoCount = 20;
    }

    // The expected file, written out by hand so that it does not depend on the saver's own writer.
    // The tests on damaged files and SaveOf change bytes at fixed offsets of it, so a change of
    // layout here has to be carried over to them.
    static Bytes ExampleBytes()
    {
        // Offset 0 is the version and offset 1 the level. The area follows at offsets 2 to 5.
        Bytes bytes = {0x06, 0x02};
        AppendId(bytes, kAreaA.mIdentifier);
        // The default start "str0" and look "lok0", each with its low byte first and so reading
        // backwards, at offsets 6 to 13.
        bytes.insert(bytes.end(), {0x30, 0x72, 0x74, 0x73, 0x30, 0x6B, 0x6F, 0x6C});
        // The ruk and the mask, both still kNoIdentifier from SetUp.
        bytes.insert(bytes.end(), 8, 0x3F);
        // Glyph 0, health 10, energy 5, then at offset 25 the number of tokens. Each token takes
        // eight bytes, its identifier and the area it was collected in.
        bytes.insert(bytes.end(), {0x00, 0x0A, 0x05, 0x01});
        AppendId(bytes, kObject.mIdentifier);
        AppendId(bytes, kAreaA.mIdentifier);
        // The numbers of masks, glyphs, items and cut-scenes at offsets 34 to 37. The first three
        // are 0, so no entries stand between the counts. A cut-scene is four bytes, with no area.
        bytes.insert(bytes.end(), {0x00, 0x00, 0x00, 0x01});
        AppendId(bytes, kCinema.mIdentifier);
        // The condition word 0x4000 in four bytes, then at offset 46 the number of conversations
        // in two bytes. Each conversation takes nine bytes: area, character and a one-byte number.
        bytes.insert(bytes.end(), {0x00, 0x40, 0x00, 0x00, 0x01, 0x00});
        AppendId(bytes, kAreaA.mIdentifier);
        AppendId(bytes, kHermit.mIdentifier);
        // The conversation's number 2 ends its entry, and offset 57 holds the number of times.
        bytes.insert(bytes.end(), {0x02, 0x01});
        AppendId(bytes, kAreaA.mIdentifier);
        // 42.5 as a single-precision float is 0x422A0000, low byte first. Then come six quest
        // bytes with level 1's first, four one-byte counters, and the ammunition 20 in two bytes.
        // The file ends at 78 bytes.
        bytes.insert(bytes.end(), {0x00, 0x00, 0x2A, 0x42, 0x01, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x14, 0x00});
        return bytes;
    }

    McScratchRoot mRoot;
};

// A record with empty lists is the smallest file: 14 bytes up to the look, 8 for the ruk and mask,
// and 27 zeros, 49 in all. Other tests build their expected sizes on this number.
TEST_F(SaverTest, FreshRecordSavesFortyNineBytesAndKeepsTheDefaultStartAndLook)
{
    GcSaver::Save();
    Bytes expected = {0x06, 0x00, 0x3F, 0x3F, 0x3F, 0x3F, 0x30, 0x72, 0x74, 0x73, 0x30, 0x6B, 0x6F, 0x6C};
    expected.insert(expected.end(), 8, 0x3F);
    // Glyph, health and energy are 3 bytes, the five one-byte list counts 5, the conditions 4, the
    // conversation count 2, the time count 1, the quests 6, the counters 4 and the ammunition 2,
    // which makes 27.
    expected.insert(expected.end(), 27, 0x00);
    EXPECT_EQ(ReadFile(SavePath()), expected);
    EXPECT_EQ(GcSaver::sPos, McIdentifier(MrFourCC("str0")));
    EXPECT_EQ(GcSaver::sLook, McIdentifier(MrFourCC("lok0")));
    // A null sSaveFile shows that the file was closed, and the check for ".partial" below that the
    // temporary name was given up once the save was complete.
    EXPECT_EQ(GcSaver::sSaveFile, nullptr);
    EXPECT_FALSE(fs::exists(SavePath().string() + ".partial"));
}

// Checks the bytes against the hand-written example first and the load second. A writer and reader
// that shared one mistake would pass a round trip but not the first check.
TEST_F(SaverTest, WorkedExampleIsByteExactAndRoundTrips)
{
    FillExample();
    GcSaver::Save();
    const Bytes saved = ReadFile(SavePath());
    ASSERT_EQ(saved.size(), 78u);
    EXPECT_EQ(saved, ExampleBytes());

    // The record is made to differ from the file, so that a field the load left out would show in
    // the last comparison.
    GcSaver::ResetData();
    GcSaver::sAmmoCount = 7;
    GcSaver::sQuests[0] = 0;
    // Two entries against the file's one. A load that appended to the list, or overwrote just its
    // first entry, would leave a size other than 1.
    GcSaver::sConvMemory = {{kAreaB, kHermit, 1}, {kAreaB, kObject, 3}};
    ASSERT_TRUE(GcSaver::Load());
    EXPECT_EQ(GcSaver::sArea, kAreaA);
    EXPECT_EQ(GcSaver::sAmmoCount, 20);
    EXPECT_EQ(GcSaver::GetTime(kAreaA), 42.5f);
    ASSERT_EQ(GcSaver::sConvMemory.size(), 1u) << "only the file's conversations stay";
    EXPECT_EQ(GcSaver::GetConvNum(kHermit), 2);
    EXPECT_EQ(Snapshot(), saved);
}

// Gives the lists their full capacity, the fields values that differ from the defaults, and the
// file more than one read step of length. A field left out by the save or the load, or read in the
// wrong place, then changes the second snapshot.
TEST_F(SaverTest, FullRecordRoundTripsEveryField)
{
    GcSaver::SetLevel(5);
    GcSaver::SetCurrentArea(kAreaB.mIdentifier);
    GcSaver::sPos = MrFourCC("str3");
    GcSaver::sLook = MrFourCC("lok2");
    GcSaver::sSaveRuk = MrFourCC("ruk1");
    // Four different bytes, so that a wrong byte order shows. A value such as 0x3F3F3F3F would
    // read the same either way.
    GcSaver::sSaveMask = 0x12345678;
    GcSaver::sSaveGlyph = 3;
    GcSaver::sSaveHealth = 200;
    GcSaver::sSaveEnergy = 77;
    // 100 tokens, 10 items, 10 cut-scenes and 10 times are the capacities that
    // PickupsCinemasAndTimesStopAtTheirCapacity checks. A full list must still load, where one
    // more entry is refused.
    for (MtULong i = 0; i < 100; ++i)
        GcSaver::PickupToken(0x746B0000 + i);
    for (MtULong i = 0; i < 10; ++i) {
        GcSaver::PickupItem(0x69740000 + i);
        GcSaver::FinishCinema(0x63690000 + i);
        GcSaver::SetTime(0x746D0000 + i, float(i) * 1.25f);
    }
    GcSaver::PickupMask(kObject);
    GcSaver::PickupGlyph(kCinema);
    GcSaver::sConvConditions = 0xDEADBEEF;
    // Enough conversations for a file of more than one 4 KiB read step.
    for (int i = 0; i < 400; ++i)
        GcSaver::sConvMemory.push_back({kAreaA, MtULong(0x63680000 + i), MtUInt8(i)});
    // Level % 3 + 1 gives the levels 1 to 6 the quests 2, 3, 1, 2, 3, 1, so neighbouring quest
    // bytes differ and a shift by one byte would show.
    for (MtUInt8 level = 1; level <= 6; ++level)
        GcSaver::SetQuest(level, MtUInt8(level % 3 + 1));
    GcSaver::sMaskNums = 5;
    GcSaver::sGlyphFound = 1;
    GcSaver::sStoneFound = 2;
    GcSaver::sHookFound = 1;
    // Above 32767, so the number has to be kept as an unsigned 16-bit value through the save and
    // the load.
    GcSaver::sAmmoCount = 65000;
    const Bytes before = Snapshot();
    // Tokens, the mask, the glyph and items take 8 bytes each, cut-scenes 4, conversations 9 and
    // times 8. That is 49 + 896 + 40 + 3600 + 80 = 4665 bytes, past the 4096 of one read step.
    EXPECT_EQ(before.size(), 49u + 8 * (100 + 1 + 1 + 10) + 4 * 10 + 9 * 400 + 8 * 10);
    GcSaver::Save();

    // Clears the record so that the load has to bring the values back. It also moves the path to
    // the program's folder, hence the UsePath after it.
    GcSaver::InitData();
    UsePath(mFolder / "player0.sav");
    GcSaver::sSaveMask = 0;
    GcSaver::sAmmoCount = 0;
    GcSaver::sStoneFound = 0;
    ASSERT_TRUE(GcSaver::Load());
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(GcSaver::sSaveFile, nullptr);
}

// A load has to check the whole file before it changes the record. Cut to 77 bytes, the file lacks
// just its last byte, so a load that filled in fields as it read would already have replaced
// nearly all of them.
TEST_F(SaverTest, DamagedFilesAreRefusedAndLeaveTheRecordAlone)
{
    FillExample();
    GcSaver::Save();
    const Bytes good = ReadFile(SavePath());
    // The record in memory is made different from the good file in level, mask and ammunition, so
    // that even a partial load shows in the snapshot.
    GcSaver::ResetData();
    GcSaver::SetLevel(4);
    GcSaver::PickupMask(kCinema);
    GcSaver::sAmmoCount = 3;
    const Bytes before = Snapshot();

    std::vector<std::pair<std::string, Bytes>> cases;
    // Cuts at each length from 0 to 77, so the file ends once at every boundary between fields and
    // once inside every field longer than a byte.
    for (std::size_t size = 0; size < good.size(); ++size)
        cases.emplace_back("cut to " + std::to_string(size), Bytes(good.begin(), good.begin() + long(size)));
    // Overwrites bytes in place and keeps the length, so a case has one wrong value and not a cut
    // file as well.
    auto with = [&](std::size_t at, std::initializer_list<MtUInt8> values) {
        Bytes bytes = good;
        std::copy(values.begin(), values.end(), bytes.begin() + long(at));
        return bytes;
    };
    cases.emplace_back("version 5", with(0, {5}));
    // The offsets are those of the count bytes in ExampleBytes, and the values one more than each
    // list holds: 100 tokens, 3 masks, 4 glyphs, 10 items, 10 cut-scenes and 10 times. Accepted,
    // such a count would let the load write past the end of its list.
    cases.emplace_back("101 tokens", with(25, {101}));
    cases.emplace_back("4 masks", with(34, {4}));
    cases.emplace_back("5 glyphs", with(35, {5}));
    cases.emplace_back("11 items", with(36, {11}));
    cases.emplace_back("11 cut-scenes", with(37, {11}));
    // The conversations have no small fixed limit, so here the count is held against the file's
    // length: 65535 entries of 9 bytes would need 589815 bytes, and the file has 78.
    cases.emplace_back("65535 conversations", with(46, {0xFF, 0xFF}));
    cases.emplace_back("11 times", with(57, {11}));
    for (const auto& [name, bytes] : cases) {
        // Written anew for each case, since a load may have moved the file of the case before
        // away, as it does with a save of another version.
        WriteFile(SavePath(), bytes);
        EXPECT_FALSE(GcSaver::Load()) << name;
        EXPECT_EQ(GcSaver::sSaveFile, nullptr) << name;
        EXPECT_EQ(Snapshot(), before) << name;
    }

    fs::remove(SavePath());
    EXPECT_FALSE(GcSaver::Load()) << "no file";
    EXPECT_FALSE(fs::exists(SavePath())) << "a load creates no file";
    EXPECT_EQ(Snapshot(), before);

    Bytes longer = good;
    longer.insert(longer.end(), {1, 2, 3});
    WriteFile(SavePath(), longer);
    EXPECT_TRUE(GcSaver::Load()) << "bytes after the record are not read";
    EXPECT_EQ(GcSaver::sAmmoCount, 20);
}

// Progress this game cannot read may still be the player's: it is named in the log, and kept.
TEST_F(SaverTest, ASaveThatCannotBeReadIsNamedAndNeverReplaced)
{
    // The record is filled so that the last step can tell the game's own save, equal to
    // ExampleBytes, from the two damaged bytes it replaces.
    FillExample();
    const struct {
        const char* what;
        // Makes the thing in place of the save. A FIFO without a writer would block a plain open
        // for reading, so a saver that opened the path without asking for its type first would
        // hang this test.
        std::function<void(const fs::path&)> make;
        const char* loadLine;
        // A format with one %s for the path, filled in below, because the path is known only once
        // the test runs.
        const char* saveLine;
    } cases[] = {
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
         "cannot be read (not a regular file) and was not loaded; it is kept",
         "not saved: the save file \"%s\" cannot be read (not a regular file)"},
        {"a folder", [](const fs::path& p) { fs::create_directory(p); },
         "cannot be read (Is a directory) and was not loaded; it is kept",
         "not saved: the save file \"%s\" cannot be read (Is a directory)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // remove_all and not remove, so that whatever the case before left at the path goes away,
        // folder or FIFO.
        fs::remove_all(SavePath());
        c.make(SavePath());
        // Taken before the load and the save and compared after them: reading the contents would
        // not do for a FIFO or a folder, so its unchanged type shows that it was not replaced.
        const fs::file_type type = fs::symlink_status(SavePath()).type();
        EXPECT_FALSE(GcSaver::Load());
        EXPECT_EQ(LogLinesWith({SavePath().string(), c.loadLine}).size(), 1u);
        GcSaver::Save();
        char saveLine[512];
        std::snprintf(saveLine, sizeof saveLine, c.saveLine, SavePath().c_str());
        EXPECT_EQ(LogLinesWith({saveLine}).size(), 1u);
        EXPECT_EQ(fs::symlink_status(SavePath()).type(), type);
    }

    // A damaged save of this version holds nothing to keep: the next save replaces it.
    fs::remove_all(SavePath());
    // The right version and a level, then nothing: the version byte alone decides whether a file
    // is moved aside, so this one is refused as truncated but may be replaced.
    WriteFile(SavePath(), {GcSaver::kVersionNum, 1});
    EXPECT_FALSE(GcSaver::Load());
    EXPECT_EQ(LogLinesWith({SavePath().string(), "is truncated or damaged and was not loaded"}).size(), 1u);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath()), ExampleBytes());
}

// A save of another version, or one whose first byte is 0, is moved once to a free name beside it,
// whether a save or a load meets it first; the player is told where it went, and the game saves.
TEST_F(SaverTest, ASaveOfAnotherVersionOrDamagedIsMovedAsideAndTheGameSaves)
{
    const struct {
        const char* what;
        MtUInt8 first;
        bool loadFirst;
        const char* earlier; // a name beside the file that an earlier move took, or none
        const char* movedTo;
        const char* told;
    } cases[] = {
        {"another version", 7, false, nullptr, ".v7",
         "is of another version of the game (7; this game's is 6)"},
        {"damaged, after an earlier one", 0, false, ".damaged", ".damaged.1", "is damaged"},
        {"another version met by a load", 9, true, nullptr, ".v9",
         "is of another version of the game (9; this game's is 6)"},
    };
    FillExample();
    Bytes stale = ExampleBytes();
    // Level 5 instead of 2 makes the old file differ from the game's own save beyond its first
    // byte, so the checks below can tell which of the two lies at which path.
    stale[1] = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears the saves and moved files of the case before, so that the names to move to are
        // free again. The log stays, since LogLinesWith goes on reading it.
        for (const fs::path& entry : fs::directory_iterator(mFolder))
            if (entry.extension() != ".log")
                fs::remove(entry);
        const std::string path = SavePath().string();
        const std::string movedTo = path + c.movedTo;
        Bytes theirs = stale;
        theirs[0] = c.first;
        WriteFile(SavePath(), theirs);
        // With ".damaged" taken, the file has to go to ".damaged.1", and the earlier file must
        // keep its three bytes.
        if (c.earlier)
            WriteFile(path + c.earlier, {1, 2, 3});

        const std::vector<std::string> shown = BoxesShownBy([&] {
            if (c.loadFirst) {
                EXPECT_FALSE(GcSaver::Load());
                EXPECT_EQ(ReadFile(movedTo), theirs) << "moved by the load";
            }
            // The first save may still meet the foreign file. The next two find the game's own
            // save at the path and have to replace it without a second move or a second box.
            for (int save = 0; save < 3; ++save)
                GcSaver::Save();
        });

        // A load saves nothing: the progress goes in its place at the next change of area.
        const std::string when =
            c.loadFirst ? "will be saved in its place at the next change of area." : "is saved in its place.";
        // Compares the whole list, so a second box for the same file would fail here just as a
        // changed word would.
        EXPECT_EQ(shown, (std::vector<std::string>{"Quarvine|The save file \"" + path + "\" " + c.told +
                                                   ". It was moved to \"" + movedTo +
                                                   "\", and this game's progress " + when}));
        EXPECT_EQ(ReadFile(movedTo), theirs);
        EXPECT_EQ(ReadFile(SavePath()), ExampleBytes());
        if (c.earlier) {
            EXPECT_EQ(ReadFile(path + c.earlier), (Bytes{1, 2, 3}));
        }
        // The log is shared by the cases, but the name moved to differs in each, so one line is
        // the right count for every case.
        EXPECT_EQ(LogLinesWith({path + "\" ", "moved to \"" + movedTo + "\""}).size(), 1u);
        EXPECT_EQ(LogLinesWith({path, "not saved"}).size(), 0u);
    }
    EXPECT_EQ(GcSaver::sLevel, 2) << "a load of another version leaves the record alone";
}

// Where the save of another version cannot be moved, every save of the run is refused and it is
// kept as it is; the player is told once a run for each such file.
TEST_F(SaverTest, ASaveThatCannotBeMovedAsideRefusesEverySaveAndIsToldOncePerFile)
{
    // A read-only file system refuses the renaming to root as well, which permissions on a folder
    // would not do. The test therefore gives the same result whoever runs it.
    const MtOwnFileSystem own(mFolder / "own", 1u << 20);
    if (!own.Mounted())
        GTEST_SKIP() << "a file system of the test's own cannot be mounted here";
    FillExample();
    Bytes versionSeven = ExampleBytes();
    versionSeven[0] = 7;
    Bytes damaged = ExampleBytes();
    damaged[0] = 0;
    const fs::path a = mFolder / "own" / "player0.sav";
    const fs::path b = mFolder / "own" / "player1.sav";
    WriteFile(a, versionSeven);
    WriteFile(b, damaged);
    // The two files have to be written before this, as nothing can be created or changed in there
    // afterwards.
    ASSERT_TRUE(own.MakeReadOnly());

    const std::vector<std::string> shown = BoxesShownBy([&] {
        UsePath(a);
        EXPECT_FALSE(GcSaver::Load());
        // Goes back to the first file after the second. A saver that remembered just the last file
        // it told of would show a third box here.
        for (const fs::path& path : {a, b, a}) {
            UsePath(path);
            GcSaver::Save();
        }
    });

    auto told = [](const fs::path& path, const std::string& what) {
        return "Quarvine|Progress cannot be saved.\n\nThe save file \"" + path.string() + "\" " + what +
               ". It is kept as it is: move it aside to save this game's progress.";
    };
    // One box for each file: the first comes from the load, the second from the save to
    // player1.sav. The two saves to player0.sav add none.
    EXPECT_EQ(shown,
              (std::vector<std::string>{told(a, "is of another version of the game (7; this game's is 6)"),
                                        told(b, "is damaged")}));
    EXPECT_EQ(
        LogLinesWith({a.string(), "is of another version (7; this game's is 6) and was not loaded; it is "
                                  "kept as it is, since it cannot be moved aside (Read-only file system)"})
            .size(),
        1u);
    const std::string unmoved =
        " and is kept as it is, since it cannot be moved aside (Read-only file system)";
    // The box is shown once, but the log gets a line for each refused save: two for player0.sav,
    // one for player1.sav.
    EXPECT_EQ(LogLinesWith({"not saved", a.string(), "is of another version (7; this game's is 6)" + unmoved})
                  .size(),
              2u);
    EXPECT_EQ(LogLinesWith({"not saved", b.string(), "is damaged (its first byte is 0)" + unmoved}).size(),
              1u);
    EXPECT_EQ(ReadFile(a), versionSeven);
    EXPECT_EQ(ReadFile(b), damaged);
    // Just the two saves are there, so no ".partial" file and no moved copy was left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(mFolder / "own"), {}), 2);
}

// kLoads: the record takes the save's contents and the file stays as it is. kMovedAside: the file
// gets another name, and the next save writes this game's progress in its place. kKept: the file
// stays at its path and later saves are refused.
enum class MeOutcome { kLoads, kMovedAside, kKept };

// A save's level number and area, the level current at its load, what becomes of it, and the data
// made so before it loads.
struct McLoadCase {
    const char* what;
    // The raw byte at offset 1 of the file. It need not be a digit's value: 'n' - '0' is 62.
    MtUInt8 level;
    MtULong area;
    // Made current just for the load. ExpectLoad sets lev1 again right after it.
    McIdentifier current;
    MeOutcome outcome;
    std::string told; // what the save names, or the data's fault, as the player is told
    // Runs after the levels have been restored and before the save is written. A case without one
    // loads with the levels as SetUp made them.
    std::function<void()> damage = [] {};
};

// The level "lev1" current, with its area are1, an area arL1 whose tables are in the level's own
// archive, a damaged archive of arD1 and an archive x/yy in a folder of its own; beside it lev4,
// whose folder holds an area but not the level's archive, "town", "cave" (number 53, no archive
// of its own) and "cav1", whose number is lev1's.
class SaverLevelTest : public SaverTest {
protected:
    void SetUp() override
    {
        SaverTest::SetUp();
        WriteLevelOne();
        ASSERT_TRUE(MrWriteLevel(mRoot, "lev4", {"are4"}));
        ASSERT_TRUE(MrWriteLevel(mRoot, "town", {"are7"}));
        ASSERT_TRUE(MrWriteLevel(mRoot, "cave", {"cav2"}));
        ASSERT_TRUE(MrWriteLevel(mRoot, "cav1", {"cva1"}));
        // MrWriteLevel gives a level an archive of its own, which is removed here for the two
        // levels that are to do without one.
        fs::remove(mRoot / "Data/Levels/lev4/lev4.blk");
        fs::remove(mRoot / "Data/Levels/cave/cave.blk");
        GcAreaDirector::sLevelID = kLevel;
    }
    void TearDown() override
    {
        // The level identifier is static, and SaverTest does not set it, so its own tests would
        // otherwise run with lev1 current.
        GcAreaDirector::sLevelID = kNoIdentifier;
        SaverTest::TearDown();
    }

    void WriteLevelOne() const
    {
        const fs::path folder = mRoot / "Data/Levels/lev1";
        // Starts from nothing, so that what a case did to the folder or its archives does not
        // survive the rebuilding.
        fs::remove_all(folder);
        fs::create_directories(folder / "x");
        ASSERT_TRUE(MrWriteLevel(mRoot, "lev1", {"are1", "x/yy"}));
        // Replaces the level archive that MrWriteLevel has just written. The one entry named after
        // arL1 is what makes that area part of the level, as it has no archive of its own.
        McBlockArchiveWriter own;
        own.Add("arL1_obj.slb", {1, 2, 3, 4});
        ASSERT_TRUE(own.Write(folder / "lev1.blk"));
        // Too short and wrongly begun for an archive, so that arD1 exists by name but its archive
        // is told as damaged.
        WriteFile(folder / "arD1.blk", {'B', 'L', 'K', 'X', 0, 0, 0, 0});
    }

    // The levels as SetUp made them, whatever a case made of them, and no save beside them.
    void RestoreTheLevels() const
    {
        for (const fs::path& entry : fs::directory_iterator(mFolder))
            if (entry.extension() != ".log")
                fs::remove(entry);
        // Undoes the case that puts a link in place of the folder of levels. It has to come first,
        // because listing a link to itself would fail.
        if (fs::is_symlink(Levels())) {
            fs::remove(Levels());
            fs::rename(Levels() + ".whole", Levels());
        }
        // Removes the notes, plain files and links that cases put among the levels. symlink_status
        // looks at the link and not at its target, so a link to itself is found and removed
        // instead of raising an error.
        for (const fs::path& entry : fs::directory_iterator(Levels()))
            if (!fs::is_directory(fs::symlink_status(entry)))
                fs::remove(entry);
        WriteLevelOne();
        fs::remove_all(Levels() + "/cav1");
        ASSERT_TRUE(MrWriteLevel(mRoot, "cav1", {"cva1"}));
    }

    std::string Levels() const { return (mRoot / "Data/Levels").string(); }
    std::string LevelOne() const { return Levels() + "/lev1"; }
    std::string LevelArchive() const { return LevelOne() + "/lev1.blk"; }

    // The worked example's save, made in the level and area given.
    static Bytes SaveOf(MtUInt8 level, MtULong area)
    {
        // The level is at offset 1 and the area at offsets 2 to 5. The rest stays the worked
        // example's, so the token, conversation and time still name arA1, which does not matter to
        // the load.
        Bytes bytes = ExampleBytes();
        bytes[1] = level;
        MrStoreLE32(bytes.data() + 2, area);
        return bytes;
    }

    // The box a load shows when it keeps the save at path for the data's fault.
    static std::string KeptBox(const std::string& path, const std::string& fault)
    {
        // The box's full wording, compared letter for letter. The save is named by its whole path
        // first and just by its file name in the advice on renaming.
        return "Quarvine|The saved game cannot be loaded: " + fault +
               ".\n\nNothing of this game will be saved while the save file \"" + path +
               "\" is there: it is kept as it is. To play the saved game, mend what is named above and start "
               "the game again. To save this game instead, rename the save file (to \"" +
               fs::path(path).filename().string() +
               ".kept\", say) or move it to another folder; there is no need to quit: this game's progress "
               "is then saved at the next change of area.";
    }

    // The case's save, loaded with its data made so: loaded, moved aside or kept, as the player is
    // told; a save after it replaces only a save that was moved aside.
    void ExpectLoad(const McLoadCase& c)
    {
        SCOPED_TRACE(c.what);
        // The order matters: the levels are made whole, then damaged for this case, then the
        // record is filled and its snapshot taken. The save goes to the path last, after
        // RestoreTheLevels has emptied the folder.
        RestoreTheLevels();
        c.damage();
        GcSaver::ResetData();
        FillExample();
        const Bytes before = Snapshot();
        const Bytes theirs = SaveOf(c.level, c.area);
        WriteFile(SavePath(), theirs);
        GcAreaDirector::sLevelID = c.current;
        const std::string path = SavePath().string();
        const std::string movedTo = path + ".unknown-area";

        const std::string keptLine =
            "The save file \"" + path + "\" names the area \"" + MrAsString(McIdentifier(c.area)).c_str() +
            "\", which the game's data cannot show: " + c.told + "; it was not loaded and is kept as it is";
        const std::string movedLine = "The save file \"" + path + "\" " + c.told +
                                      " and was not loaded; it was moved to \"" + movedTo + "\"";
        // Several cases give the same lines, for example those naming "zzzz" at the same path, and
        // the log is kept between cases. So the lines are counted before the load, and one more is
        // expected after it.
        const std::size_t keptBefore = LogLinesWith({keptLine}).size();
        const std::size_t movedBefore = LogLinesWith({movedLine}).size();

        bool loaded = false;
        const std::vector<std::string> shown = BoxesShownBy([&] { loaded = GcSaver::Load(); });
        GcAreaDirector::sLevelID = kLevel;
        // A case may have left the level's folder with mode 000, and RestoreTheLevels could not
        // empty it then. The error code takes the failure of the case in which the folder of
        // levels is a link to itself, where the path cannot be followed.
        std::error_code unreachable;
        if (fs::is_directory(fs::symlink_status(LevelOne(), unreachable)))
            fs::permissions(LevelOne(), fs::perms::owner_all);

        if (c.outcome == MeOutcome::kLoads) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(GcSaver::sArea, McIdentifier(c.area));
            EXPECT_EQ(GcSaver::sLevel, c.level);
            EXPECT_TRUE(shown.empty());
            // A load that succeeds must not write to the file either.
            EXPECT_EQ(ReadFile(SavePath()), theirs);
            return;
        }
        EXPECT_FALSE(loaded);
        EXPECT_EQ(Snapshot(), before) << "the record changed";
        if (c.outcome == MeOutcome::kKept) {
            EXPECT_EQ(shown, (std::vector<std::string>{KeptBox(path, c.told)}));
            EXPECT_EQ(LogLinesWith({keptLine}).size(), keptBefore + 1);
            EXPECT_FALSE(fs::exists(movedTo));
            // The refusal has to last beyond the load: a save made now would replace progress that
            // can still be loaded once the data is mended.
            GcSaver::Save();
            EXPECT_EQ(ReadFile(SavePath()), theirs) << "saved over";
            return;
        }
        // Between the load and the next save there is no file at the path at all. The save below
        // then puts the unchanged record there, which is why its bytes equal the snapshot taken
        // before the load.
        EXPECT_FALSE(fs::exists(SavePath()));
        EXPECT_EQ(ReadFile(movedTo), theirs);
        EXPECT_EQ(shown,
                  (std::vector<std::string>{"Quarvine|The save file \"" + path + "\" " + c.told +
                                            ". It was moved to \"" + movedTo +
                                            "\", and this game's progress will be saved in its place at "
                                            "the next change of area."}));
        EXPECT_EQ(LogLinesWith({movedLine}).size(), movedBefore + 1);
        GcSaver::Save();
        EXPECT_EQ(ReadFile(SavePath()), before);
        EXPECT_EQ(ReadFile(movedTo), theirs);
    }

    static std::string Lacks(const char* named)
    {
        // The caller gives the name as the player is to see it: in quotes when all four characters
        // print, else as a hexadecimal number such as 0x7A7A0A7A, which holds a line feed.
        return std::string("names an area the game lacks (") + named + ")";
    }

    static constexpr McIdentifier kLevel{MrFourCC("lev1")};
};

// A save loads whenever some level of the game loads its area, whatever its level number says and
// whichever level is current: a script may load before it makes the level current, a reset
// leaves the number 0, and levels may share one. A save naming an area no level has would start
// the game in an empty area: it is not loaded but moved aside, the player is told which save and
// what it names, and the game saves in its place. Only folders are levels: a plain file among
// them is no level that cannot be read. Where the data that might hold the area cannot be read,
// the data is named with its reason and the save is kept as it is.
TEST_F(SaverLevelTest, ASaveLoadsWhenALevelOfTheGameHasItsAreaAndIsMovedAsideOnlyWhenNoneCan)
{
    const std::string levelOne = LevelOne();
    const std::string levelArchive = LevelArchive();
    const std::string levels = Levels();
    // Columns: the case, the save's level number, its area, the level current at the load, the
    // outcome, the text told, and the change made to the data. A level's number is the last
    // character of its name less '0', so lev1 and cav1 are both 1, town is 62 and cave 53.
    const McLoadCase cases[] = {
        {"an area of the level", 1, MrFourCC("are1"), kLevel, MeOutcome::kLoads, ""},
        {"an area without an archive", 1, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\"")},
        {"an area named by bytes that do not print", 1, 0x7A7A0A7A, kLevel, MeOutcome::kMovedAside,
         Lacks("0x7A7A0A7A")},
        {"an area named by a NUL", 1, 0x7A7A7A00, kLevel, MeOutcome::kMovedAside, Lacks("0x7A7A7A00")},
        {"an area named by the first and last that print", 1, MrFourCC("~ ~ "), kLevel,
         MeOutcome::kMovedAside, Lacks("\"~ ~ \"")},
        {"the level's own archive", 1, MrFourCC("lev1"), kLevel, MeOutcome::kMovedAside, Lacks("\"lev1\"")},
        {"the level's own archive in capitals", 1, MrFourCC("LEV1"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"LEV1\"")},
        {"an archive in a folder of the level's", 1, MrFourCC("x/yy"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"x/yy\"")},
        {"an archive in a folder of the level's, by a backslash", 1, MrFourCC("x\\yy"), kLevel,
         MeOutcome::kMovedAside, Lacks("\"x\\yy\"")},
        {"an area whose tables are in the level's archive", 1, MrFourCC("arL1"), kLevel, MeOutcome::kLoads,
         ""},
        {"another level's area", 2, MrFourCC("arA1"), kLevel, MeOutcome::kLoads, ""},
        {"an area another level lacks", 2, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\"")},
        {"an area of the current level, numbered as another", 2, MrFourCC("are1"), kLevel, MeOutcome::kLoads,
         ""},
        {"a level number without a level", 9, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\"")},
        {"a level without its own archive", 4, MrFourCC("are4"), kLevel, MeOutcome::kLoads, ""},
        {"a level number past the digits", 10, MrFourCC("are1"), kLevel, MeOutcome::kLoads, ""},
        {"level 0, as after ResetData or InitData", 0, MrFourCC("are1"), kLevel, MeOutcome::kLoads, ""},
        {"level 0 with no level current", 0, MrFourCC("are4"), kNoIdentifier, MeOutcome::kLoads, ""},
        {"level 0 naming an area no level has", 0, MrFourCC("zzzz"), kNoIdentifier, MeOutcome::kMovedAside,
         Lacks("\"zzzz\"")},
        {"a current level named otherwise ('n' as its digit)", 'n' - '0', MrFourCC("are7"), MrFourCC("town"),
         MeOutcome::kLoads, ""},
        {"an area a current level named otherwise lacks", 'n' - '0', MrFourCC("zzzz"), MrFourCC("town"),
         MeOutcome::kMovedAside, Lacks("\"zzzz\"")},
        {"\"cave\", saved and loaded while it is current", 'e' - '0', MrFourCC("cav2"), MrFourCC("cave"),
         MeOutcome::kLoads, ""},
        {"\"cave\", loaded while another level is current", 'e' - '0', MrFourCC("cav2"), kLevel,
         MeOutcome::kLoads, ""},
        {"\"cave\", loaded while no level is current", 'e' - '0', MrFourCC("cav2"), kNoIdentifier,
         MeOutcome::kLoads, ""},
        {"\"cav1\" beside \"lev1\", loaded while lev1 is current", 1, MrFourCC("cva1"), kLevel,
         MeOutcome::kLoads, ""},
        {"another level's area while a level named otherwise is current", 1, MrFourCC("are1"),
         MrFourCC("town"), MeOutcome::kLoads, ""},
        {"no level current yet", 1, MrFourCC("are1"), kNoIdentifier, MeOutcome::kLoads, ""},
        {"no level current yet, another level's area", 1, MrFourCC("arA1"), kNoIdentifier, MeOutcome::kLoads,
         ""},
        // Beside the levels, what is no folder is no level.
        {"a note \"note\" beside the levels", 1, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\""),
         [&] {
             WriteFile(levels + "/note", {'h', 'i'});
         }},
        {"a file \"lev9\" a tool left", 1, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\""), [&] { WriteFile(levels + "/lev9", {}); }},
        {"a link to nowhere named as a level", 1, MrFourCC("zzzz"), kLevel, MeOutcome::kMovedAside,
         Lacks("\"zzzz\""), [&] { fs::create_symlink("gone", levels + "/lev8"); }},
        // The game's data at fault: the save stays as it is.
        {"an area with a damaged archive", 1, MrFourCC("arD1"), kLevel, MeOutcome::kKept,
         "the area archive \"" + levelOne + "/arD1.blk\" is damaged (its header or directory)"},
        {"the level's archive damaged, its area in an archive of its own", 1, MrFourCC("are1"), kLevel,
         MeOutcome::kLoads, "", [&] { WriteFile(levelArchive, Bytes(64, 0)); }},
        {"the level's archive zeroed where it holds the area", 1, MrFourCC("arL1"), kLevel, MeOutcome::kKept,
         "the level archive \"" + levelArchive + "\" is damaged (its header or directory)",
         [&] { WriteFile(levelArchive, Bytes(64, 0)); }},
        {"a folder in place of the level's archive", 1, MrFourCC("arL1"), kLevel, MeOutcome::kKept,
         "the level archive \"" + levelArchive + "\" cannot be read (Is a directory)",
         [&] {
             // The file has to go first, since a folder cannot be created where a plain file
             // stands.
             fs::remove(levelArchive);
             fs::create_directory(levelArchive);
         }},
        {"the level's archive a link to itself", 1, MrFourCC("arL1"), kLevel, MeOutcome::kKept,
         "the level archive \"" + levelArchive + "\" cannot be read (Too many levels of symbolic links)",
         [&] {
             // A relative link is resolved from the folder it lies in, so lev1.blk pointing to
             // "lev1.blk" leads back to itself. Opening it fails for root too, unlike a file of
             // mode 000.
             fs::remove(levelArchive);
             fs::create_symlink("lev1.blk", levelArchive);
         }},
        {"the level's folder a link to itself", 1, MrFourCC("are1"), kNoIdentifier, MeOutcome::kKept,
         "the level folder \"" + levelOne + "\" cannot be read (Too many levels of symbolic links)",
         [&] {
             // The whole folder is replaced, its archives with it. WriteLevelOne builds it again
             // before the next case.
             fs::remove_all(levelOne);
             fs::create_symlink("lev1", levelOne);
         }},
        {"the folder of levels a link to itself", 1, MrFourCC("are1"), kLevel, MeOutcome::kKept,
         "the folder of levels \"" + levels + "\" cannot be read (Too many levels of symbolic links)",
         [&] {
             // Set aside under another name and not deleted, so that RestoreTheLevels can rename
             // it back with the other levels in it.
             fs::rename(levels, levels + ".whole");
             fs::create_symlink("Levels", levels);
         }},
        {"the level's folder unreadable, the area in another level", 2, MrFourCC("arA1"), kNoIdentifier,
         MeOutcome::kLoads, "",
         [&] {
             // The same unreadable folder as above, but lev2 has the area. One folder that cannot
             // be read must not stop a load that another level can satisfy.
             fs::remove_all(levelOne);
             fs::create_symlink("lev1", levelOne);
         }},
    };
    for (const McLoadCase& c : cases)
        ExpectLoad(c);
    // The last case leaves a link in place of lev1. This puts the real folder back before TearDown
    // releases the Root.
    RestoreTheLevels();
}

// The same for data of mode 000, which root reads.
TEST_F(SaverLevelTest, ASaveWhoseAreaLiesBehindDataOfModeZeroIsKept)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "root reads a file or folder of mode 000; a link to itself stands for what "
                        "cannot be read";
    const std::string levelOne = LevelOne();
    const std::string levelArchive = LevelArchive();
    const McLoadCase cases[] = {
        {"the level's archive unreadable to the player", 1, MrFourCC("arL1"), kLevel, MeOutcome::kKept,
         "the level archive \"" + levelArchive + "\" cannot be read (Permission denied)",
         [&] { fs::permissions(levelArchive, fs::perms::none); }},
        {"the level's folder unreadable to the player", 1, MrFourCC("are1"), kNoIdentifier, MeOutcome::kKept,
         "the level folder \"" + levelOne + "\" cannot be read (Permission denied)",
         [&] { fs::permissions(levelOne, fs::perms::none); }},
    };
    for (const McLoadCase& c : cases)
        ExpectLoad(c);
    RestoreTheLevels();
}

// Of level folders that cannot be read, the first by name is told, whatever order the folders
// are listed in: here in reverse name order, so that going by the listing tells the last.
TEST_F(SaverLevelTest, OfLevelFoldersThatCannotBeReadTheFirstByNameIsToldInAnyListingOrder)
{
    const std::vector<std::string> names = {"bad1", "bad2", "bad3", "bad4", "bad5", "bad6", "bad7", "bad8"};
    // Each link names itself, so every one of the eight is a level folder that cannot be read, for
    // root as well.
    for (const std::string& name : names)
        fs::create_symlink(name, Levels() + "/" + name);
    const McReversedListing reversed;
    // Without the reversal bad1 might be listed first by chance, and the test would show nothing.
    // "town" is the last of the levels by name, so it comes first just when the listing is
    // reversed.
    ASSERT_EQ(fs::directory_iterator(Levels())->path().filename(), "town") << "not listed in reverse";

    // No level that can be read has this area, so the search cannot end early at a level that
    // holds it, and one of the unreadable folders has to be named.
    const Bytes theirs = SaveOf(1, MrFourCC("zzzz"));
    WriteFile(SavePath(), theirs);
    const std::vector<std::string> shown = BoxesShownBy([] { EXPECT_FALSE(GcSaver::Load()); });
    EXPECT_EQ(shown, (std::vector<std::string>{KeptBox(
                         SavePath().string(), "the level folder \"" + Levels() +
                                                  "/bad1\" cannot be read (Too many levels of symbolic "
                                                  "links)")}));
    EXPECT_EQ(ReadFile(SavePath()), theirs);
    for (const std::string& name : names)
        fs::remove(Levels() + "/" + name);
}

// A save kept for the data is the player's to get back: no save of the run replaces it while it is
// there, even once the data reads again, as the box says. Mended, the data lets it load; moved
// aside by the player, it leaves the place to this game's saves.
TEST_F(SaverLevelTest, ASaveKeptForTheDataIsNeverSavedOverAndTheBoxSaysWhatToDo)
{
    FillExample();
    // The snapshot is this game's progress, which may reach the save's path only after the kept
    // file has left it.
    const Bytes ours = Snapshot();
    const Bytes theirs = SaveOf(1, MrFourCC("arD1"));
    WriteFile(SavePath(), theirs);
    const std::string path = SavePath().string();
    const std::string fault =
        "the area archive \"" + LevelOne() + "/arD1.blk\" is damaged (its header or directory)";
    const std::vector<std::string> shown = BoxesShownBy([] { EXPECT_FALSE(GcSaver::Load()); });
    EXPECT_EQ(shown, (std::vector<std::string>{KeptBox(path, fault)}));

    // Mended during the run.
    ASSERT_TRUE(MrWriteLevel(mRoot, "lev1", {"arD1"}));
    for (int save = 0; save < 2; ++save)
        EXPECT_TRUE(BoxesShownBy([] { GcSaver::Save(); }).empty()) << "the box at the load told it";
    EXPECT_EQ(ReadFile(SavePath()), theirs) << "saved over";
    // Both refusals are logged with the reason found at the load, although the data no longer has
    // that damage.
    EXPECT_EQ(LogLinesWith({"The game was not saved: the save file \"" + path +
                            "\" names the area \"arD1\", which "
                            "the game's data cannot show: " +
                            fault + " and is kept as it is"})
                  .size(),
              2u);

    // Renamed as the box says, it leaves the place to this game at once.
    fs::rename(SavePath(), path + ".kept");
    // With the path empty nothing is left to protect, so the first save after the renaming goes
    // through without a new load or a restart.
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath()), ours);
    EXPECT_EQ(ReadFile(path + ".kept"), theirs);

    // Put back with the data mended, it loads.
    fs::rename(path + ".kept", SavePath());
    EXPECT_TRUE(GcSaver::Load());
    EXPECT_EQ(GcSaver::sArea, McIdentifier(MrFourCC("arD1")));
}

// Where such a save cannot be moved aside (its name is as long as the folder takes with the
// longer ending), it is kept from every save of the run, and the player is told once; once it is
// gone, or replaced by one that loads, the game saves again.
TEST_F(SaverLevelTest, ASaveNamingAnAreaTheLevelLacksThatCannotBeMovedIsKeptFromEverySave)
{
    // Room for the write's ".partial" ending, none for ".unknown-area"; in the working folder, so
    // that the path fits the saver's, and ending as the folder does, so that a repeated run names
    // another file.
    UsePath(std::string(239, 's') + mFolder.string().substr(mFolder.string().size() - 6));
    FillExample();
    const Bytes theirs = SaveOf(1, MrFourCC("zzzz"));
    WriteFile(SavePath(), theirs);
    const std::string path = SavePath().string();

    const std::vector<std::string> shown = BoxesShownBy([&] {
        EXPECT_FALSE(GcSaver::Load());
        GcSaver::Save();
        GcSaver::Save();
    });

    const std::string what = "names an area the game lacks (\"zzzz\")";
    EXPECT_EQ(shown, (std::vector<std::string>{"Quarvine|Progress cannot be saved.\n\nThe save file \"" +
                                               path + "\" " + what +
                                               ". It is kept as it is: move it aside to save this game's "
                                               "progress."}));
    EXPECT_EQ(ReadFile(SavePath()), theirs);
    EXPECT_EQ(LogLinesWith({path, what + " and was not loaded; it is kept as it is, since it cannot be moved "
                                         "aside (File name too long)"})
                  .size(),
              1u);
    // Each of the two saves logs its refusal, while the box at the load stays the only one.
    EXPECT_EQ(
        LogLinesWith({"not saved", path, what + " and is kept as it is, since it cannot be moved aside"})
            .size(),
        2u);

    // Replaced by one that loads, it is this game's to save over.
    WriteFile(SavePath(), SaveOf(1, MrFourCC("are1")));
    // The successful load ends the protection of this path. The save after it replaces the file,
    // as the level 3 at offset 1 shows.
    EXPECT_TRUE(GcSaver::Load());
    GcSaver::SetLevel(3);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath()).at(1), 3);

    // Emptied, it holds nothing to keep; and this game's own save made in its place is replaced
    // by the next as ever.
    WriteFile(SavePath(), theirs);
    // Protects the path once more, so that the emptying below is what lets the game save again,
    // not the load before it.
    EXPECT_FALSE(GcSaver::Load());
    WriteFile(SavePath(), {});
    GcSaver::Save();
    // The second save meets the file the first one wrote. Were the path still held as protected,
    // it would be refused, and the level would stay 3.
    GcSaver::SetLevel(4);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath()).at(1), 4);
}

// The new save is written to ".partial" first and takes the old one's place when it is complete,
// so a failure on the way leaves the previous file whole.
TEST_F(SaverTest, FailedWriteKeepsThePreviousSave)
{
    GcSaver::Save();
    const Bytes previous = ReadFile(SavePath());
    // A folder under the temporary name makes opening it for writing fail, for root as well,
    // without touching the save itself.
    fs::create_directory(SavePath().string() + ".partial");
    GcSaver::SetLevel(3);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath()), previous);
    EXPECT_EQ(GcSaver::sSaveFile, nullptr);
    fs::remove(SavePath().string() + ".partial");
    // With the obstacle gone the same record is saved, so a failure does not leave the saver
    // refusing later saves.
    GcSaver::Save();
    EXPECT_EQ(ReadFile(SavePath())[1], 3);
}

TEST_F(SaverTest, ALinkedSaveIsWrittenThroughTheLinkAndAReadOnlyOneIsKept)
{
    const fs::path target = mFolder / "kept" / "player0.sav";
    fs::create_directory(mFolder / "kept");
    // Begins with the current version but is far too short, so it counts as a damaged save of this
    // version, which the next save may replace.
    WriteFile(target, {GcSaver::kVersionNum, 2, 3});
    fs::create_symlink(target, SavePath());
    GcSaver::SetLevel(4);
    GcSaver::Save();
    // Renaming the new file onto the link's own name would replace the link with a plain file and
    // leave the target as it was. The two checks together rule that out.
    EXPECT_TRUE(fs::is_symlink(SavePath()));
    EXPECT_EQ(ReadFile(target).at(1), 4);
    EXPECT_TRUE(LogLinesWith({"could not be saved"}).empty()) << "a save that was written is told as failed";

    const Bytes previous = ReadFile(target);
    // The folder stays writable, so a rename could still replace the file. The save has to go by
    // the file's own mode to keep it.
    fs::permissions(target, fs::perms::owner_read);
    GcSaver::SetLevel(5);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(target), previous);
    EXPECT_EQ(fs::status(target).permissions(), fs::perms::owner_read);
    EXPECT_EQ(LogLinesWith({"could not be saved", SavePath().string(), "the previous save is kept"}).size(),
              1u);
}

TEST_F(SaverTest, PlayerNumberNamesTheFileAtTheNextInitData)
{
    // SetUp pointed the path at the test's folder. This brings back the one made from the
    // program's folder and the player number.
    GcSaver::InitData();
    const std::string folder = mProgram.string();
    EXPECT_EQ(std::string(GcSaver::sPathString.c_str()), folder + "/Data/player0.sav");

    // SetPlayer changes just the number. Until InitData runs, saves and loads still go to the old
    // player's file.
    GcSaver::SetPlayer(3);
    EXPECT_EQ(std::string(GcSaver::sPathString.c_str()), folder + "/Data/player0.sav") << "not rebuilt yet";
    GcSaver::SetLevel(2);
    GcSaver::InitData();
    EXPECT_EQ(std::string(GcSaver::sPathString.c_str()), folder + "/Data/player3.sav");
    EXPECT_EQ(GcSaver::sLevel, 0) << "the record is reset";

    // Past 9 there is no digit to name a file: no path at all.
    for (unsigned char player : {10, 47, 208, 255}) {
        GcSaver::SetPlayer(player);
        GcSaver::InitData();
        EXPECT_TRUE(GcSaver::sPathString.empty()) << int(player);
    }
    GcSaver::SetPlayer(0);
}

// A player number past 9 has to clear the path. If the path of the player before stayed, erasing
// or saving would hit that player's file.
TEST_F(SaverTest, PlayerWithoutASaveFileNeverTouchesAnotherPlayersFile)
{
    fs::create_directory(mProgram / "Data");
    const fs::path second = mProgram / "Data/player2.sav";
    GcSaver::SetPlayer(2);
    GcSaver::InitData();
    ASSERT_EQ(SavePath(), second);
    FillExample();
    GcSaver::Save();
    const Bytes saved = ReadFile(second);
    ASSERT_FALSE(saved.empty());

    GcSaver::SetPlayer(12);
    GcSaver::InitData();
    // Player 12 is not 0, so the number alone would not hold the erasing back. It does nothing
    // because there is no path.
    GcSaver::EraseGame();
    EXPECT_TRUE(fs::exists(second)) << "erased in the name of player 12";
    // Makes the record differ from player 2's file, so that a save that reached it would change
    // its bytes.
    GcSaver::SetLevel(7);
    GcSaver::Save();
    EXPECT_EQ(ReadFile(second), saved) << "saved over in the name of player 12";
    EXPECT_FALSE(GcSaver::Load());
    EXPECT_EQ(GcSaver::sLevel, 7);

    GcSaver::SetPlayer(0);
}

TEST_F(SaverTest, EraseGameSparesPlayerZero)
{
    GcSaver::Save();
    GcSaver::EraseGame();
    EXPECT_TRUE(fs::exists(SavePath()));
    // Just the number changes, and the path still names the same file. So the number decides
    // whether to erase, and the path decides what.
    GcSaver::SetPlayer(2);
    GcSaver::EraseGame();
    EXPECT_FALSE(fs::exists(SavePath()));
    // There is nothing left to erase at the path; a second call has to get by without the file.
    GcSaver::EraseGame();
    GcSaver::SetPlayer(0);
}

TEST_F(SaverTest, CurrentAreaLosesOnlyWhatWasCollectedThere)
{
    constexpr McIdentifier kMask{MrFourCC("msk1")}, kItem{MrFourCC("itm1")}, kOther{MrFourCC("tok2")};
    McAutoRefPtr<GcAreaLoader> loader = new GcAreaLoader;
    // Three entries of the token, two of the mask, one item and one other token: seven in all. The
    // repeats show how many entries a single pickup removes.
    for (McIdentifier id : {kObject, kObject, kObject, kMask, kMask, kItem, kOther})
        loader->mAreaInfo.push_back({id, kAreaDirector});

    GcSaver::SetCurrentArea(kAreaA.mIdentifier);
    GcSaver::PickupToken(kObject);
    GcSaver::PickupMask(kMask);
    GcSaver::PickupItem(kItem);
    GcSaver::SetCurrentArea(kAreaB.mIdentifier);
    // Collected in arB2, so its entry must stay when arA1 is entered, even though the identifier
    // is in the record.
    GcSaver::PickupToken(kOther);
    EXPECT_EQ(loader->mAreaInfo.size(), 7u) << "no loader for the area: nothing happens";

    // From here on the area has a loader. Up to now the calls of SetCurrentArea found none and
    // left the list alone.
    ASSERT_TRUE(GcAreaDirector::Add(loader, kAreaA));
    GcSaver::SwitchArea(kAreaA.mIdentifier, kNoIdentifier.mIdentifier, kNoIdentifier.mIdentifier);
    std::vector<McIdentifier> left;
    for (const _GcAreaInfo& info : loader->mAreaInfo)
        left.push_back(info.objID);
    // A collected token takes away two entries, so 3 become 1; the mask takes one, so 2 become 1;
    // the item takes one, so none is left. Four of the seven go.
    EXPECT_EQ(left, (std::vector<McIdentifier>{kObject, kMask, kOther}))
        << "a token twice, a mask and an item once, another area's token not at all";

    // SwitchArea also saves, and the file already names the new area. Its start and look were
    // given as kNoIdentifier, so the saved ones stay "str0" and "lok0".
    const Bytes saved = ReadFile(SavePath());
    ASSERT_GE(saved.size(), 49u);
    EXPECT_EQ(McIdentifier(MrLoadLE32(saved.data() + 2)), kAreaA);
    EXPECT_EQ(Bytes(saved.begin() + 6, saved.begin() + 14),
              (Bytes{0x30, 0x72, 0x74, 0x73, 0x30, 0x6B, 0x6F, 0x6C}));
    EXPECT_EQ(GcSaver::sPos, McIdentifier(MrFourCC("str0")));
}

TEST_F(SaverTest, PickupsCinemasAndTimesStopAtTheirCapacity)
{
    GcSaver::SetCurrentArea(kAreaA.mIdentifier);
    GcSaver::PickupToken(kObject);
    GcSaver::PickupToken(kObject);
    EXPECT_EQ(GcSaver::GetTokenCount(), 2) << "collected twice counts twice";
    // 2 and 120 would make 122, but the list stops at 100 and the remaining pickups are dropped.
    for (int i = 0; i < 120; ++i)
        GcSaver::PickupToken(kObject);
    EXPECT_EQ(GcSaver::GetTokenCount(), 100);
    for (int i = 0; i < 5; ++i) {
        GcSaver::PickupMask(MtULong(i));
        GcSaver::PickupGlyph(MtULong(i));
    }
    EXPECT_EQ(GcSaver::sMaskCount, 3);
    EXPECT_EQ(GcSaver::sGlyphCount, 4);
    // Cut-scenes differ from tokens: finishing one again adds no entry.
    GcSaver::FinishCinema(kCinema);
    GcSaver::FinishCinema(kCinema);
    EXPECT_EQ(GcSaver::sCinemaCount, 1);
    EXPECT_TRUE(GcSaver::FindCinema(kCinema));
    // Items and times keep the keys 0 to 9. The cut-scenes already hold cin1, so they take just 0
    // to 8 before they are full.
    for (MtULong i = 0; i < 20; ++i) {
        GcSaver::PickupItem(i);
        GcSaver::FinishCinema(i);
        GcSaver::SetTime(i, 1.0f);
    }
    EXPECT_EQ(GcSaver::sInventoryCount, 10);
    EXPECT_EQ(GcSaver::sCinemaCount, 10);
    EXPECT_EQ(GcSaver::sTimeCount, 10);
    // Key 3 is among the stored ones and gets its new time. Key 15 came when the list was full, so
    // it was dropped and reads as -1, the answer for a key without a time.
    GcSaver::SetTime(3, 2.5f);
    EXPECT_EQ(GcSaver::GetTime(3), 2.5f) << "a full list still replaces a key's time";
    EXPECT_EQ(GcSaver::GetTime(15), -1.0f);
}

// An entry is the object together with the area it was collected in. FindMask compares with the
// current area, FindMaskA with the one given, and masks, glyphs and items are separate lists.
TEST_F(SaverTest, FindsLookInTheCurrentAreaOrTheGivenOne)
{
    GcSaver::SetCurrentArea(kAreaA.mIdentifier);
    GcSaver::PickupMask(kObject);
    EXPECT_TRUE(GcSaver::FindMask(kObject));
    GcSaver::SetCurrentArea(kAreaB.mIdentifier);
    EXPECT_FALSE(GcSaver::FindMask(kObject));
    EXPECT_TRUE(GcSaver::FindMaskA(kObject, kAreaA));
    EXPECT_FALSE(GcSaver::FindGlyphA(kObject, kAreaA));
    EXPECT_FALSE(GcSaver::FindItemA(kObject, kAreaA));
}

TEST_F(SaverTest, ConditionsCompleteQuestsOnlyForTheirExactMasks)
{
    GcSaver::SetLevel(2);
    // 0x4001 includes the bit 0x4000, but a quest is completed by the mask passed in, compared as
    // a whole, so nothing happens yet.
    GcSaver::SetCondition(0x4001, true);
    EXPECT_FALSE(GcSaver::QuestComplete(2, 1));
    // The bit is already set from the call before. The quest completes all the same, since it goes
    // by the call's mask and not by a change in the word.
    GcSaver::SetCondition(0x4000, true);
    EXPECT_TRUE(GcSaver::QuestComplete(2, 1));
    GcSaver::SetCondition(0x4000, false);
    EXPECT_FALSE(GcSaver::IsConditionSet(0x4000));
    EXPECT_TRUE(GcSaver::QuestComplete(2, 1)) << "quests are never cleared";
    GcSaver::SetCondition(0x10000, true);
    GcSaver::SetCondition(0x40000, true);
    // One bit for each quest of level 2: 1 from 0x4000, 2 from 0x10000 and 4 from 0x40000,
    // together 7.
    EXPECT_EQ(GcSaver::sQuests[1], 7);

    // A mask counts as set when all of its bits are. 0 asks for none and is met, 3 also needs bit
    // 2 and is not, 1 is.
    GcSaver::sConvConditions = 1;
    EXPECT_TRUE(GcSaver::IsConditionSet(0));
    EXPECT_FALSE(GcSaver::IsConditionSet(3));
    EXPECT_TRUE(GcSaver::IsConditionSet(1));

    // Levels run from 1 to 6 and quests from 1 to 3. Level 0 or 7 would reach outside the six
    // bytes, so the calls below have to change nothing.
    const MtUInt8 before[6] = {GcSaver::sQuests[0], GcSaver::sQuests[1], GcSaver::sQuests[2],
                               GcSaver::sQuests[3], GcSaver::sQuests[4], GcSaver::sQuests[5]};
    GcSaver::SetQuest(0, 1);
    GcSaver::SetQuest(7, 1);
    GcSaver::SetQuest(1, 4);
    GcSaver::SetQuest(1, 0);
    EXPECT_TRUE(std::equal(std::begin(before), std::end(before), GcSaver::sQuests));
    EXPECT_FALSE(GcSaver::QuestComplete(1, 0));
    EXPECT_FALSE(GcSaver::QuestComplete(7, 1));
}

// Each entry is the condition that opens a conversation and the condition its end sets. Callers
// keep the result in a variable, because UpdateConvMemory takes its address.
GtConvChar Conversations(std::initializer_list<GtConvInfo> list)
{
    return GtConvChar{std::vector<GtConvInfo>(list)};
}

// Each call of UpdateConvMemory is one talk. It returns the number of the conversation to play and
// remembers it for the character in the current area.
TEST_F(SaverTest, ConversationMemoryMovesOnAsConditionsOpen)
{
    GcSaver::SetCurrentArea(kAreaA.mIdentifier);
    // Talks to the character count times in a row and collects the numbers. Edit mode is off
    // throughout, so the conditions decide on the steps.
    auto starts = [](const GtConvChar& conversations, McIdentifier character, int count) {
        std::vector<int> numbers;
        for (int i = 0; i < count; ++i)
            numbers.push_back(GcSaver::UpdateConvMemory(&conversations, character, false, 255));
        return numbers;
    };

    // Number 0 sets 0x400, which is just what number 1 waits for, so the very first talk already
    // moves on to 1.
    const GtConvChar opens = Conversations({{0, 0x400}, {0x400, 0}});
    EXPECT_EQ(starts(opens, MrFourCC("opn1"), 1), std::vector<int>{1});
    EXPECT_TRUE(GcSaver::IsConditionSet(0x400));

    // A next conversation without a condition waits for the next talk, one step at a time. The
    // last one, number 2, repeats once it is reached.
    const GtConvChar free = Conversations({{0, 0}, {0, 0}, {0, 0}});
    EXPECT_EQ(starts(free, MrFourCC("fre1"), 5), (std::vector<int>{0, 1, 2, 2, 2}));

    // Closed conversations hold the character at number 0. Once 0x20 is set number 1 opens, but
    // not number 2, which needs 0x40.
    const GtConvChar gated = Conversations({{0, 0}, {0x20, 0}, {0x40, 0}});
    EXPECT_EQ(starts(gated, MrFourCC("gat1"), 3), (std::vector<int>{0, 0, 0}));
    GcSaver::SetCondition(0x20, true);
    EXPECT_EQ(starts(gated, MrFourCC("gat1"), 1), std::vector<int>{1});

    // An unconditional next one with the one after it already open: two steps, the later end
    // condition first, and its test sees the word before either.
    GcSaver::sConvConditions = 0x40;
    const GtConvChar leap = Conversations({{0, 0}, {0, 0x1}, {0x40, 0x40000}});
    // The entry is made by hand at number 0, so this counts as a later talk and not as the first
    // one with the character.
    GcSaver::sConvMemory.push_back({kAreaA, MrFourCC("lep1"), 0});
    GcSaver::SetLevel(1);
    EXPECT_EQ(starts(leap, MrFourCC("lep1"), 1), std::vector<int>{2});
    // 0x40 was there before, and the two steps add 0x1 and 0x40000. Quest 3 needs 0x40000 as an
    // exact mask, so the two end conditions must be set one by one and not together as 0x40001.
    EXPECT_TRUE(GcSaver::IsConditionSet(0x40041));
    EXPECT_TRUE(GcSaver::QuestComplete(1, 3));

    GcSaver::sConvConditions = 0;
    // The word is 0, so 0x80000000 is not set, yet number 1 is played after number 0. The talk
    // after that steps back to 0, and the two take turns.
    const GtConvChar alternating = Conversations({{0, 0}, {0x80000000, 0}});
    EXPECT_EQ(starts(alternating, MrFourCC("alt1"), 5), (std::vector<int>{0, 1, 0, 1, 0}));

    // The condition 0x8 is closed, so the second talk steps back from number 0, and 0 - 1 is 255
    // in eight bits. That is also the answer for a character not yet talked to.
    const GtConvChar lonely = Conversations({{0x8, 0}});
    EXPECT_EQ(starts(lonely, MrFourCC("lon1"), 2), (std::vector<int>{0, 255})) << "the 8-bit step back wraps";

    EXPECT_EQ(GcSaver::GetConvNum(MrFourCC("fre1")), 2);
    GcSaver::SetCurrentArea(kAreaB.mIdentifier);
    EXPECT_EQ(GcSaver::GetConvNum(MrFourCC("fre1")), 255) << "talked to only in another area";

    const std::size_t entries = GcSaver::sConvMemory.size();
    const GtConvChar none = Conversations({});
    EXPECT_EQ(GcSaver::UpdateConvMemory(&none, MrFourCC("emp1"), false, 255), 255);
    EXPECT_EQ(GcSaver::sConvMemory.size(), entries) << "a character without conversations gets no entry";
}

// In edit mode the last argument is a step to add to the remembered number, and the conditions do
// not count: 0x2 and 0x4 are not set here, yet numbers 1 and 2 are reached.
TEST_F(SaverTest, EditModeStepsWithinTheConversations)
{
    const GtConvChar three = Conversations({{0, 0}, {0x2, 0}, {0x4, 0}});
    const McIdentifier who = MrFourCC("edt1");
    // An ordinary talk first, so that the character has an entry. It is the newest one, which is
    // why the loop can set its number through back().
    GcSaver::UpdateConvMemory(&three, who, false, 255);
    struct Step {
        MtUInt8 from;
        short step;
        int to;
    };
    // A step that would leave the numbers 0 to 2 changes nothing: 2 + 1 stays at 2, 0 + 5 at 0 and
    // 1 - 2 at 1. From 1 a step of 255 gives 0, as 256 does in eight bits.
    for (const Step& s : {Step{1, 255, 0}, Step{2, 1, 2}, Step{0, -1, 0}, Step{0, 5, 0}, Step{0, 2, 2},
                          Step{2, -1, 1}, Step{1, 0, 1}, Step{1, -2, 1}}) {
        GcSaver::sConvMemory.back().convNum = s.from;
        EXPECT_EQ(GcSaver::UpdateConvMemory(&three, who, true, s.step), s.to)
            << int(s.from) << " by " << s.step;
        EXPECT_EQ(GcSaver::GetConvNum(who), s.to);
    }
}

TEST_F(SaverTest, PortalOpensByTheLevelsSpeakerInTheShrine)
{
    constexpr McIdentifier kSpeaker{MrFourCC("spk3")};
    // The speakers are indexed by level less one, so this is the one for level 3.
    GcSaver::sPortalSpeakers[2] = kSpeaker;
    GcSaver::SetLevel(3);
    EXPECT_FALSE(GcSaver::PortalActive());
    // The conversation has to have taken place in the area shrn. The current area is then set to
    // another one to show that it plays no part.
    GcSaver::sConvMemory.push_back({MrFourCC("shrn"), kSpeaker, 0});
    GcSaver::SetCurrentArea(kAreaB.mIdentifier);
    EXPECT_TRUE(GcSaver::PortalActive());
    // 0 and 7 are outside the levels that have a speaker, and level 2 has a different one from
    // spk3, so the same entry opens nothing there.
    for (unsigned char level : {0, 7, 2}) {
        GcSaver::SetLevel(level);
        EXPECT_FALSE(GcSaver::PortalActive()) << int(level);
    }
    // The speakers are static and SetUp does not set them itself, so the test puts this one back.
    GcSaver::sPortalSpeakers[2] = kNoIdentifier;
}

TEST_F(SaverTest, PercentCompleteInSinglePrecision)
{
    struct Case {
        MtUInt8 level;
        int tokens;
        MtULong percent;
    };
    // A finished level counts 15, and 100 tokens another 15: level 3 with 50 tokens is 30 + 7.5,
    // cut to 37. On level 1, 20 tokens make 3 on paper, but single precision ends just below and
    // gives 2; level 2 rounds to 18. Level 0 gives -15, which is 0xFFFFFFF1 in 32 bits.
    for (const Case& c :
         {Case{1, 0, 0}, Case{1, 20, 2}, Case{1, 40, 5}, Case{1, 60, 8}, Case{1, 80, 11}, Case{1, 100, 15},
          Case{2, 20, 18}, Case{3, 50, 37}, Case{6, 100, 90}, Case{0, 0, 0xFFFFFFF1}}) {
        // Takes away the tokens of the case before, which would otherwise add to this one's.
        GcSaver::ResetData();
        GcSaver::SetLevel(c.level);
        for (int i = 0; i < c.tokens; ++i)
            GcSaver::PickupToken(kObject);
        EXPECT_EQ(GcSaver::GetPercentComplete(), c.percent) << int(c.level) << " with " << c.tokens;
    }
}

} // namespace
