// The editors' 48 keys: the table of identifiers, key codes, fire masks and characters, and
// the keys pressed on a scripted keyboard reaching the editors' text through the input pass.
#include "editor/Base/GfEditorKeys.h"
#include "editor/Base/GfGameEditor.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/input/MfScriptedDirectInput.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One row to set against the row of kEditKeys at the same index. The key code in dik takes no part
// in that comparison; the typing test uses it to press the key.
struct MtExpectedKey {
    MtULong id;
    MtUInt8 virtualKey;
    MtUInt8 mask;
    // Zero in both marks a key that types no character, such as Shift or the arrows; the typing
    // test skips those rows.
    char plain, shifted;
    int dik;
};

// Written out from the keys' legends: letters a to z, digits 0 to 9 of the main row, then
// the control and punctuation keys, with their DirectInput key codes.
std::vector<MtExpectedKey> ExpectedKeys()
{
    std::vector<MtExpectedKey> keys;
    // Key codes follow the keys' places on the keyboard, not the alphabet, so the letters need a
    // list: a is 0x1E, b is 0x30.
    const int letterDik[] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,
                             0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    for (int n = 0; n < 26; ++n)
        keys.push_back({0x47654B61u + n, MtUInt8(0x41 + n), 2, char('a' + n), char('A' + n), letterDik[n]});
    const char* shiftedDigits = ")!@#$%^&*(";
    // The digit's character code serves as both the identifier's last byte and the virtual key.
    // Zero stands after nine on the main row: 1 gives 0x02, 9 gives 0x0A, and 0 takes 0x0B.
    for (int n = 0; n < 10; ++n)
        keys.push_back(
            {0x47654B30u + n, MtUInt8(0x30 + n), 2, char('0' + n), shiftedDigits[n], n ? 1 + n : 0x0B});
    // Shift alone has mask 3, and the typing test needs both its press and its release to reach
    // the editor. The order counts too, as the rows are compared by index: 26 + 10 + 12 = 48.
    const MtExpectedKey rest[] = {
        {0x47654B46, 0x10, 3, 0, 0, 0x2A},     {0x47654B53, 0x20, 2, ' ', ' ', 0x39},
        {0x47654B42, 0x08, 2, 0, 0, 0x0E},     {0x47654B52, 0x0D, 2, 0, 0, 0x1C},
        {0x47654B55, 0x26, 2, 0, 0, 0xC8},     {0x47654B44, 0x28, 2, 0, 0, 0xD0},
        {0x47654B2C, 0xBC, 2, ',', '<', 0x33}, {0x47654B2E, 0xBE, 2, '.', '>', 0x34},
        {0x47654B2F, 0xBF, 2, '/', '?', 0x35}, {0x47654B27, 0xDE, 2, '`', '"', 0x28},
        {0x47654B3B, 0xBA, 2, ';', ':', 0x27}, {0x47654B2D, 0xBD, 2, '-', '_', 0x0C},
    };
    keys.insert(keys.end(), std::begin(rest), std::end(rest));
    return keys;
}

TEST(EditorKeysTest, TheTableHoldsTheFortyEightKeysInBindingOrder)
{
    const std::vector<MtExpectedKey> expected = ExpectedKeys();
    ASSERT_EQ(kEditKeys.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const MtEditKey& key = kEditKeys[i];
        EXPECT_EQ(key.id.mIdentifier, expected[i].id) << "row " << i + 1;
        EXPECT_EQ(key.virtualKey, expected[i].virtualKey) << "row " << i + 1;
        EXPECT_EQ(key.fireMask, expected[i].mask) << "row " << i + 1;
        EXPECT_EQ(key.plain, expected[i].plain) << "row " << i + 1;
        EXPECT_EQ(key.shifted, expected[i].shifted) << "row " << i + 1;
        // Comparing addresses shows that the lookup returns the table's own row, and that no two
        // rows share an identifier.
        EXPECT_EQ(GrFindEditKey(key.id), &key);
    }
    EXPECT_EQ(GrFindEditKey(McIdentifier(MrFourCC("GeK="))), nullptr);
}

// An editor switched on from the start, with a text of its own to type into, so that a test can
// read what the keys did.
class McOpenEditor : public GcGameEditor {
public:
    explicit McOpenEditor(bool bindKeys = true) : GcGameEditor(bindKeys)
    {
        mActive = true;
        mEditString = &mText;
    }
    McFixedStringTemplate<255> mText;
};

// Runs the real input pass over a scripted keyboard and clock. Drivers, triggers and the time
// source are shared by the whole process, so each test must put them back.
class EditorKeyBindingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        McInputManager::DeleteDrivers();
        mInput.Add(GUID_SysKeyboard, &mDevice);
        auto* keyboard = new McKeyboardDriver;
        keyboard->InitDirectInput(&mInput, nullptr);
        // The manager holds the driver from here on; the fixture never deletes it itself, but
        // leaves that to DeleteDrivers.
        McInputManager::AddDriver(keyboard);
        MrSetTimeSource([this] { return mNow; });
    }
    void TearDown() override
    {
        // The time source captured this fixture, so it must go before the fixture does.
        MrSetTimeSource({});
        // A trigger left behind would upset the next test's count, which expects exactly 48 after
        // one editor is made.
        McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
        McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
        McInputManager::DeleteDrivers();
    }

    // One input pass with these keys down and every other key up.
    void Frame(std::initializer_list<int> down = {})
    {
        // The whole state is rewritten on each pass, so a key to be held must be named again in
        // every call. 0x80 is the bit DirectInput sets for a key that is down.
        mDevice.mState.assign(256, 0);
        for (int dik : down)
            mDevice.mState[std::size_t(dik)] = 0x80;
        mNow += 16;
        mProcess.Process(0.0, 0.0);
    }
    // The second, empty pass releases the key; without it, a second tap of the same key would look
    // like one long press.
    void Tap(int dik)
    {
        Frame({dik});
        Frame();
    }
    static McTriggerTree* Tree()
    {
        return McTriggerManager::GetTriggerTree(kAllContexts, kDefaultContextProvider, false);
    }
    // With no tree yet made, the count is zero.
    static std::size_t TreeSize() { return Tree() ? Tree()->mElements.size() : 0; }

    McScriptedDirectInput mInput;
    McScriptedDevice mDevice;
    GcControllerProcess mProcess;
    DWORD mNow = 5000;
};

