/*
 * Checks the sound table, the registry of placed sounds and the loading of an area's sounds. A
 * table is built in memory, packed into the sound archive and loaded the way the game loads it;
 * its slots are then read and played through GcStaticSoundsPtrArray. Placed sounds sit in a
 * separate registry, looked up by sound id and area id, and loading an area's table fills it along
 * with a list of records. Much of this state is static, so several tests restore or empty it
 * before they go on.
 */
#include "tests/Audio/GfAudioFixture.h"

#include "Audio/Gf3DSoundLoader.h"
#include "Audio/GfMP3Player.h"
#include "Audio/GfSoundTableLoader.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfBlockFileLoad.h"
#include "platform/window/MfVideoBackend.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/Area/MfScriptCall.h"
#include "tools/audio/MfSoundTableWriter.h"

#include <filesystem>
#include <fstream>
#include <string>

using G = GcStaticSoundsPtrArray;

namespace {

McIdentifier Id(const char (&code)[5])
{
    return McIdentifier(MrFourCC(code));
}

// The log keeps growing from one load to the next, so callers count before and after and compare
// the difference. A log that cannot be opened counts as 0.
int ReleaseLogLinesNaming(const std::string& text)
{
    std::ifstream log("ReleaseInform.log", std::ios::binary);
    int count = 0;
    for (std::string line; std::getline(log, line);)
        count += line.find(text) != std::string::npos;
    return count;
}

} // namespace

class SoundTableTest : public AudioTest {
protected:
    void SetUp() override
    {
        AudioTest::SetUp();
        WriteSounds({{"loop.wav", Wave(44100)}, {"shot.wav", Wave(4410)}});
    }

    // The sound archive with the table as its member, then the set-up's load.
    void LoadTable(const std::vector<MtUInt8>& table)
    {
        GcBlockWaveReader::sSoundBlockFile.Cleanup();
        WriteSounds({{"loop.wav", Wave(44100)}, {"shot.wav", Wave(4410)}, {"SoundTable.SLB", table}});
        GcSoundTableLoader::LoadGameSounds();
    }
    void LoadTable(const std::vector<MtSoundTableRow>& rows) { LoadTable(MrWriteSoundTable(rows)); }
};

TEST_F(SoundTableTest, RowsBecomeSlotsByTheirNumberDummiesIncluded)
{
    // Seven rows stand for slots 0 to 6. Row 5 is a dummy and leaves its slot empty without
    // shifting those after it, so row 6 is still slot 6, and slot 7 is past the table.
    std::vector<MtSoundTableRow> rows(7, {"shot", kSoundVarietyAmbient, 80.0f});
    rows[5].mName = "dummy5";
    rows[3] = {"loop.wav", kSoundVarietyPanable, 30.0f};
    LoadTable(rows);
    EXPECT_EQ(G::GetTableSoundPtr(5), nullptr);
    ASSERT_NE(G::GetTableSoundPtr(6), nullptr);
    ASSERT_NE(G::GetTableSoundPtr(3), nullptr);
    EXPECT_STREQ(G::GetTableSoundPtr(3)->GetRootFilename().c_str(), "Root/data/sounds/loop.wav");
    EXPECT_EQ(G::GetTableSoundPtr(3)->GetVolume(), 30.0f);
    EXPECT_EQ(G::GetTableSoundPtr(3)->GetVariety(), kSoundVarietyPanable);
    EXPECT_EQ(G::GetTableSoundPtr(7), nullptr);
    EXPECT_EQ(G::GetTableSoundPtr(0xFFFFFFFF), nullptr);

    // Buffers come with the first play; the table's sounds are cacheable one-shots.
    EXPECT_FALSE(G::GetTableSoundPtr(0)->HasBuffers());
    G::PlayTableSound(0, false, false);
    EXPECT_TRUE(G::GetTableSoundPtr(0)->IsPlaying());
    EXPECT_EQ(Gc3DSound::LRUList().size(), 1u);
    mDevice->Take();
    G::PlayTableSound(5, true, false); // empty and outside slots do nothing
    G::PlayTableSound(4000, true, false);
    G::StopTableSound(4000);
    G::AddSoundToTable(G::GetTableSoundPtr(0), 1111);
    EXPECT_TRUE(mDevice->Take().empty());

    // A copy is a sound of its own; an empty slot gives a default sound.
    McAutoRefPtr<Gc3DSound> copy = G::GetTableSoundCopy(3);
    EXPECT_TRUE(copy->HasBuffers());
    G::CheckInTableSoundCopy(copy);
    EXPECT_FALSE(copy->HasBuffers());
    McAutoRefPtr<Gc3DSound> blank = G::GetTableSoundCopy(5);
    ASSERT_NE(blank, nullptr);
    EXPECT_EQ(blank->GetFrequency(), -1);
}

