// The model director's actors as groups: the AI switches by table type, the return of the
// AI-driven characters to where they started, the clean-up of a removed character, and the
// bosses it builds by their identifier.
#include "Area/GfGame.h"
#include "Area/GfTimer.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Bosses/GfBaseBoss.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/sample/MfSampleCharacter.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

// Both types double as the fixture's clean-up list: TearDown untracks every recorded identifier
// under these two and no other, so a test that tracks a third type has to untrack it itself.
constexpr McIdentifier kGrub{MrFourCC("grub")};
constexpr McIdentifier kMoth{MrFourCC("moth")};

// Gives each test a fresh director under a fresh main node, plus two AI folders on disk. Only
// characters made through Add are recorded for TearDown. Whatever a test registers another way,
// such as a boss or a bare node, it has to remove itself or leave to the director's own clean-up.
class ModelDirectorGroups : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // The main node has to stand before Init, which hangs the director's drawn group in it.
        GcGame::sMainNode = new GcRenderNodeGroup;
        GcModelDirector::Init();
        // Controllers name this folder as "Root/ai/", so the path written here and the path given
        // to Add have to change together.
        Write("ai/AIInfo.slb", MrAIInfoImage({}));
        // Differs from the plain image in the one benign switch, so any difference between the two
        // kinds of controller comes from that switch.
        MtAIInfo benign;
        benign.mBenign = true;
        Write("benign/AIInfo.slb", MrAIInfoImage(benign));
    }
    void TearDown() override
    {
        // The recorded identifiers carry no type, so each is untracked under both. This relies on
        // untracking a pair that was never tracked being harmless.
        for (const McIdentifier id : mIds) {
            GcModelDirector::UnTrackUniqueBySlkType(id, kGrub);
            GcModelDirector::UnTrackUniqueBySlkType(id, kMoth);
            McContextManager::RemoveContextProvider(id);
        }
        // Undoes SetUp in reverse: the director is cleared while the main node is still there, and
        // the files go last.
        GrInitModelDirector(true);
        GcGame::sMainNode = nullptr;
        MfFileFixture::TearDown();
    }

    // A character of the type under id, tracked, driven by an AI from folder (none without),
    // standing at x with its start at start.
    GcCharacter* Add(McIdentifier id, McIdentifier type, const char* folder, float x = 0.0f,
                     float start = 0.0f)
    {
        // The local reference ends with this method. The plain pointer handed back stays good
        // because the director's registry keeps the character, so a test must not use it after
        // removing the identifier unless it holds a reference of its own.
        const McAutoRefPtr<GcCharacter> character = new GcCharacter;
        character->mControllerID = id;
        character->mCharacterID = type;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(id, 0);
        // Position and start are set apart from each other so that a return to the start shows up
        // as a changed position.
        character->mMoveInterpreter->mPosition = McPoint3d(x, 0, 0);
        character->mMoveInterpreter->mInitPosition = McPoint3d(start, 0, 0);
        if (folder)
            character->mAIController = new GcCharacterAIController(folder, id);
        // Fails if the identifier is already registered, so each call within a test needs a new
        // one.
        EXPECT_TRUE(GcModelDirector::Insert(character, id));
        GcModelDirector::TrackUniqueBySlkType(id, type);
        mIds.push_back(id);
        return character;
    }

    // Filled by Add and read by TearDown, which untracks each identifier and drops its context
    // provider.
    std::vector<McIdentifier> mIds;
};

