// The area's sound spreadsheet: written byte for byte as the hand-written sheet, with only the
// edited area's sounds that have a file, converted into the table the area loads; and saves
// that cannot replace the sheet keep it, and the table, and say why.
#include "SoundscapeStage.h"

#include "Area/Loading/GfAreaLoader.h"
#include "Audio/Gf3DSoundLoader.h"
#include "editor/Tables/GfSlkFile.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/win32/MfModule.h"
#include "tests/editor/Tables/SlkTestSupport.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <functional>

using namespace slktest;

namespace {

// The sheet's preamble and definitions: the lines before the first sound block.
constexpr int kHeadLines = 165;
// The level of the sheets saved here, below the Data folder beside the executable.
constexpr McIdentifier kSheetLevel{MrFourCC("edst")};

// Sheets are written below the executable's folder, so the fixture owns a program folder of its
// own, and each test uses a different area folder in it.
class SoundscapeSheet : public SoundscapeStage {
protected:
    // The last folder is the text of kSheetLevel; the two must change together, or the tests would
    // look where the editor does not save.
    static fs::path LevelFolder() { return fs::path(MrExecutableDirectory()) / "Data" / "Levels" / "edst"; }

    // The folder of the area's sheet, made with the test's program folder and removed with it.
    static fs::path AreaFolder(const char* area)
    {
        const fs::path folder = LevelFolder() / area;
        fs::create_directories(folder);
        return folder;
    }

    // The editor activated on the area (no sounds listed), saving with the built converter.
    void SaveFor(McIdentifier area)
    {
        // The activation supplies the level and area that the sheet's path is built from, so it
        // has to come before the save.
        mEditor->Activate(kSheetLevel, area);
        const ScopedPath path(fs::path(QUARVINE_SLKRIP).parent_path());
        mEditor->SaveSlkFile();
    }

    const McOwnProgramFolder mProgram;
};

// The sound's properties set one by one.
void Set(Gc3DSound& sound, float volume, MtLong frequency, const McVector& front, MtLong inside,
         MtLong outside, MtLong outsideVolume, float minDistance, float maxDistance)
{
    sound.SetVolume(volume);
    sound.SetFrequency(frequency);
    sound.SetConeOrientation(front);
    sound.SetConeAngles(inside, outside);
    sound.SetConeOutsideVolume(outsideVolume);
    sound.SetMinDistance(minDistance);
    sound.SetMaxDistance(maxDistance);
}

} // namespace

TEST_F(SoundscapeSheet, TheHeadIsTheRecordTypeAndANullSheetTakesNothing)
{
    // An arbitrary start value: the call without a sheet must hand it back untouched, and the same
    // variable then goes into the real call.
    MtUInt16 row = 9;
    mEditor->FormatSlkFile(nullptr, row);
    EXPECT_EQ(row, 9);

    // The name does not matter, as the test only reads the sheet's text from memory.
    GcSlkFile sheet("unused");
    mEditor->FormatSlkFile(&sheet, row);
    EXPECT_EQ(row, 45);
    const std::string fixture = Fixture("soundscape.slk");
    std::size_t head = 0;
    // Each round moves head just past the next line feed, so after 165 rounds the prefix holds 165
    // whole lines including the last line's ending.
    for (int line = 0; line < kHeadLines; ++line)
        head = fixture.find('\n', head) + 1;
    EXPECT_EQ(sheet.GetText(), fixture.substr(0, head));
}

TEST_F(SoundscapeSheet, TheAreasSoundsAreSavedAsTheHandWrittenSheet)
{
    const McIdentifier area{MrFourCC("sv01")};
    const fs::path folder = AreaFolder("sv01");
    const McAutoRefPtr<Gc3DSound> placeholder =
        Register("0000", {1, 2, -0.5f}, area, "Root/data/sounds/dummy");
    placeholder->SetVoicePriority(0xFFFF);
    placeholder->SetFrequency(22050);
    // This sound is the one that the log must count as belonging to another area.
    Register("0001", {9, 9, 9}, kOtherArea);
    const McAutoRefPtr<Gc3DSound> hum =
        Register("0003", {-12.25f, 0, 300}, area, "Root/data/sounds/hum.wav", kSoundVarietyAmbient);
    // The front vector already has length 1 (0.36 + 0.64).
    Set(*hum, 37.5f, 11025, {0.6f, 0, 0.8f}, 90, 180, 25, 0.5f, 250.0f);
    // No variety: no volume and no frequency; the identifier's text ends at its zero byte.
    const McAutoRefPtr<Gc3DSound> quiet = new Gc3DSound;
    quiet->InitThisSound(_McBaseString("Root/data/sounds/quiet"), kSoundVarietyUnknown, 0, true, true);
    quiet->SetPosition({4, 5, 6});
    // The bytes are 'A', 'B', 0, 'C', so the text is "AB" and the 'C' after the zero must not show
    // up in the sheet.
    GcStaticSoundsPtrArray::AddSound(quiet, McIdentifier(0x41420043), area);
    // Never prepared: no file to load it from.
    GcStaticSoundsPtrArray::AddSound(new Gc3DSound, McIdentifier(MrFourCC("e000")), area);
    // The log may already hold such lines, so the counts are taken before the save and only the
    // increase is checked.
    const int otherAreas = LogLines("leaves out 1 sound(s) of other areas");
    const int noFile = LogLines("leaves out sound e000: it has no file");

    SaveFor(area);
    EXPECT_EQ(ReadFile(folder / "sv01_sounds.slk"), Fixture("soundscape.slk"));
    EXPECT_EQ(LogLines("leaves out 1 sound(s) of other areas"), otherAreas + 1);
    EXPECT_EQ(LogLines("leaves out sound e000: it has no file"), noFile + 1);
    EXPECT_TRUE(fs::exists(folder / "sv01_sounds.slb")) << "converted";
}