// The table's script functions, as an area script calls them on the slots.
TEST_F(SoundTableTest, TheScriptPlaysStopsAndCopiesTheTablesSounds)
{
    GrLinkMusicScripts();
    LoadTable(std::vector<MtSoundTableRow>{{"loop", kSoundVariety3D, 80.0f},
                                           {"dummy1", kSoundVarietyAmbient, 0.0f}});
    Gc3DSound* const looped = G::GetTableSoundPtr(0);
    ASSERT_NE(looped, nullptr);
    // EXPECT rather than ASSERT, because the lambda returns a value and a fatal assertion needs a
    // function that returns void. A failed call is reported by its name and the test goes on.
    const auto call = [](const char* function, const std::vector<std::string>& arguments) {
        const auto [status, result] = RunScript("GcStaticSoundsPtrArray", function, arguments);
        EXPECT_EQ(status.mError, _kNoException) << function;
        return result;
    };

    // The arguments are slot, loop and overlap. A flag behaves as the low byte of the integer: 257
    // is 0x101 and counts as true, while 256 is 0x100 and counts as false although it is not zero.
    EXPECT_EQ(call("PlayTableSound", {PushInt(0), PushInt(257), PushInt(256)}).type, kOSINothing);
    EXPECT_TRUE(looped->IsPlayingLooping()) << "257 loops, 256 does not overlap";
    EXPECT_TRUE(looped->GetOverlapBuffers().empty());
    EXPECT_EQ(call("StopTableSound", {PushInt(0)}).type, kOSINothing);
    EXPECT_FALSE(looped->IsPlaying());
    call("PlayTableSound", {PushInt(0)});
    EXPECT_TRUE(looped->IsPlaying() && !looped->IsPlayingLooping()) << "flags left out are false";

    const McOSIVariant held = call("GetTableSoundPtr", {PushInt(0)});
    EXPECT_EQ(MrOSIObjectOf<Gc3DSound>(held), looped);
    GetGlobalOSISystem().NativeObjects().Release(held.Word());
    EXPECT_EQ(call("GetTableSoundPtr", {PushInt(1)}).type, kOSINothing) << "a dummy row's slot is empty";

    const McOSIVariant copyValue = call("GetTableSoundCopy", {PushInt(0)});
    const McAutoRefPtr<Gc3DSound> copy = MrOSIObjectOf<Gc3DSound>(copyValue);
    ASSERT_TRUE(copy);
    GetGlobalOSISystem().NativeObjects().Release(copyValue.Word());
    EXPECT_NE(copy.operator->(), looped);
    EXPECT_STREQ(copy->GetRootFilename().c_str(), "Root/data/sounds/loop.wav");
    EXPECT_TRUE(copy->HasBuffers());
    // The copy is passed in as a variable and the argument is the instruction that reads variable
    // 0, where the calls above push plain numbers.
    const auto [status, nothing] = RunScriptCall("GcStaticSoundsPtrArray", "CheckInTableSoundCopy",
                                                 {CreateVariant<Gc3DSound>(copy)}, {"GetVariableValue 0"});
    ASSERT_EQ(status.mError, _kNoException);
    EXPECT_EQ(nothing.type, kOSINothing);
    EXPECT_FALSE(copy->HasBuffers()) << "checked in: its buffers are gone";
    EXPECT_TRUE(looped->HasBuffers()) << "the table's own sound keeps its";
}