// Two grubs, one of them benign, show what a switch does within a type; the moth is the control
// that a switch for grubs must leave alone.
TEST_F(ModelDirectorGroups, AISwitchesReachTheTrackedCharactersOfTheType)
{
    GcCharacterAIController* grub = Add(MrFourCC("gr01"), kGrub, "Root/ai/")->mAIController;
    GcCharacterAIController* calm = Add(MrFourCC("gr02"), kGrub, "Root/benign/")->mAIController;
    GcCharacterAIController* moth = Add(MrFourCC("mo01"), kMoth, "Root/ai/")->mAIController;
    // A grub with no controller: the switches walk over it too and have to step past the null
    // pointer.
    Add(MrFourCC("gr03"), kGrub, nullptr);
    // The two flags that come with the default behaviour. Enabling sets both on an ordinary
    // creature and neither on a benign one; disabling clears both.
    constexpr MtUInt16 kBoth =
        GcCharacterAIController::kBecomesHappy | GcCharacterAIController::kHandlesReactions;
    // A controller starts with its default behaviour on: turn it off to see who is switched.
    for (GcCharacterAIController* controller : {grub, calm, moth})
        controller->mDefault = false;

    GcModelDirector::AIAllEnableDefault(kGrub);
    EXPECT_TRUE(grub->mDefault);
    EXPECT_EQ(grub->mFlags & kBoth, kBoth);
    EXPECT_TRUE(calm->mDefault);
    EXPECT_EQ(calm->mFlags & kBoth, 0) << "a benign creature neither reacts nor turns happy";
    EXPECT_FALSE(moth->mDefault) << "another type";

    GcModelDirector::AIAllEnableDefault(McIdentifier(0));
    EXPECT_TRUE(moth->mDefault) << "0 stands for every type";
    // Nothing is tracked under this type, and no expectation follows: the call merely has to
    // return without trouble.
    GcModelDirector::AIAllEnableDefault(MrFourCC("none"));

    // Gives the state, the turn and one unrelated flag values other than their resting ones, so
    // that the switch-off below has something to clear and something to spare.
    for (GcCharacterAIController* controller : {grub, moth}) {
        controller->mState = 7;
        controller->mAmountToTurn = McPoint3d(1, 2, 3);
        controller->mFlags |= GcCharacterAIController::kFlashing;
    }
    // Only the grub gets a timer of its own here, so that the moth's switch-off can be shown to
    // leave it running.
    grub->mTimer = new GcTimer(MrFourCC("tm01"), false, 5.0);
    // The qualified name calls the base timer's Start directly and passes by any override in
    // GcTimer. The check of mInCycle further down shows that the timer did start.
    grub->mTimer->McTimer::Start();
    GcModelDirector::AIAllDisableDefault(kMoth);
    EXPECT_FALSE(moth->mDefault);
    // The flags held both default bits and kFlashing; with the two default bits cleared, kFlashing
    // alone is left.
    EXPECT_EQ(moth->mFlags, GcCharacterAIController::kFlashing) << "only the two default bits go";
    EXPECT_EQ(moth->mState, 0u);
    EXPECT_EQ(moth->mAmountToTurn.mZ, 0.0f);
    // The grub is still switched on with its timer in its cycle, so the moth's switch-off stayed
    // within its type. The call with 0 then reaches the grub as well.
    EXPECT_TRUE(grub->mDefault);
    EXPECT_TRUE(grub->mTimer->mInCycle);
    GcModelDirector::AIAllDisableDefault(McIdentifier(0));
    EXPECT_FALSE(grub->mDefault);
    EXPECT_EQ(grub->mState, 0u);
    EXPECT_FALSE(grub->mTimer->mInCycle) << "its running timer reset, not restarted";
}