TEST_F(SoundscapeSheet, AMovedSoundIsWhereTheAreaLoadsItAfterTheSave)
{
    const McIdentifier area{MrFourCC("sv02")};
    AreaFolder("sv02");
    const McAutoRefPtr<Gc3DSound> hum = Register("0000", {0, 0, 4}, area);
    Set(*hum, 80.0f, 22050, {1, 0, 0}, 45, 90, 50, 2.0f, 60.0f);
    Register("0001", {0, 0, -4}, area, "Root/data/sounds/wind");
    // From here only the first sound is ahead, at distance 4; the second lies behind and cannot be
    // picked.
    Look({0, 0, 0}, {0, 0, 1});
    mEditor->Activate(kSheetLevel, area);
    mEditor->PickFrontestSound();
    // The pass carries the picked sound along the new line of sight at its distance of 4: from (1,
    // 2, 3) along +y to (1, 6, 3). The length 3 of the look-at vector plays no part.
    Look({1, 2, 3}, {0, 3, 0});
    mEditor->Process(0.0, 0.0);
    // Let go before the view turns again, so that the first sound stays at (1, 6, 3).
    mEditor->UnPick();
    // An added sound is placed five look-at vectors ahead, here 3 + 5 * -2 = -7 in z. That is also
    // its carrying distance of 10, so the pass after it leaves it in place.
    Look({1, 2, 3}, {0, 0, -2});
    mEditor->AddAndPickSound();
    mEditor->Process(0.0, 0.0);
    const int otherAreas = LogLines("of other areas");
    {
        const ScopedPath path(fs::path(QUARVINE_SLKRIP).parent_path());
        mEditor->SaveSlkFile();
    }
    mEditor->Deactivate(false);
    EXPECT_EQ(LogLines("of other areas"), otherAreas) << "every sound is the area's";

    // The area comes back from its table.
    GcStaticSoundsPtrArray::ResetNodes();
    // The sheet and table were saved below the executable's folder, so Root has to point there
    // while the area loads. Afterwards it goes back to the fixture's root.
    McFileManager::UnMountVolume("Root");
    MrMountSystemVolume("Root", MrExecutableDirectory().c_str());
    std::vector<_GcAreaInfo> areaInfo;
    Gc3DSoundLoader::CreateAreaSounds("edst", "sv02", area, areaInfo);
    McFileManager::UnMountVolume("Root");
    MrMountSystemVolume("Root", mRoot.c_str());
    const std::vector<_GtStaticSound>& sounds = *GcStaticSoundsPtrArray::GetArrayPtr();
    ASSERT_EQ(sounds.size(), 3u);
    struct Expected {
        const char* file;
        McPoint3d position;
    };
    // In the order of registration, with the added sound last. The second was registered without
    // an extension and comes back with ".wav".
    const Expected expected[] = {
        {"Root/data/sounds/hum.wav", {1, 6, 3}},
        {"Root/data/sounds/wind.wav", {0, 0, -4}},
        {"Root/data/sounds/dummy.wav", {1, 2, -7}},
    };
    for (int i = 0; i < 3; ++i) {
        const Gc3DSound& sound = *sounds[i].mSound;
        EXPECT_EQ(sounds[i].mAreaID, area);
        EXPECT_STREQ(sound.GetRootFilename().c_str(), expected[i].file);
        // Compared exactly: these coordinates must survive the way through the sheet's text and
        // the converter without rounding.
        EXPECT_EQ(sound.GetPosition().mX, expected[i].position.mX) << i;
        EXPECT_EQ(sound.GetPosition().mY, expected[i].position.mY) << i;
        EXPECT_EQ(sound.GetPosition().mZ, expected[i].position.mZ) << i;
    }
    const Gc3DSound& moved = *sounds[0].mSound;
    EXPECT_EQ(moved.GetFrequency(), 22050);
    EXPECT_EQ(moved.GetConeOrientation().mX, 1.0f);
    EXPECT_EQ(moved.GetConeAngle(false), 45u);
    EXPECT_EQ(moved.GetConeAngle(true), 90u);
    EXPECT_EQ(moved.GetConeOutsideVolume(), 50.0f);
    EXPECT_EQ(moved.GetMinDistance(), 2.0f);
    EXPECT_EQ(moved.GetMaxDistance(), 60.0f);
}