TEST_F(SoundTableTest, DamagedTablesAndNamesAreSkipped)
{
    std::vector<MtSoundTableRow> rows(3, {"shot", kSoundVariety3D, 100.0f});
    rows[1].mName = std::string(50, 'n'); // too long for the sound archive's reader
    // The image is kept because the cases below damage this same one. The overlong name costs row
    // 1 alone; rows 0 and 2 still load.
    std::vector<MtUInt8> image = MrWriteSoundTable(rows);
    LoadTable(image);
    EXPECT_NE(G::GetTableSoundPtr(0), nullptr);
    EXPECT_EQ(G::GetTableSoundPtr(1), nullptr);
    EXPECT_NE(G::GetTableSoundPtr(2), nullptr);

    // A row count past the image, even one past the slots: the table is refused whole, and one
    // line names it.
    for (const MtUInt8 high : {0, 0xFF}) {
        // The row count stands at the front, low byte first. With 200 in byte 0 and 0 in byte 2 it
        // claims 200 rows where the image has 3; with 0xFF in byte 2 it claims 200 + 255 * 65536 =
        // 16711880.
        image[0] = 200;
        image[2] = high;
        const char* const refused = "Sound table Root/Data/Sounds/SoundTable.SLB is missing or damaged";
        // Two counts are taken before the load: lines that mention a sound table at all, and lines
        // with the full message. If both rise by 1, a single line was written and it was this one.
        const int lines = ReleaseLogLinesNaming("Sound table"), named = ReleaseLogLinesNaming(refused);
        LoadTable(image);
        EXPECT_EQ(G::GetTableSoundPtr(0), nullptr);
        EXPECT_EQ(ReleaseLogLinesNaming("Sound table"), lines + 1) << "one line, none per row";
        EXPECT_EQ(ReleaseLogLinesNaming(refused), named + 1);
    }

    // A truncated table or a missing one: no table sounds, no crash.
    LoadTable(std::vector<MtUInt8>(image.begin(), image.begin() + 10));
    EXPECT_EQ(G::GetTableSoundPtr(0), nullptr);
    GcBlockWaveReader::sSoundBlockFile.Cleanup();
    WriteSounds({{"shot.wav", Wave(4410)}});
    GcSoundTableLoader::LoadGameSounds();
    EXPECT_EQ(G::GetTableSoundPtr(0), nullptr);
}

TEST_F(SoundTableTest, MoreRowsThanSlotsEndsTheGame)
{
    // Static, so the lambda given to sAbort can set it without a capture. The next line clears it
    // again because a static keeps its value when the test is repeated in one process.
    static bool aborted = false;
    aborted = false;
    MrSetVideoBackend(MeVideoBackend::kNull); // nobody answers the box
    GcSoundTableLoader::sAbort = [] { aborted = true; };
    LoadTable(std::vector<MtSoundTableRow>(1112, {"dummy", kSoundVarietyAmbient, 1.0f}));
    // Cleared so that the second load takes the game's real way out. EXPECT_EXIT runs that load in
    // a child process, which has to end with code 3 and the message on its error output.
    GcSoundTableLoader::sAbort = nullptr;
    EXPECT_TRUE(aborted);
    // Without a stand-in the game itself ends, after the box.
    EXPECT_EXIT(LoadTable(std::vector<MtSoundTableRow>(1112, {"dummy", kSoundVarietyAmbient, 1.0f})),
                ::testing::ExitedWithCode(3), "Inconsistent sound data files");
}

