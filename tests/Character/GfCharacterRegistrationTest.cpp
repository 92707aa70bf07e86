// What a character registers when it is built: joystick bindings for a controller whose driver
// is a joystick, animations numbered over the move list, and one split trigger per split in the
// context its key flags select.
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/MoveList/GfCharacterMoveList.h"
#include "Character/MoveList/GfMoveListControllerAction.h"
#include "Character/MoveList/GfMoveListSplitTrigger.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfInputManager.h"
#include "input/MfJoyDriver.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "input/MfTriggerTree.h"
#include "platform/input/MfInputEvents.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/input/MfScriptedDirectInput.h"
#include "tools/formats/MfMoveListWriter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The triggers of a controller's tree for a context, in order.
std::vector<McTrigger*> Triggers(McIdentifier context, McIdentifier controller)
{
    std::vector<McTrigger*> triggers;
    // A controller with no tree for the context gives an empty list, the same answer as a tree
    // with nothing in it. The pointers are borrowed and last only as long as the registered
    // triggers.
    if (McTriggerTree* tree = McTriggerManager::GetTriggerTree(context, controller, false))
        for (const auto& element : tree->mElements)
            triggers.push_back(element.first());
    return triggers;
}

// Runs the joystick and keyboard drivers on two scripted joysticks and a scripted keyboard, so
// that a character can be built on a controller of either kind.
class JoystickBindings : public ::testing::Test {
protected:
    void SetUp() override
    {
        // These counters are static, so counts left by an earlier test would carry over into this
        // one.
        McJoyDriver::mNumJoy = McJoyDriver::mCurJoy = 0;
        for (McScriptedDevice* device : {&mFirst, &mSecond})
            device->mState.assign(sizeof(DIJOYSTATE), 0);
        mInput->mJoysticks = {kFirst, kSecond};
        mInput->Add(kFirst, &mFirst);
        mInput->Add(kSecond, &mSecond);
        mInput->Add(GUID_SysKeyboard, &mKeys);
        // The factory must be in place before the joystick setup below asks for DirectInput. It
        // captures this fixture, which is why TearDown puts an empty one in its place.
        MrSetDirectInputFactory([this] { return mInput; });
        McJoyDriver::InitDirectInput(nullptr);
        // The keyboard is added after the joystick setup, which leaves the third controller, cnt3,
        // as the one without a joystick.
        auto* keyboard = new McKeyboardDriver;
        keyboard->InitDirectInput(mInput, nullptr);
        McInputManager::AddDriver(keyboard);
    }
    void TearDown() override
    {
        // The drivers go first, while the DirectInput they were set up with still exists.
        McInputManager::DeleteDrivers();
        McJoyDriver::FreeDirectInput();
        MrSetDirectInputFactory({});
    }

    static constexpr GUID kFirst{0x10, 1, 2, {}};
    static constexpr GUID kSecond{0x11, 1, 2, {}};
    McScriptedDirectInput* mInput = new McScriptedDirectInput;
    McScriptedDevice mFirst, mSecond, mKeys;
};

TEST_F(JoystickBindings, OnlyAJoystickOtherThanTheFirstControllerIsBound)
{
    const McIdentifier cnt1{MrFourCC("cnt1")}, cnt2{MrFourCC("cnt2")}, cnt3{MrFourCC("cnt3")};
    {
        // The inner scope holds the references to the three characters, so they are released
        // before the last check on cnt2.
        McAutoRefPtr<GcCharacter> first =
            new GcCharacter("hero", MrFourCC("hero"), kNoIdentifier, kNormalInput, cnt1, nullptr);
        McAutoRefPtr<GcCharacter> second =
            new GcCharacter("frnd", MrFourCC("frnd"), kNoIdentifier, kNormalInput, cnt2, nullptr);
        McAutoRefPtr<GcCharacter> keyboard =
            new GcCharacter("kbrd", MrFourCC("kbrd"), kNoIdentifier, kNormalInput, cnt3, nullptr);
        EXPECT_TRUE(Triggers(kNormalInput, cnt1).empty());
        EXPECT_TRUE(Triggers(kNormalInput, cnt3).empty());

        const std::vector<McTrigger*> bound = Triggers(kNormalInput, cnt2);
        // An assertion, because the loops below index the list up to 14.
        ASSERT_EQ(bound.size(), 15u);
        // Both tables follow the order of registration. The elements have 15 entries and the flags
        // 14: the last trigger, element 33, is checked by its ID alone.
        const MtULong elements[] = {4, 3, 18, 20, 6, 5, 17, 19, 2, 1, 9, 12, 10, 11, 33};
        const MtULong flags[] = {0x1,   0x2,   0x10000, 0x4,   0x20,  0x40,   0x80,
                                 0x100, 0x200, 0x20000, 0x400, 0x800, 0x1000, 0x2000};
        for (std::size_t i = 0; i < bound.size(); ++i)
            EXPECT_EQ(bound[i]->mTriggerID, McIdentifier(elements[i])) << i;
        for (std::size_t i = 0; i < 14; ++i) {
            auto* action = dynamic_cast<GcMoveListControllerAction*>(
                static_cast<McAction*>(bound[i]->mActionList.front()));
            ASSERT_NE(action, nullptr) << i;
            EXPECT_EQ(action->mKeyFlag, flags[i]) << i;
            // Index 6 (element 17, flag 0x80) has mask 3, indices 10 to 13 (elements 9, 12, 10 and
            // 11) have mask 7, and the rest have mask 2.
            EXPECT_EQ(action->mMask, i == 6 ? 3 : i >= 10 ? 7 : 2) << i;
        }
    }
    // The bindings go with the character.
    EXPECT_TRUE(Triggers(kNormalInput, cnt2).empty());
    for (McIdentifier c : {cnt1, cnt2, cnt3})
        McContextManager::RemoveContextProvider(c);
}

