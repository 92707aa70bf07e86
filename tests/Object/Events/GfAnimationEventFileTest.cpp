// A character kind's animation-event table: its records become one trigger each in every context
// of the character's provider, a damaged or missing table gives none, and the current block
// archive is left as it was.
#include "Object/Events/GfAnimationEventFile.h"

#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfAnimationEventTableWriter.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <string>

namespace {

constexpr McIdentifier kKind{MrFourCC("crit")};
constexpr McIdentifier kInstance{MrFourCC("cr01")};

std::vector<MtAnimationEventRow> ThreeRows()
{
    std::vector<MtAnimationEventRow> rows(3);
    for (MtULong i = 0; i < rows.size(); ++i) {
        rows[i].mEventObject = kKind.mIdentifier;
        rows[i].mAnimationID = MrFourCC("walk");
        rows[i].mAnimationEventType = MrFourCC("Estp") + i;
        rows[i].mEventTime = 0.125 * double(i + 1);
    }
    // The last row alone gets its own event type and variables, so values carried over from one
    // record to another would be noticed. The fifth variable has all bits set to show that the
    // full 32 bits survive.
    rows[2].mEventType = 9;
    rows[2].mVars = {1, 2, 3, 4, 0xFFFFFFFFu};
    return rows;
}

// The character has two IDs with different jobs. Its kind, "crit", names the archive and is the
// object of the events, while its controller ID names the provider under which the triggers are
// kept and later removed.
class AnimationEventTable : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        mCharacter->mCharacterID = kKind;
        mCharacter->mControllerID = kInstance;
    }
    // The triggers and the current block archive live outside the fixture, so they are cleared
    // here or the next test would start with them. The base goes last, once nothing refers to the
    // archive any more.
    void TearDown() override
    {
        GcModelDirector::UnitializeAnimationEvents(kInstance);
        mCharacter = nullptr;
        MrSetCurBlockFile(nullptr);
        MfFileFixture::TearDown();
    }

    void WriteArchive(const std::vector<MtUInt8>& table)
    {
        McBlockArchiveWriter archive;
        archive.Add("animevents.slb", table);
        Write("Data/Characters/crit.blk", archive.Bytes());
    }

    // No tree and an empty tree both give an empty list, so "no events" looks the same to the
    // tests either way.
    std::vector<McTrigger*> Triggers() const
    {
        std::vector<McTrigger*> triggers;
        if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(kAllContexts, kInstance, false))
            for (const auto& element : tree->mElements)
                triggers.push_back(element.first());
        return triggers;
    }

    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
};

TEST_F(AnimationEventTable, EachRecordBecomesATriggerOfTheCharactersProviderInFileOrder)
{
    const std::vector<MtAnimationEventRow> rows = ThreeRows();
    WriteArchive(MrAnimationEventTableImage(rows));
    // With no directory given, the table is found in Data/Characters, where WriteArchive put it.
    GcModelDirector::InitializeAnimationEvents(nullptr, mCharacter, kNoIdentifier);
    EXPECT_EQ(MrGetCurBlockFile(), nullptr) << "the current block archive comes back";

    const std::vector<McTrigger*> triggers = Triggers();
    ASSERT_EQ(triggers.size(), 3u);
    for (MtULong i = 0; i < 3; ++i) {
        const auto* trigger = dynamic_cast<GcAnimationEventTrigger*>(triggers[i]);
        ASSERT_NE(trigger, nullptr);
        // A trigger's ID is the position of its record in the file: 0, 1, 2.
        EXPECT_EQ(trigger->mTriggerID, McIdentifier(i));
        const auto& event = *static_cast<const GcAnimationEvent*>(trigger->mEvent);
        EXPECT_EQ(event.mEventType, McIdentifier(rows[i].mEventType));
        // The event names the kind, although its trigger belongs to this one character's provider.
        EXPECT_EQ(event.mEventObject, kKind);
        EXPECT_EQ(event.mAnimationID, McIdentifier(MrFourCC("walk")));
        EXPECT_EQ(event.mAnimationEventType, rows[i].mAnimationEventType);
        EXPECT_EQ(event.mEventTime, rows[i].mEventTime);
        EXPECT_EQ(event.mVar1, rows[i].mVars[0]);
        EXPECT_EQ(event.mVar5, rows[i].mVars[4]);
    }

    // Removal goes by the controller ID alone; the character itself isn't passed.
    GcModelDirector::UnitializeAnimationEvents(kInstance);
    EXPECT_TRUE(Triggers().empty());
}

TEST_F(AnimationEventTable, ADamagedOrMissingTableGivesNoEvents)
{
    std::vector<MtUInt8> countPastRecords = MrAnimationEventTableImage(ThreeRows());
    // The count is the second word of the image. Here it claims 4 records where 3 are present.
    MrStoreLE32(&countPastRecords[4], 4);
    std::vector<MtUInt8> hugeCount = countPastRecords;
    // Multiplied by the size of a record, this count no longer fits in 32 bits, so a check on a
    // 32-bit product could be passed by accident.
    MrStoreLE32(&hugeCount[4], 0x7FFFFFFF);
    std::vector<MtUInt8> cut = MrAnimationEventTableImage(ThreeRows());
    // The count still says 3, but the third record has lost its last 20 bytes.
    cut.resize(cut.size() - 20);
    const struct {
        const char* name;
        bool archive;
        std::vector<MtUInt8> table;
    } cases[] = {
        {"no archive", false, {}},
        {"no rows", true, MrAnimationEventTableImage({})},
        {"the count past the records", true, countPastRecords},
        {"a count past any image", true, hugeCount},
        {"cut short", true, cut},
        {"four bytes", true, {1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        // The archive of the case before is removed, and a new character is made because
        // mBlockFile belongs to the character. An archive opened for one case can't then serve the
        // next.
        std::filesystem::remove(mRoot / "Data/Characters/crit.blk");
        mCharacter = new GcCharacter;
        mCharacter->mCharacterID = kKind;
        mCharacter->mControllerID = kInstance;
        if (c.archive)
            WriteArchive(c.table);
        GcModelDirector::InitializeAnimationEvents(nullptr, mCharacter, kNoIdentifier);
        EXPECT_TRUE(Triggers().empty()) << c.name;
        // The current block archive has to come back on the failing paths too, not just after a
        // good load.
        EXPECT_EQ(MrGetCurBlockFile(), nullptr) << c.name;
    }
}

TEST_F(AnimationEventTable, ADirectoryTooLongForThePathRaisesBeforeAnyArchiveIsOpened)
{
    // There are two limits. A directory of 65 characters is refused by itself with kOutOfRange.
    // One of 50 is accepted as a directory, but leaves too little room for the rest of the path
    // and gives kLenTooLong.
    const std::string tooLong(65, 'd');
    const std::string noRoom(50, 'd');
    EXPECT_EQ(MrGuard([&] {
                  GcModelDirector::InitializeAnimationEvents(tooLong.c_str(), mCharacter, kKind);
              }).mError,
              kOutOfRange);
    EXPECT_EQ(MrGuard([&] {
                  GcModelDirector::InitializeAnimationEvents(noRoom.c_str(), mCharacter, kKind);
              }).mError,
              kLenTooLong);
    EXPECT_EQ(MrGetCurBlockFile(), nullptr);
    // The error comes while the path is being built, so the character's archive is untouched and
    // no other archive has become current.
    EXPECT_FALSE(mCharacter->mBlockFile.IsHeaderLoaded());
}

} // namespace