TEST_F(SoundTableTest, TheHerosBlockFollowsTheHero)
{
    LoadTable(std::vector<MtSoundTableRow>(264, {"shot", kSoundVariety3D, 100.0f}));
    McAutoRefPtr<GcCharacter> hero = new GcCharacter;
    hero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
    hero->mMoveInterpreter->mPosition = McPoint3d(4.0f, 5.0f, 6.0f);
    ASSERT_TRUE(GcModelDirector::Insert(hero, MrFourCC("cnt1")));
    EXPECT_EQ(G::GetCurrentRuk(), kRukUvno);
    G::SetCurrentRuk(G::RukTypeOf(Id("fenu")));
    EXPECT_EQ(G::GetCurrentRuk(), kRukFenu);
    // The block is slots 176 to 219, both included, which makes 44. Its first and last slot take
    // the hero's x of 4, while 175 and 220, one step outside on either side, stay at 0. The 264
    // rows loaded above reach past both edges.
    for (MtULong slot : {175u, 176u, 219u, 220u})
        EXPECT_EQ(G::GetTableSoundPtr(slot)->GetPositionComponent(kVectorComponentX),
                  slot >= 176 && slot <= 219 ? 4.0f : 0.0f)
            << slot;
    G::SetCurrentRuk(_GtSoundTableRukType(9));
    EXPECT_EQ(G::GetCurrentRuk(), kRukUvno);
    GcModelDirector::Remove(MrFourCC("cnt1"));
}

TEST_F(SoundTableTest, TemporaryStopsRestartOnlyTheLoops)
{
    McAutoRefPtr<Gc3DSound> loop = Sound("loop", kSoundVarietyAmbient, false);
    McAutoRefPtr<Gc3DSound> shot = Sound("loop", kSoundVarietyAmbient, false);
    G::AddSound(loop, Id("0000"), Id("ar01"));
    G::AddSound(shot, Id("0001"), Id("ar01"));
    // T stops temporarily, P permanently (keeping the marks of sounds already stopped), R restarts.
    const struct {
        // In T P R, T stops the loop and marks it, P finds it already stopped and leaves the mark,
        // and R starts it again. In P R the loop is stopped while it plays and gets no mark, so R
        // has nothing to start.
        const char* steps;
        bool loopPlays, shotPlays;
    } cases[] = {
        {"T R", true, false},  {"T P R", true, false}, {"T T R", true, false},
        {"P R", false, false}, {"T R R", true, false},
    };
    for (const auto& c : cases) {
        loop->Play(true, false);
        shot->Stop();
        shot->Play(false, false);
        for (const char* step = c.steps; *step; ++step) {
            if (*step == 'T')
                G::StopAllTemporarily();
            else if (*step == 'P')
                G::StopAllPermanently();
            else if (*step == 'R')
                G::RestartAllStoppedTemporarily();
        }
        EXPECT_EQ(loop->IsPlaying(), c.loopPlays) << c.steps;
        EXPECT_EQ(loop->IsPlayingLooping(), c.loopPlays) << c.steps;
        EXPECT_EQ(shot->IsPlaying(), c.shotPlays) << c.steps;
        G::StopAllPermanently();
    }
}

TEST_F(SoundTableTest, TheRegistryActsOnTheFirstRecordOfAPair)
{
    McAutoRefPtr<Gc3DSound> first = Sound("loop", kSoundVarietyAmbient, false);
    McAutoRefPtr<Gc3DSound> second = Sound("loop", kSoundVarietyAmbient, false);
    G::AddSound(first, Id("0000"), Id("ar01"));
    // The same sound under the same pair of ids is not recorded twice, but another sound under
    // that pair is, so three calls leave two records.
    G::AddSound(first, Id("0000"), Id("ar01"));
    G::AddSound(second, Id("0000"), Id("ar01"));
    EXPECT_EQ(G::GetArrayPtr()->size(), 2u);
    G::ShowSound(Id("0000"), Id("ar01"));
    EXPECT_TRUE(first->IsPlayingLooping());
    EXPECT_FALSE(second->IsPlaying());
    G::HideSound(Id("0000"), Id("ar02"));
    EXPECT_TRUE(first->IsPlaying());
    G::RemoveSound(Id("0000"), Id("ar01"));
    EXPECT_FALSE(first->HasBuffers());
    EXPECT_EQ(G::GetArrayPtr()->size(), 1u);
    // With the first record gone, the same pair of ids now reaches the second sound.
    G::ShowSound(Id("0000"), Id("ar01"));
    EXPECT_TRUE(second->IsPlaying());
    G::ResetNodes();
    EXPECT_TRUE(G::GetArrayPtr()->empty());
}

