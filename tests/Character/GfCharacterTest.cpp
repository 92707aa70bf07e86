// A character's input states, the hook every key flag passes through, and its placement,
// move tuning and state queries.
#include "Character/GfCharacter.h"
#include "Area/GfGame.h"
#include "Character/AI/GfCharacterAIController.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Object/PhysicsGroup/GfCollisionPhysics.h"
#include "ProjectilesAndTools/Targeting/GfTargeteer.h"
#include "foundation/MfContextManager.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCharacterTablesWriter.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

namespace {

// An input state spelled out here for the table below, where switching to it is expected to make
// the character human without giving it an AI controller.
constexpr McIdentifier kStatic{MrFourCC("stic")};

// Counts how often an AI controller is asked for and then lets the base class make it, so the
// character behaves as usual. A call made from the base constructor would not be counted, because
// the override is not in effect yet at that point.
class CountingCharacter : public GcCharacter {
public:
    using GcCharacter::GcCharacter;
    void InitializeAIController(const char* path) override
    {
        ++made;
        GcCharacter::InitializeAIController(path);
    }
    int made = 0;
};

class CharacterInput : public MfFileFixture {};

TEST_F(CharacterInput, InputStateTransitions)
{
    // The cases that switch to AI input create a real controller, so the archive for the name
    // "chr1" is written with an empty AI table before the first character exists.
    McBlockArchiveWriter archive;
    archive.Add("AIInfo.slb", MrAIInfoImage({}));
    Write("Data/Characters/chr1.blk", archive.Bytes());
    struct Case {
        McIdentifier from, to;
        bool made;       // a new AI controller
        bool controller; // one afterwards
        bool human;
        // Left at kNoIdentifier, the extra step is skipped and the character goes straight from
        // its starting state to from.
        McIdentifier via = kNoIdentifier; // a state passed through on the way to from
    };
    // A controller is made only in the first row. A human switched to AI input gets none and stays
    // human, and a second switch to AI input keeps the controller that is there. Leaving AI input
    // for kNoInput drops it, while leaving for kNormalInput keeps it.
    const Case cases[] = {
        {kNoInput, kAIInput, true, true, false},
        {kNormalInput, kAIInput, false, false, true},
        {kAIInput, kNoInput, false, false, false},
        {kAIInput, kNormalInput, false, true, true},
        {kAIInput, kAIInput, false, true, false},
        {kNoInput, kInputToScript, false, false, false},
        {kNoInput, kLoopInput, false, false, false},
        {kNoInput, kStatic, false, false, true},
        // Only a switch from AI input drops the controller.
        {kNormalInput, kNoInput, false, true, true, kAIInput},
    };
    for (const Case& c : cases) {
        const McIdentifier controller{MrFourCC("cnt5")};
        // Each case starts with a new character in kNoInput, so that neither a controller nor the
        // human mark carries over from the case before.
        McAutoRefPtr<CountingCharacter> character =
            new CountingCharacter("chr1", MrFourCC("chr1"), kNoIdentifier, kNoInput, controller, nullptr);
        // The interpreter, targeteer and collision physics are set before any switch of state,
        // since a controller made during a switch has to pick up these same objects, as checked at
        // the end of the case.
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(controller, 0);
        character->mTargeteer = new GcTargeteer;
        character->mCollisionPhysics = new GcCollisionPhysics(character->mMoveInterpreter);
        if (c.via != kNoIdentifier)
            character->SetInputState(c.via);
        character->SetInputState(c.from);
        // Reaching from may already have made a controller, as it does when from is kAIInput.
        // Clearing the count leaves only what the tested switch does.
        character->made = 0;
        character->SetInputState(c.to);
        EXPECT_EQ(character->GetInputState(), c.to);
        EXPECT_EQ(character->made, c.made ? 1 : 0) << c.from.mIdentifier << " " << c.to.mIdentifier;
        EXPECT_EQ(bool(character->mAIController), c.controller)
            << c.from.mIdentifier << " " << c.to.mIdentifier;
        // The human mark is not taken back once set, so a case that starts in kNormalInput expects
        // it whatever the row says about its target.
        EXPECT_EQ(character->mHumanPlayer, c.human || c.from == kNormalInput)
            << c.from.mIdentifier << " " << c.to.mIdentifier;
        if (character->mAIController) {
            // A creature handed back to its AI moves, sees and collides as it did before.
            EXPECT_EQ(character->mAIController->mMoves, character->mMoveInterpreter);
            EXPECT_EQ(character->mAIController->mTargeteer, character->mTargeteer);
            EXPECT_EQ(character->mAIController->mCollPhys, character->mCollisionPhysics);
        }
        // The same id serves all cases, so its provider is removed to keep the state of one case
        // from reaching the next.
        McContextManager::RemoveContextProvider(controller);
    }
    // Here the constructor receives kNormalInput, and the human mark must be set without any call
    // to SetInputState.
    McAutoRefPtr<GcCharacter> human =
        new GcCharacter("hero", MrFourCC("hero"), kNoIdentifier, kNormalInput, MrFourCC("cnt6"), nullptr);
    EXPECT_TRUE(human->mHumanPlayer);
    EXPECT_EQ(human->GetInputState(), kNormalInput);
    McContextManager::RemoveContextProvider(MrFourCC("cnt6"));
}

// Sets up a hero whose current move can be changed at will. HandleKeyFlag looks at the move of
// GcGame::sRuk, so the hero is both the character under test and the global one.
class KeyHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        mHero->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt1"), 0);
        // Slots 34 and 36 hold the two swimming moves. Playing one of these ids is what puts the
        // hero in the water for the hook, with no real move list loaded.
        mHero->mMoveInterpreter->mForceableAnims[34] = MrFourCC("swim");
        mHero->mMoveInterpreter->mForceableAnims[36] = MrFourCC("surf");
        // The entry has to look at mHeroMove itself and not at a copy, because Playing later
        // changes the id by writing into the buffer.
        mHero->mMoveInterpreter->mCurrentEntry = GcMoveListBasicEntry(mHeroMove, 0);
        Playing(MrFourCC("walk"));
        mHero->mMotionSystem = new GcMotionSystem;
        GcGame::sRuk = mHero;
    }
    // The pointer is global and would otherwise still name this hero when the next test runs.
    void TearDown() override { GcGame::sRuk = nullptr; }

    // The hero's current move.
    void Playing(MtULong anim) { MrStoreLE32(mHeroMove, anim); }

    McAutoRefPtr<GcRuk> mHero = new GcRuk;
    // Holds one raw move list entry. The animation id takes the first four bytes in little-endian
    // order, and the rest stays zero.
    MtUInt8 mHeroMove[GcMoveListBasicEntry::kSize] = {};
};