// A character is put back only if it has an AI, its current input is the AI's and it is not the
// hero. The first row meets all three conditions, and each later row breaks exactly one of them.
TEST_F(ModelDirectorGroups, OnlyAICharactersGoBackToWhereTheyStarted)
{
    // Every character stands at 9 and started at 5, so an expected 5 means it was put back and 9
    // means it was left alone.
    struct Row {
        const char* name;
        McIdentifier id;
        const char* folder;
        McIdentifier input;
        float expected;
    };
    const Row rows[] = {
        {"driven by its AI", MrFourCC("gr01"), "Root/ai/", kAIInput, 5.0f},
        {"under the script", MrFourCC("gr02"), "Root/ai/", kInputToScript, 9.0f},
        {"AI input without an AI", MrFourCC("gr03"), nullptr, kAIInput, 9.0f},
        {"the hero", kCont1, "Root/ai/", kAIInput, 9.0f},
    };
    std::vector<GcCharacter*> characters;
    for (const Row& row : rows) {
        GcCharacter* character = Add(row.id, kGrub, row.folder, 9.0f, 5.0f);
        // The current input of the character's context provider is all that tells the first two
        // rows apart.
        McContextManager::GetContextProvider(row.id, true)->SetCurrent(row.input);
        // Overwrites whatever the controller was built with, so the flags are known before the
        // reset: one bit that the reset clears and one that it has to keep.
        if (character->mAIController)
            character->mAIController->mFlags = 0x0801;
        characters.push_back(character);
    }
    GcModelDirector::ResetCharacters();
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(characters[i]->mMoveInterpreter->mPosition.mX, rows[i].expected) << rows[i].name;
        if (characters[i]->mAIController) {
            // The expected position also picks the expected flags. A character put back loses
            // 0x0800, so 0x0801 becomes 0x0001; one left alone keeps both bits.
            EXPECT_EQ(characters[i]->mAIController->mFlags, rows[i].expected == 5.0f ? 0x0001 : 0x0801)
                << rows[i].name;
        }
    }
}

// Calls a one-argument native of the script class by name, without running a script. The native
// takes ten argument words, so the other nine are passed as 0.
McOSIVariant CallScript(const char* method, MtOSIWord argument)
{
    const McOSISystem::RegisteredFunction* function = GetGlobalOSISystem().FindFunction(
        McOSISystem::GetToken(method), McOSISystem::GetToken("GcModelDirector"));
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value. The
    // null test in the return then keeps an unknown name from being called and yields an empty
    // variant.
    EXPECT_NE(function, nullptr) << method;
    return function ? function->mFunction(nullptr, argument, 0, 0, 0, 0, 0, 0, 0, 0, 0) : McOSIVariant{};
}

TEST_F(ModelDirectorGroups, RemovingACharacterCleansItUp)
{
    // An AI-driven creature whose timer runs: the timer tree's reference would keep the timer,
    // and its events for the creature's identifier, after the creature is gone.
    const McIdentifier id{MrFourCC("gr01")};
    GcCharacter* grub = Add(id, kGrub, "Root/ai/");
    McContextManager::GetContextProvider(id, true)->SetCurrent(kAIInput);
    // This reference of the test's own keeps the timer readable after the creature is gone.
    const McAutoRefPtr<GcTimer> timer = grub->mAIController->mTimer;
    timer->Start();
    // Without this precondition the last check would also pass for a timer that had never been in
    // the tree.
    ASSERT_TRUE(timer->mIsAdded);
    GcModelDirector::Remove(id);
    EXPECT_EQ(GcModelDirector::Get(id), nullptr);
    EXPECT_FALSE(timer->mIsAdded);
}

// The game's clean-up leaves the object group no creature of the director's to touch.
TEST_F(ModelDirectorGroups, CleanUpEmptiesTheObjectGroupsCreatures)
{
    GcBAGroup::AddCreature(Add(McIdentifier(MrFourCC("gr01")), kGrub, nullptr));
    ASSERT_EQ(GcBAGroup::Creatures()->size(), 1u);
    // TearDown untracks the creature and runs this clean-up a second time, so both have to cope
    // with a director that is already empty.
    GrInitModelDirector(true);
    EXPECT_TRUE(GcBAGroup::Creatures()->empty());
}