TEST_F(SoundscapeSheet, AnEditorThatIsNotActivatedSavesNothing)
{
    const fs::path folder = AreaFolder("sv03");
    Register("0000", {0, 0, 4}, McIdentifier(MrFourCC("sv03")));
    // The area and level are set by hand, and a sound of the area is registered, so the missing
    // activation is the only thing left to stop the save.
    mEditor->mAreaID = McIdentifier(MrFourCC("sv03"));
    mEditor->mLevelID = kSheetLevel;
    mEditor->SaveSlkFile();
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(SoundscapeSheet, ASheetThatCannotBeReplacedKeepsItselfAndItsTableAndSaysWhy)
{
    // Each case has an area folder of its own, so links, folders and permissions left by one
    // cannot reach the next.
    struct Case {
        const char* what;
        const char* area;
        // Readies the area's folder holding the previous sheet and table.
        std::function<void(const fs::path& sheet)> prepare;
        const char* reason;
        // Only the last case names another level: 0x2E2E0000 is two dots followed by zero bytes,
        // the text "..", which as a folder name would lead out of the levels' folder.
        McIdentifier level = kSheetLevel;
    };
    const Case cases[] = {
        {"a read-only sheet", "sv10",
         [](const fs::path& sheet) { fs::permissions(sheet, fs::perms::owner_read); },
         "cannot be written, the previous one is kept: Permission denied"},
        {"a link to a read-only sheet", "sv11",
         [](const fs::path& sheet) {
             // The link's target is relative and resolves beside the link. The previous text moves
             // to kept.slk, and that file is the one made read-only.
             const fs::path target = sheet.parent_path() / "kept.slk";
             fs::rename(sheet, target);
             fs::permissions(target, fs::perms::owner_read);
             fs::create_symlink("kept.slk", sheet);
         },
         "cannot be written, the previous one is kept: Permission denied"},
        {"a link that leads round in a loop", "sv12",
         [](const fs::path& sheet) {
             // The two links name each other, so opening either never reaches a file. The old
             // sheet is moved aside first to keep its text for the comparison.
             const fs::path other = sheet.parent_path() / "other.slk";
             fs::rename(sheet, sheet.parent_path() / "kept.slk");
             fs::create_symlink(other.filename(), sheet);
             fs::create_symlink(sheet.filename(), other);
         },
         "cannot be written, the previous one is kept: Too many levels of symbolic links"},
        {"a folder in the way of the sheet", "sv13",
         [](const fs::path& sheet) {
             // The old sheet has to move before a folder can take its name.
             fs::rename(sheet, sheet.parent_path() / "kept.slk");
             fs::create_directory(sheet);
         },
         "cannot be written, the previous one is kept: Is a directory"},
        {"a level whose text leaves the folder", "sv14", [](const fs::path&) {},
         "cannot be part of a file name", McIdentifier(0x2E2E0000)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const McIdentifier area = McMLOSIFoundation::StringToIdentifier(_McBaseString(c.area));
        const fs::path folder = AreaFolder(c.area);
        const fs::path sheet = folder / (std::string(c.area) + "_sounds.slk");
        const fs::path table = folder / (std::string(c.area) + "_sounds.slb");
        // Both files are in place before prepare runs, since most cases rename the sheet or change
        // its permissions.
        PutFile(sheet, "the previous sheet");
        PutFile(table, "the previous table");
        c.prepare(sheet);
        // Gives the area a sound with a file, so the editor has something to write in every case.
        Register("0000", {0, 0, 4}, area);
        const int before = LogLines(c.reason);

        mEditor->Activate(c.level, area);
        {
            const ScopedPath path(fs::path(QUARVINE_SLKRIP).parent_path());
            mEditor->SaveSlkFile();
        }
        mEditor->Deactivate(false);

        EXPECT_EQ(LogLines(c.reason), before + 1);
        // The previous text is in kept.slk where prepare moved it there, and otherwise still in
        // the sheet itself.
        EXPECT_EQ(ReadFile(fs::exists(folder / "kept.slk") ? folder / "kept.slk" : sheet),
                  "the previous sheet");
        // The table must keep its old text as well: converting after a failed write would put it
        // out of step with the sheet.
        EXPECT_EQ(ReadFile(table), "the previous table") << "the converter did not run";
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().string().find(".partial"), std::string::npos) << "a temporary is left";
        fs::permissions(folder, fs::perms::owner_all);
        // Takes this case's sound out of the registry, so that the next activation lists only its
        // own.
        GcStaticSoundsPtrArray::ResetNodes();
    }
}