TEST_F(KeyHook, SwimmingHeroFeedsForwardAndJumpToTheMotionSystem)
{
    struct Case {
        MtULong playing;
        MtULong flag;
        MeActionState state;
        bool consumed;
        MtULong swimBits;
    };
    // Under "swim" a start or a held key sets its bit and is consumed. Under "surf" the start sets
    // the bit too, but the key goes on to the moves. Releasing a key sets nothing, and neither
    // does forward together with jump, as the flag then equals neither key alone.
    const Case cases[] = {
        {MrFourCC("walk"), kKeyForward, kStart, false, 0},
        {MrFourCC("swim"), kKeyForward, kStart, true, GcMotionSystem::kSwimKeyStart},
        {MrFourCC("swim"), kKeyForward, kContinuous, true, GcMotionSystem::kSwimKeyHeld},
        {MrFourCC("swim"), kKeyForward, kEnd, false, 0},
        {MrFourCC("swim"), kKeyForward | kKeyJump, kStart, false, 0},
        {MrFourCC("surf"), kKeyForward, kStart, false, GcMotionSystem::kSwimKeyStart},
        {MrFourCC("swim"), kKeyJump, kContinuous, true, GcMotionSystem::kSurfaceKeyHeld},
        {MrFourCC("surf"), kKeyJump, kStart, false, GcMotionSystem::kSurfaceKeyStart},
        {MrFourCC("swim"), kKeyJump, kEnd, false, 0},
    };
    for (const Case& c : cases) {
        Playing(c.playing);
        // Bits are added to this field, so it is cleared for each case to compare exactly what one
        // call set.
        mHero->mMotionSystem->mMS2_Flags = 0;
        // The hook is handed a variable and not the table's value, so the check below can show
        // that it left the flag unchanged.
        MtULong flag = c.flag;
        EXPECT_EQ(mHero->HandleKeyFlag(flag, c.state, 0.0f), c.consumed) << c.playing << " " << c.flag;
        EXPECT_EQ(mHero->mMotionSystem->mMS2_Flags, c.swimBits) << c.playing << " " << c.flag;
        EXPECT_EQ(flag, c.flag);
    }
    // Without a hero nobody swims.
    GcGame::sRuk = nullptr;
    // The same move, key and state were consumed in the table above, so only the missing hero can
    // account for the different answer.
    Playing(MrFourCC("swim"));
    MtULong flag = kKeyForward;
    EXPECT_FALSE(mHero->HandleKeyFlag(flag, kStart, 0.0f));
}