TEST_F(SoundTableTest, AnAreasSoundsStartLoopingSilentAndFadeInOverTwoSeconds)
{
    std::vector<MtAreaSoundRow> rows(3);
    for (MtAreaSoundRow& row : rows) {
        row.mName = "loop";
        // All three rows carry the same identifier, yet the sounds come out as 0000, 0001 and
        // 0002: the loader numbers them by row and stores the new id in the row at offset 4.
        row.mIdentifier = MrFourCC("same");
        row.mVolume = 80.0f;
        row.mPitch = 11025;
    }
    // Outside volumes lose their fraction toward zero: 3.9 becomes 3 and -2.7 becomes -2, where
    // rounding down would give -3.
    rows[1].mOutsideVolume = 3.9f;
    rows[2].mOutsideVolume = -2.7f;
    rows[2].mPosition[0] = 7.0f;
    Write("Data/Levels/lev1/ar01/ar01_sounds.slb", MrWriteAreaSoundTable(rows));
    std::vector<_GcAreaInfo> records;
    McAutoRefPtr<Gc3DSoundLoader> table =
        Gc3DSoundLoader::GetSLKFile(Gc3DSoundLoader::FileName("lev1", "ar01").c_str());
    table->CreateSounds(Id("ar01"), records);

    ASSERT_EQ(records.size(), 3u);
    const std::vector<_GtStaticSound>& registry = *G::GetArrayPtr();
    const McIdentifier ids[] = {Id("0000"), Id("0001"), Id("0002")};
    for (int n = 0; n < 3; ++n) {
        const McIdentifier id = ids[n];
        EXPECT_EQ(records[n].objID, id);
        EXPECT_EQ(records[n].whichDirector, G::kStaticSounds);
        EXPECT_EQ(registry[n].mSoundID, id);
        EXPECT_EQ(registry[n].mAreaID, Id("ar01"));
        EXPECT_EQ(table->GetSounds()[n].U32(4), id.mIdentifier); // written back into the image
        EXPECT_TRUE(registry[n].mSound->IsPlayingLooping());
        EXPECT_EQ(registry[n].mSound->GetVolume(), 0.0f);
        EXPECT_EQ(registry[n].mSound->GetFrequency(), 11025);
    }
    EXPECT_EQ(registry[1].mSound->GetConeOutsideVolume(), 3.0f);
    EXPECT_EQ(registry[2].mSound->GetConeOutsideVolume(), -2.0f);
    EXPECT_EQ(registry[2].mSound->GetPositionComponent(kVectorComponentX), 7.0f);
    // The fade follows the clock in mNow, not the time passed to Process: after 2000 more on the
    // clock, one Process with a step of 0.1 brings the volume from 0 to the row's full 80.
    mNow += 2000;
    registry[0].mSound->Process(0.0, 0.1);
    EXPECT_EQ(registry[0].mSound->GetVolume(), 80.0f);

    // The area loader hides, shows and removes them by their records.
    G::HideSound(records[0].objID, Id("ar01"));
    EXPECT_FALSE(registry[0].mSound->IsPlaying());
    G::RemoveSound(records[0].objID, Id("ar01"));
    EXPECT_EQ(G::GetArrayPtr()->size(), 2u);

    // A damaged or missing table: no sounds, no records, nothing raised.
    std::vector<_GcAreaInfo> none;
    Write("Data/Levels/lev1/ar02/ar02_sounds.slb", std::vector<MtUInt8>(12, 0xFF));
    Gc3DSoundLoader::CreateAreaSounds("lev1", "ar02", Id("ar02"), none);
    Gc3DSoundLoader::CreateAreaSounds("lev1", "ar03", Id("ar03"), none);
    EXPECT_TRUE(none.empty());
}