class SplitRegistration : public MfFileFixture {};

TEST_F(SplitRegistration, AnimationsAreNumberedAndSplitsFiledByTheirKeys)
{
    MtMoveListEntry idle;
    idle.mAnimID = MrFourCC("idle");
    // One split for each context: 0x1 goes to normal input, 0x80000 to the AI's, and 0x40001 to
    // context 0 although it also carries the 0x1 bit. The differing times, -1, 0.5 and 0, tell
    // them apart.
    idle.mSplits = {{0x1, MrFourCC("jump"), 0, 0, -1.0f, 0},
                    {0x80000, MrFourCC("jump"), 0, 0, 0.5f, 0},
                    {0x40001, MrFourCC("jump"), 0, 0, 0.0f, 0}};
    MtMoveListEntry jump;
    jump.mAnimID = MrFourCC("jump");
    // A preset that the loader has to replace: as the second move, jump must end up with index 1.
    jump.mAnimIndex = 7;
    MtMoveListEntry kick;
    kick.mAnimID = MrFourCC("kick");
    Write("Data/characters/crit/movelist.slb", MrMoveListImage(0, {idle, jump}, {kick}));

    const McIdentifier controller{MrFourCC("cnt8")};
    McAutoRefPtr<GcCharacter> character =
        new GcCharacter("crit", MrFourCC("crit"), kNoIdentifier, kNormalInput, controller, nullptr);
    character->mMoveInterpreter = new GcCharacterMoveInterpreter(controller, 0);
    character->mMoveInterpreter->CreateZirivuv("Root/Data/characters/crit/Anims/", controller);
    character->mMoveInterpreter->mMoveList =
        GcCharacterMoveList::GetSLKFile("Root/Data/characters/crit/movelist.slb");

    for (bool human : {true, false}) {
        character->mHumanPlayer = human;
        // Emptied before each pass so that the size below counts that pass alone: none for a human
        // player, one per entry (idle, jump, kick) otherwise.
        character->mMoveInterpreter->mAnimHierarchies.clear();
        GcCharacter::AnimationLoader loader(character);
        character->mMoveInterpreter->MoveListEnumerateEntries(&loader);
        EXPECT_EQ(character->mMoveInterpreter->mAnimHierarchies.size(), human ? 0u : 3u);
    }
    const GcCharacterMoveList& list = *character->mMoveInterpreter->mMoveList;
    // Numbering covers the moves first and carries on into the attacks, so kick, the first attack,
    // follows jump with 2.
    EXPECT_EQ(list.Move(0).AnimIndex(), 0);
    EXPECT_EQ(list.Move(1).AnimIndex(), 1);
    EXPECT_EQ(list.Attack(0).AnimIndex(), 2);
    // Two passes over three entries add six animations, yet the indices above still run from 0 to
    // 2, since each pass uses a new loader.
    EXPECT_EQ(character->mMoveInterpreter->mZirivuv->GetNumAnims(), 6u);

    GcCharacter::RegisterSplits splits(character);
    character->mMoveInterpreter->MoveListEnumerateEntries(&splits);
    // Returns null for an empty list or a trigger of another type, so the assertion below stops
    // the test before either pointer is read.
    const auto split = [&](McIdentifier context) {
        const std::vector<McTrigger*> triggers = Triggers(context, controller);
        EXPECT_EQ(triggers.size(), 1u) << context.mIdentifier;
        return triggers.empty() ? nullptr : dynamic_cast<GcMoveListSplitTrigger*>(triggers.front());
    };
    const GcMoveListSplitTrigger* player = split(kNormalInput);
    const GcMoveListSplitTrigger* ai = split(kAIInput);
    ASSERT_TRUE(player && ai);
    EXPECT_EQ(player->mKeyFlags, 0x1u);
    EXPECT_EQ(player->mStateMask, 7);
    // The trigger is named after the move that holds the split, idle, and not after jump, the move
    // named in the split.
    EXPECT_EQ(player->mTriggerID, McIdentifier(MrFourCC("idle")));
    EXPECT_EQ(ai->mSplitTime, 0.5);
    EXPECT_EQ(ai->mStateMask, 7);
    EXPECT_EQ(Triggers(McIdentifier(0), controller).size(), 1u);

    // The split triggers are taken out while the character still exists. After this, player and ai
    // must not be read.
    character->RemoveAnimationTriggers();
    character = nullptr;
    for (McIdentifier context : {kNormalInput, kAIInput, McIdentifier(0)})
        EXPECT_TRUE(Triggers(context, controller).empty());
    McContextManager::RemoveContextProvider(controller);
}

} // namespace