// A carried character passes its keys on to the one holding it, and a fresh jump also lets go of a
// vine. None of this consumes the key.
TEST_F(KeyHook, CarrierAndVine)
{
    McAutoRefPtr<GcCharacter> carrier = new GcCharacter;
    carrier->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("carr"), 0);
    McAutoRefPtr<GcCharacter> rider = new GcCharacter;
    rider->mMotionSystem = new GcMotionSystem;
    McFastMatrix bone, vine;
    rider->mHolderObj = carrier;
    rider->mHolderMatrix = &bone;
    rider->mVineHolderMatrix = &vine;

    MtULong flag = kKeyJump;
    // A jump that is merely held leaves the vine alone, yet it already reaches the carrier's
    // active keys.
    EXPECT_FALSE(rider->HandleKeyFlag(flag, kContinuous, 0.0f));
    EXPECT_EQ(rider->mVineHolderMatrix, &vine);
    EXPECT_EQ(carrier->mMoveInterpreter->mActiveKeyFlags, kKeyJump);
    EXPECT_FALSE(rider->HandleKeyFlag(flag, kStart, 0.0f));
    EXPECT_EQ(rider->mVineHolderMatrix, nullptr);
    // Letting go of the vine also switches the motion system on, and no other bit in this field
    // may be set.
    EXPECT_EQ(rider->mMotionSystem->mMS_Flags, GcMotionSystem::kActive);
    flag = kKeyForward;
    rider->HandleKeyFlag(flag, kStart, 0.0f);
    flag = kKeyJump;
    rider->HandleKeyFlag(flag, kEnd, 0.0f);
    // The carrier collects keys as they start and loses them as they end: jump, then jump and
    // forward, and after the release of jump only forward.
    EXPECT_EQ(carrier->mMoveInterpreter->mActiveKeyFlags, kKeyForward);
}

} // namespace

namespace {

// Gives a character a small move list read from disk and a motion system, so that queries and
// tuning work on real entries.
class CharacterCommands : public MfFileFixture {
protected:
    void SetUp() override
    {
        // The base set-up comes first because Write below depends on the fixture's files.
        MfFileFixture::SetUp();
        std::vector<MtMoveListEntry> moves(4);
        const MtULong anims[] = {MrFourCC("idle"), MrFourCC("u003"), MrFourCC("stal"), MrFourCC("swim")};
        // Paired by index with anims: "u003" fills forced slot 12, "stal" slot 3 and "swim" slot
        // 57, while -1 leaves "idle" without a slot.
        const MtInt16 slots[] = {-1, 12, 3, 57};
        for (std::size_t i = 0; i < moves.size(); ++i) {
            moves[i].mAnimID = anims[i];
            moves[i].mForceable = slots[i];
        }
        moves[2].mAnimFlags = GcMoveListBasicEntry::kStall;
        Write("Anims/movelist.slb", MrMoveListImage(0, moves, {}));
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("cnt4"), 0);
        // The list must be written before this call reads it, and SetFirstEntry can only pick an
        // entry after that. It makes "idle" the current move, which the first test relies on.
        mCharacter->mMoveInterpreter->GetMoveData("Root/");
        mCharacter->mMoveInterpreter->SetFirstEntry();
        mCharacter->mMotionSystem = new GcMotionSystem;
    }
    void TearDown() override
    {
        GcGame::sRuk = nullptr;
        MfFileFixture::TearDown();
    }
    // The array type admits only literals of four letters plus the closing zero, so an id of the
    // wrong length does not compile.
    void Play(const char (&anim)[5])
    {
        mCharacter->mMoveInterpreter->SetCurrentAnimationID(MrFourCC(anim), false);
    }

    McAutoRefPtr<GcCharacter> mCharacter = new GcCharacter;
};