TEST_F(EditorKeyBindingsTest, EachKeyHasATriggerForEveryContextOnItsKeyboardElement)
{
    const McAutoRefPtr<McOpenEditor> editor = new McOpenEditor;
    // With the test's pointer as the only reference, clearing that pointer destroys the editor, on
    // which the last test relies.
    EXPECT_EQ(editor->mRefCount, 1) << "the bindings hold no reference to the editor";
    ASSERT_EQ(TreeSize(), kEditKeys.size());
    for (std::size_t i = 0; i < kEditKeys.size(); ++i) {
        auto* trigger = dynamic_cast<McControlTrigger*>(Tree()->mElements[i].first());
        ASSERT_NE(trigger, nullptr);
        EXPECT_EQ(trigger->mTriggerID, kEditKeys[i].id);
        ASSERT_NE(trigger->mElement, nullptr) << "row " << i + 1;
        EXPECT_EQ(trigger->mElement->mElementID, McIdentifier(kEditKeys[i].virtualKey));
        ASSERT_EQ(trigger->mActionList.size(), 1u);
        const McAction* action = trigger->mActionList[0];
        EXPECT_EQ(action->mID, kEditKeys[i].id);
        EXPECT_EQ(action->mMask, kEditKeys[i].fireMask);
        EXPECT_EQ(action->mRefCount, 1);
    }
    const McAutoRefPtr<McOpenEditor> unbound = new McOpenEditor(false);
    EXPECT_FALSE(unbound->mBindKeys);
    EXPECT_EQ(TreeSize(), kEditKeys.size()) << "an editor without key entry binds nothing";
}

// Every key but the quote key, which the keyboard driver never reports, typed on the
// keyboard: once per press however long it is held, shifted while Shift is held.
TEST_F(EditorKeyBindingsTest, KeysPressedOnTheKeyboardTypeIntoTheEditedText)
{
    const McAutoRefPtr<McOpenEditor> editor = new McOpenEditor;
    std::string typed;
    for (const MtExpectedKey& key : ExpectedKeys())
        if (key.plain && key.id != kEditKeyQuote.mIdentifier) {
            Frame({key.dik});
            Frame({key.dik});
            Frame();
            typed += key.plain;
        }
    // The closing "-" is the editor's cursor, not typed text. The last key typed is also a minus,
    // so the text ends in two.
    EXPECT_STREQ(editor->mText.c_str(), (typed + "-").c_str());
    Tap(0x0E);
    Tap(0x0E);
    // Two backspaces took the typed minus and semicolon and left the cursor at the end.
    EXPECT_STREQ(editor->mText.c_str(), typed.substr(0, typed.size() - 2).append("-").c_str());

    editor->mText = "";
    // Shift goes down a pass ahead, because a letter pressed in the same pass would be handled
    // before it and stay small.
    Frame({0x2A});
    EXPECT_TRUE(editor->mShiftDown);
    for (const MtExpectedKey& key : ExpectedKeys())
        if (key.plain && key.id != kEditKeyQuote.mIdentifier) {
            Frame({0x2A, key.dik});
            Frame({0x2A});
        }
    Frame();
    EXPECT_FALSE(editor->mShiftDown);
    Tap(0x1E);
    EXPECT_STREQ(editor->mText.c_str(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ)!@#$%^&*( <>?:_a-");
}

TEST_F(EditorKeyBindingsTest, KeysDownInOneFrameActInTableOrder)
{
    const McAutoRefPtr<McOpenEditor> editor = new McOpenEditor;
    // The order in the list has no effect, since Frame only marks keys as down. The rows decide: a
    // is row 1, Shift row 37 and the comma row 43, hence a small letter but a shifted comma.
    Frame({0x2A, 0x1E, 0x33});
    EXPECT_STREQ(editor->mText.c_str(), "a<-") << "the letter comes before Shift, the comma after";
}

TEST_F(EditorKeyBindingsTest, EveryEditorGetsTheKeysUntilItIsDestroyed)
{
    McAutoRefPtr<McOpenEditor> first = new McOpenEditor;
    const McAutoRefPtr<McOpenEditor> second = new McOpenEditor;
    ASSERT_EQ(TreeSize(), 2 * kEditKeys.size());
    EXPECT_EQ(Tree()->mElements[0].first(), static_cast<McTrigger*>(first->mKeyBindings.mTriggers[0]));
    // Switching the editor off leaves its triggers in the tree; it ignores the key itself, and the
    // second editor still gets the b.
    first->mActive = false;
    Tap(0x30);
    EXPECT_STREQ(first->mText.c_str(), "") << "an editor that is off ignores the keys";
    EXPECT_STREQ(second->mText.c_str(), "b-");

    // This drops the last reference. The destroyed editor's 48 triggers leave the tree, and the
    // second editor's move up to the front.
    first = nullptr;
    EXPECT_EQ(TreeSize(), kEditKeys.size());
    EXPECT_EQ(Tree()->mElements[0].first(), static_cast<McTrigger*>(second->mKeyBindings.mTriggers[0]));
    Tap(0x2E);
    EXPECT_STREQ(second->mText.c_str(), "bc-");
}

} // namespace