// A creature's random channel is the count of objects the director holds, vines and all, and
// channel 0 from 50 on.
TEST_F(ModelDirectorGroups, ACreaturesRandomChannelCountsEveryRegisteredObject)
{
    // The count is cut to a byte before it is compared with 50. 300 objects become 300 - 256 = 44,
    // which is below 50 and gives channel 44; comparing first would have given 0. A count of 50
    // gives 0 and 49 is the highest channel.
    const struct {
        int others;
        MtUInt8 channel;
    } rows[] = {{0, 0}, {3, 3}, {49, 49}, {50, 0}, {300, 44}};
    int made = 0;
    for (const auto& row : rows) {
        std::vector<McIdentifier> others;
        for (int i = 0; i < row.others; ++i) {
            // Plain integer steps from "v000". Past the tenth the last byte is no longer a digit,
            // and with 300 objects it carries into the byte before; the identifiers only have to
            // differ.
            others.push_back(McIdentifier(MtULong(MrFourCC("v000")) + MtULong(i)));
            // Bare node groups and not characters, since the count makes no difference between
            // kinds of object.
            ASSERT_TRUE(GcModelDirector::Insert(new McRenderNodeGroup, others.back()));
        }
        // Also shows that the row before cleaned up after itself and that building a controller
        // registers nothing.
        ASSERT_EQ(GcModelDirector::Size(), MtULong(row.others));
        // The running number gives every row's controller an identifier of its own, "gr00" to
        // "gr04".
        const McAutoRefPtr<GcCharacterAIController> ai = new GcCharacterAIController(
            "Root/ai/", McIdentifier(MtULong(MrFourCC("gr00")) + MtULong(made++)));
        EXPECT_EQ(ai->mChannelNum, row.channel) << row.others;
        // These identifiers are not in mIds, and the next row's count has to start again from
        // none.
        for (const McIdentifier id : others)
            GcModelDirector::Remove(id);
    }
}

// Follows one boss from the refusal of an unknown identifier through building, a refused second
// add and lookup to removal, then tries a boss whose art is absent.
TEST_F(ModelDirectorGroups, BossesAreBuiltByTheirIdentifierOnceAndRegisteredUnderIt)
{
    const McIdentifier hydra(MrFourCC("hydr"));
    EXPECT_EQ(CallScript("GetBoss", hydra.mIdentifier).type, kOSINothing);
    EXPECT_EQ(CallScript("AddBoss", MrFourCC("mudb")).AsInteger(), 0) << "not a boss the director builds";
    EXPECT_EQ(GcModelDirector::Get(McIdentifier(MrFourCC("mudb"))), nullptr);

    // The smallest art the test gives the boss: a body model and its hierarchy, both named after
    // the identifier, in an archive of the same name. It has to be on disk before AddBoss is
    // called.
    McBlockArchiveWriter archive;
    archive.Add("hydr.x", MrSampleBodyModel("Hydr", "hydrskin.tga", MrSampleCreatureFigure()));
    archive.Add("hydr.bhd", MrSampleBodyHierarchy());
    Write("Data/Characters/hydr.blk", archive.Bytes());
    ASSERT_EQ(CallScript("AddBoss", hydra.mIdentifier).AsInteger(), 1);
    // The registry hands out a base pointer; the cast gives null for any other class, and the next
    // line stops the test before it is used.
    auto* boss = dynamic_cast<GcBaseBoss*>(GcModelDirector::Get(hydra));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->mCharacterID, hydra);
    EXPECT_EQ(boss->mControllerID, hydra);
    EXPECT_EQ(boss->mID, hydra);
    EXPECT_TRUE(boss->mDoAttackRayCasting);
    std::vector<AnimationMultiTriggerTracker>* trackers = nullptr;
    // The result is 0 when the type has trackers and 1 when it has none, as the check after the
    // removal shows. One boss accounts for two entries.
    ASSERT_EQ(GcModelDirector::GetTrackersOfType(hydra, &trackers), 0u);
    EXPECT_EQ(trackers->size(), 2u);

    EXPECT_FALSE(GcModelDirector::AddBoss(hydra)) << "its identifier is taken";
    EXPECT_EQ(trackers->size(), 2u) << "a refused boss is not tracked again";
    const McOSIVariant found = CallScript("GetBoss", hydra.mIdentifier);
    EXPECT_EQ(MrOSIObjectOf<GcBaseBoss>(found), boss);
    // The script value holds a reference of its own to the boss, which has to be given back by
    // hand.
    GetGlobalOSISystem().NativeObjects().Release(found.Word());

    // The boss did not come through Add, so TearDown doesn't know its identifier; the test removes
    // both the boss and its context provider.
    GcModelDirector::Remove(hydra);
    EXPECT_EQ(GcModelDirector::Get(hydra), nullptr);
    EXPECT_EQ(GcModelDirector::GetTrackersOfType(hydra, &trackers), 1u);
    McContextManager::RemoveContextProvider(hydra);

    // The ice boss needs its fists' and target's bones: without its art it is refused.
    const McIdentifier ice(MrFourCC("imon"));
    EXPECT_FALSE(GcModelDirector::AddBoss(ice));
    EXPECT_EQ(GcModelDirector::Get(ice), nullptr);
    McContextManager::RemoveContextProvider(ice);
}