TEST_F(CharacterCommands, StateQueriesReadTheForcedMoveSlots)
{
    EXPECT_TRUE(mCharacter->IsIdling());
    EXPECT_FALSE(mCharacter->IsRunning());
    Play("u003");
    EXPECT_TRUE(mCharacter->IsRunning());
    EXPECT_TRUE(mCharacter->IsPlayingAnim(12));
    // Slots run from 0 to 61, so -1 and 62 lie just outside. They must answer false, even though
    // -1 is also the value stored for moves without a slot.
    EXPECT_FALSE(mCharacter->IsPlayingAnim(-1));
    EXPECT_FALSE(mCharacter->IsPlayingAnim(62));
    Play("stal");
    EXPECT_TRUE(mCharacter->IsFalling());
    // Falling follows from slot 3, but stalling comes from the kStall flag that only this entry
    // carries.
    EXPECT_TRUE(mCharacter->IsStalling());
    Play("swim");
    EXPECT_TRUE(mCharacter->IsSwimming());
    EXPECT_FALSE(mCharacter->IsStalling());
    EXPECT_FALSE(mCharacter->IsHanging());
    // The "swim" move is still playing, so hanging is read from the motion system's flags and not
    // from the current move.
    mCharacter->mMotionSystem->mMS_Flags = GcMotionSystem::kHangingAtCliff;
    EXPECT_TRUE(mCharacter->IsHanging());

    // Any character stalls while the hero plays a stall move.
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    // The hero shares the interpreter, so Play changes the hero's move as well. That is how other,
    // which plays nothing itself, goes from not stalling to stalling.
    hero->mMoveInterpreter = mCharacter->mMoveInterpreter;
    GcGame::sRuk = hero;
    McAutoRefPtr<GcCharacter> other = new GcCharacter;
    EXPECT_FALSE(other->IsStalling());
    Play("stal");
    EXPECT_TRUE(other->IsStalling());
}

TEST_F(CharacterCommands, MoveTuningChangesThisCharactersList)
{
    mCharacter->SetAnimHeight(MrFourCC("none"), 2.0f);
    // "none" is not in the list, yet the call raises no error and the height shows up as a
    // vertical speed on "u003". "idle" keeps 0.
    EXPECT_FLOAT_EQ(mCharacter->mMoveInterpreter->MoveListLookUp(MrFourCC("u003")).VertVelocity(), 3.113f);
    EXPECT_EQ(mCharacter->mMoveInterpreter->MoveListLookUp(MrFourCC("idle")).VertVelocity(), 0.0f);
    mCharacter->SetAnimHorizVel(MrFourCC("idle"), 5.0f);
    mCharacter->SetAnimVertVel(MrFourCC("idle"), 6.0f);
    // Looked up after both setters, so one entry shows that setting the vertical speed left the
    // horizontal one in place.
    const GcMoveListBasicEntry idle = mCharacter->mMoveInterpreter->MoveListLookUp(MrFourCC("idle"));
    EXPECT_EQ(idle.HorzVelocity(), 5.0f);
    EXPECT_EQ(idle.VertVelocity(), 6.0f);
    // Unlike "none" above, an ordinary id that is missing from the list raises an error.
    EXPECT_EQ(MrRaised([&] { mCharacter->SetAnimHorizVel(MrFourCC("gone"), 1.0f); }), kCantFindMove);
}