// The soundscape editor saves an area's table as a loose file below the data folder: the area
// load reads it in place of the archives' table, whether that sits in the area's archive or in
// the art archive; without one it reads the archives'. A damaged loose table is logged once and
// the area has no placed sounds (the archives' is not read then, as with a cut-scene's loose
// subtitles); the archives are current again afterwards.
TEST_F(SoundTableTest, AnAreasLooseSoundTableGoesBeforeTheArchives)
{
    // The x position marks the table: 1 for the one in the archive and 2 for the loose file, so
    // the positions found in the registry tell which was read.
    const auto table = [](float x) {
        MtAreaSoundRow row;
        row.mName = "loop";
        row.mPosition[0] = x;
        return MrWriteAreaSoundTable({row});
    };
    McBlockArchiveWriter writer;
    writer.Add("ar04_sounds.slb", table(1.0f));
    Write("Data/archive.blk", writer.Bytes());
    McBlockFile archive;
    ASSERT_TRUE(archive.LoadHeader("Root/Data/archive.blk"));
    const std::string loose = "Data/Levels/lev1/ar04/ar04_sounds.slb";
    const char* const damaged = "Area sounds Root/Data/Levels/lev1/ar04/ar04_sounds.slb are damaged";

    enum MeLoose { kNone, kGood, kDamaged };
    const struct {
        bool art;
        MeLoose loose;
        std::vector<float> xs;
    } cases[] = {{false, kNone, {1.0f}}, {false, kGood, {2.0f}}, {false, kDamaged, {}},
                 {true, kNone, {1.0f}},  {true, kGood, {2.0f}},  {true, kDamaged, {}}};
    for (const auto& c : cases) {
        const std::string what = std::string(c.art ? "art" : "area") + " archive, loose table " +
                                 (c.loose == kNone   ? "missing"
                                  : c.loose == kGood ? "saved"
                                                     : "damaged");
        // A loose file written by the previous case must be gone before this one starts. Removing
        // a file that is not there is no error.
        std::filesystem::remove(mRoot / loose);
        if (c.loose != kNone)
            Write(loose, c.loose == kGood ? table(2.0f) : std::vector<MtUInt8>(12, 0xFF));
        // One archive serves for both kinds: it is set either as the area's or as the art archive,
        // and the other pointer is null.
        MrSetCurBlockFile(c.art ? nullptr : &archive);
        MrSetArtBlockFile(c.art ? &archive : nullptr);
        const int before = ReleaseLogLinesNaming(damaged);
        std::vector<_GcAreaInfo> records;
        Gc3DSoundLoader::CreateAreaSounds("lev1", "ar04", Id("ar04"), records);

        std::vector<float> xs;
        for (const _GtStaticSound& sound : *G::GetArrayPtr())
            xs.push_back(sound.mSound->GetPositionComponent(kVectorComponentX));
        EXPECT_EQ(xs, c.xs) << what;
        EXPECT_EQ(records.size(), c.xs.size()) << what;
        EXPECT_EQ(ReleaseLogLinesNaming(damaged), before + (c.loose == kDamaged)) << what;
        EXPECT_EQ(MrGetCurBlockFile(), c.art ? nullptr : &archive) << what;
        EXPECT_EQ(MrGetArtBlockFile(), c.art ? &archive : nullptr) << what;
        // The pointers lead to an archive that is local to this test, so they must not outlive it.
        // The registry is emptied as well, so that the next case collects just its own positions.
        MrSetCurBlockFile(nullptr);
        MrSetArtBlockFile(nullptr);
        G::ResetNodes();
    }
}