// A new instance's identifier: the type itself while none is tracked, else the type's first two
// characters numbered from the count of tracked instances, stepping past registered objects.
TEST_F(ModelDirectorGroups, IdentifiersAreNumberedFromTheTrackedCount)
{
    constexpr McIdentifier kType{MrFourCC("abcd")};
    // Packs text known only at run time the way MrFourCC packs a literal, first character in the
    // highest byte: "ab01" becomes 0x61623031. Going through MtUInt8 keeps a signed char from
    // spreading its sign over the higher bytes.
    auto id = [](const char* text) {
        return McIdentifier(MtULong(MtUInt8(text[0])) << 24 | MtULong(MtUInt8(text[1])) << 16 |
                            MtULong(MtUInt8(text[2])) << 8 | MtUInt8(text[3]));
    };
    // Tracked and registered identifiers are given apart because they play different parts: the
    // number tracked sets where numbering starts, and the registered ones decide which numbers are
    // taken.
    struct Case {
        const char* what;
        std::vector<const char*> tracked;
        std::vector<const char*> registered;
        const char* expected;
    };
    std::vector<const char*> full;
    // The list above keeps pointers into this array. Each row has room for four characters and the
    // closing zero, and two-digit padding keeps every name at that length.
    static char names[99][5];
    for (int n = 1; n <= 99; ++n) {
        std::snprintf(names[n - 1], sizeof(names[n - 1]), "ab%02d", n);
        full.push_back(names[n - 1]);
    }
    // With "abcd" and "ab02" tracked the count is 2, so the search starts at "ab02", finds it
    // registered and gives "ab03". With "abcd" and "ab05" it also starts at "ab02", which is free.
    // When all are taken the search ends at "ab99", so the answer can be an identifier that is
    // already in use.
    const Case cases[] = {
        {"none tracked, the type though registered", {}, {"abcd"}, "abcd"},
        {"the first tracked", {"abcd"}, {"abcd"}, "ab01"},
        {"one tracked after another left", {"ab01"}, {"ab01"}, "ab02"},
        {"two tracked, the second number taken", {"abcd", "ab02"}, {"abcd", "ab02"}, "ab03"},
        {"a free lower number is not looked at", {"abcd", "ab05"}, {"abcd", "ab05"}, "ab02"},
        {"every number taken", {"abcd"}, full, "ab99"},
    };
    for (const Case& c : cases) {
        for (const char* t : c.tracked)
            GcModelDirector::TrackUniqueBySlkType(id(t), kType);
        for (const char* r : c.registered)
            ASSERT_TRUE(GcModelDirector::Insert(new McRenderNodeGroup, id(r))) << c.what;
        EXPECT_EQ(GcModelDirector::GetUniqueIDForType(kType), id(c.expected)) << c.what;
        // Everything is undone before the next case, as one leftover would shift the count; the
        // size check afterwards catches any object still registered.
        for (const char* t : c.tracked)
            GcModelDirector::UnTrackUniqueBySlkType(id(t), kType);
        for (const char* r : c.registered)
            GcModelDirector::Remove(id(r));
        EXPECT_EQ(GcModelDirector::Size(), 0u) << c.what;
    }
}

} // namespace