TEST_F(CharacterCommands, PlacementTurnsAndMovesTheHeldCharacterAndTheAI)
{
    McAutoRefPtr<GcCharacter> held = new GcCharacter;
    held->mMoveInterpreter = new GcCharacterMoveInterpreter(MrFourCC("held"), 0);
    // The link is set in both directions, from the holder to the held character and back.
    mCharacter->mHeldTarget = held;
    held->mHolderObj = mCharacter;
    mCharacter->mControllerID = MrFourCC("cnt4");
    Write("ai/AIInfo.slb", MrAIInfoImage({}));
    mCharacter->mAIController = new GcCharacterAIController("Root/ai/", MrFourCC("cnt4"));

    mCharacter->SetPosition(McPoint3d(1, 2, 3));
    EXPECT_EQ(held->mMoveInterpreter->mPosition.mZ, 3.0f);
    // The overload with three numbers moves only the character itself, so the held one stays at z
    // = 3, where the McPoint3d overload put it.
    mCharacter->SetPosition(4, 5, 6);
    EXPECT_EQ(mCharacter->mMoveInterpreter->mPosition.mZ, 6.0f);
    EXPECT_EQ(held->mMoveInterpreter->mPosition.mZ, 3.0f);

    mCharacter->SetInputState(kNormalInput);
    mCharacter->SetOrientation(90.0f);
    // Under normal input a turn must not reach the AI controller, although the held character does
    // turn: at 90 degrees its forward vector points along +x.
    EXPECT_EQ(mCharacter->mAIController->mOrientation.mY, 0.0f);
    EXPECT_FLOAT_EQ(held->mMoveInterpreter->GetForwardVector().mX, 1.0f);
    // Changes the state in the context provider directly, so none of the controller handling in
    // SetInputState takes part.
    McContextManager::GetContextProvider(MrFourCC("cnt4"), true)->SetCurrent(kAIInput);
    mCharacter->SetOrientation(270.0f);
    // The controller keeps angles in the half-turn either side of zero: 270 - 360 = -90.
    EXPECT_EQ(mCharacter->mAIController->mOrientation.mY, -90.0f);

    mCharacter->ComponentSetOrientation(1, 0, 0);
    // The components are taken against the facing, so an x of 1 gives a forward x of -1.
    EXPECT_FLOAT_EQ(mCharacter->mMoveInterpreter->GetForwardVector().mX, -1.0f);

    // Speed along the facing, pitch included; a zero facing counts as +z.
    mCharacter->SetOrientation(McPoint3d(30, 0, 0));
    mCharacter->SetForwardVelocity(2.0f);
    // With a pitch of 30 degrees, a speed of 2 splits into -2 * sin 30 = -1 for y and 2 * cos 30 =
    // 1.732 for z. One part is read from mNewVelocity and the other from mVelocity, as both have
    // to be set.
    EXPECT_NEAR(mCharacter->mMotionSystem->mNewVelocity.mY, -1.0f, 1e-6f);
    EXPECT_NEAR(mCharacter->mMotionSystem->mVelocity.mZ, 1.732f, 1e-3f);
    mCharacter->mMoveInterpreter->mForwardVector = {};
    mCharacter->SetForwardVelocity(5.0f);
    EXPECT_EQ(mCharacter->mMotionSystem->mVelocity.mZ, 5.0f);
    McContextManager::RemoveContextProvider(MrFourCC("cnt4"));
}

TEST_F(CharacterCommands, SetupMoveableByHeroName)
{
    struct Case {
        const char* name;
        MtULong character;
        bool swims;
        bool reportsWater;
        float height;
    };
    // The name is compared with its case, so "Vyra" gets the default height of 4.0 and does not
    // swim. The last row has a name without a match and is recognised by its character id alone.
    const Case cases[] = {
        {"vyra", 0, true, false, 4.25f}, {"Vyra", 0, false, false, 4.0f},
        {"drav", 0, false, true, 3.4f},  {"ysel", 0, false, false, 3.8f},
        {"vask", 0, false, true, 4.0f},  {"anon", MrFourCC("orva"), false, false, 6.5f},
    };
    for (const Case& c : cases) {
        mCharacter->mName = c.name;
        mCharacter->mCharacterID = c.character;
        // A new motion system for each row keeps the swimming and water bits of one hero from
        // showing up in the next.
        mCharacter->mMotionSystem = new GcMotionSystem;
        mCharacter->SetupMoveable(2.0f, 0.5f, true, false, false, 0.0f);
        const GcMotionSystem& motion = *mCharacter->mMotionSystem;
        EXPECT_EQ((motion.mMS_Flags & GcMotionSystem::kSwims) != 0, c.swims) << c.name;
        EXPECT_EQ((motion.mMS2_Flags & GcMotionSystem::kReportsWater) != 0, c.reportsWater) << c.name;
        EXPECT_EQ(motion.mRukHeight, c.height) << c.name;
        // The main character: fall reset, and no bounce while out of the water.
        EXPECT_EQ(motion.mMS_Flags & ~GcMotionSystem::kSwims, 0x81000118u) << c.name;
        EXPECT_FLOAT_EQ(motion.mRadius, 1.6f);
        EXPECT_EQ(motion.mTimerLength, 30.0);
    }
    // Without a motion system the call has to return without touching one, and reaching the end of
    // the test is the whole check.
    mCharacter->mMotionSystem = nullptr;
    mCharacter->SetupMoveable(2.0f, 0.5f, true, false, false, 0.0f);
}

} // namespace
