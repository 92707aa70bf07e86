/*
 * Checks which trigger trees run in a frame and in what order, then follows a key press from the
 * keyboard driver to an action's callback. Test triggers append a letter to a string, so the text
 * after ProcessTriggers shows the order. The trigger, context and input managers are reached
 * through static calls and keep their state between tests, so maps, providers and drivers have to
 * be removed again.
 */
#include <gtest/gtest.h>

#include "foundation/MfContextManager.h"
#include "input/GfControllerProcess.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "input/MfTriggerManager.h"
#include "platform/clock/MfTimeGetTime.h"
#include "tests/input/MfScriptedDirectInput.h"

#include <string>

namespace {

// A trigger that appends its letter to a log whenever it is processed.
class McLetter : public McTrigger {
public:
    McLetter(char letter, std::string* log) : mLetter(letter), mLog(log)
    {
        mTriggerID = McIdentifier(letter);
    }
    // Logging is a side effect of the check, so a tree that runs twice in a frame shows its
    // letters twice.
    bool IsTriggered() override
    {
        *mLog += mLetter;
        return true;
    }
    char mLetter;
    // Borrowed from the fixture, whose TearDown removes the trees before the string is destroyed.
    std::string* mLog;
};

class TriggerManagerTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        for (McIdentifier provider : {kProviderA, kProviderB, kDefaultContextProvider}) {
            McTriggerManager::RemoveTriggerMap(provider);
            McContextManager::RemoveContextProvider(provider);
        }
    }
    void Add(char letter, McIdentifier context, McIdentifier provider)
    {
        // The false makes this an ordinary provider; the test of the main provider passes true
        // instead.
        McTriggerManager::AddTrigger(new McLetter(letter, &mLog), context, provider, false);
    }
    std::string Frame()
    {
        mLog.clear();
        McTriggerManager::ProcessTriggers();
        return mLog;
    }

    static constexpr McIdentifier kProviderA{MrFourCC("pvrA")};
    static constexpr McIdentifier kProviderB{MrFourCC("pvrB")};
    static constexpr McIdentifier kWalk{MrFourCC("walk")};
    static constexpr McIdentifier kSwim{MrFourCC("swim")};
    std::string mLog;
};

TEST_F(TriggerManagerTest, CurrentContextAndAllContextsTreesRunPerProvider)
{
    Add('a', kAllContexts, kProviderA);
    Add('w', kWalk, kProviderA);
    Add('s', kSwim, kProviderA);
    Add('x', kWalk, kProviderA);
    Add('b', kAllContexts, kProviderB);
    // No current context: only the all-contexts trees.
    EXPECT_EQ(Frame(), "ab");
    McContextProvider* a = McContextManager::GetContextProvider(kProviderA, false);
    ASSERT_NE(a, nullptr);
    a->Push(kWalk);
    // The current context's tree runs first, in the order its triggers were added, then the
    // provider's all-contexts tree, then provider B. The trigger for kSwim stays silent.
    EXPECT_EQ(Frame(), "wxab");
    a->SetCurrent(kSwim);
    EXPECT_EQ(Frame(), "sab");
    // A current context that has no tree adds nothing, and the all-contexts tree still runs.
    a->SetCurrent(MrFourCC("none"));
    EXPECT_EQ(Frame(), "ab");
    // A provider whose current context is all contexts runs that tree twice.
    a->SetCurrent(kAllContexts);
    EXPECT_EQ(Frame(), "aab");
}

TEST_F(TriggerManagerTest, RemovedProvidersStopAndComeBackWithTheirTrees)
{
    Add('a', kAllContexts, kProviderA);
    Add('b', kAllContexts, kProviderB);
    McContextManager::RemoveContextProvider(kProviderA);
    EXPECT_EQ(Frame(), "b");
    // Removing the provider left its trees in place, so one new trigger brings 'a' back as well.
    // The provider now ranks behind B, hence "bac".
    Add('c', kAllContexts, kProviderA);
    EXPECT_EQ(Frame(), "bac");

    McTriggerManager::ClearByContextProvider(kProviderB);
    EXPECT_EQ(McTriggerManager::GetTriggerTree(kAllContexts, kProviderB, false), nullptr);
    // Clearing drops B's trees but not its place in the order: 'd' runs ahead of 'a' and 'c'.
    Add('d', kAllContexts, kProviderB);
    EXPECT_EQ(Frame(), "dac");
    McTriggerManager::RemoveTriggerMap(kProviderB);
    EXPECT_EQ(Frame(), "ac");
}

TEST_F(TriggerManagerTest, MainProviderRunsOnlyItsCurrentContextFirst)
{
    McTriggerManager::AddTrigger(new McLetter('m', &mLog), kWalk, kProviderA, true);
    // This trigger never shows up in the frames below, because the main provider's all-contexts
    // tree is not run.
    McTriggerManager::AddTrigger(new McLetter('n', &mLog), kAllContexts, kProviderA, true);
    Add('b', kAllContexts, kProviderB);
    EXPECT_EQ(Frame(), "b");
    McContextManager::GetContextProvider(kProviderA, false)->Push(kWalk);
    EXPECT_EQ(Frame(), "mb");
    McTriggerManager::RemoveContextProvider(kProviderA);
    EXPECT_EQ(Frame(), "b");
}

TEST(ControllerProcessTest, ChoosesDriversByPosition)
{
    // Drivers are chosen by position, so any left in the shared list would shift the numbers.
    McInputManager::DeleteDrivers();
    GcControllerProcess process;
    EXPECT_TRUE(process.Process(0.0, 0.0));
    auto* keyboard = new McKeyboardDriver;
    auto* second = new McKeyboardDriver;
    McInputManager::AddDriver(keyboard);
    McInputManager::AddDriver(second);
    EXPECT_EQ(GrChooseDriver(MrFourCC("cnt1")), keyboard);
    EXPECT_EQ(GrChooseDriver(MrFourCC("cnt2")), second);
    // Covers a position below 1, one past the two drivers, a letter, a wrong prefix, and ':', the
    // character right after '9'.
    for (MtULong none :
         {MrFourCC("cnt0"), MrFourCC("cnt3"), MrFourCC("cntA"), MrFourCC("xnt1"), MrFourCC("cnt:")})
        EXPECT_EQ(GrChooseDriver(McIdentifier(none)), nullptr) << std::hex << none;
    McInputManager::DeleteDrivers();
}

// One key press through the whole road: the keyboard driver's element, a control trigger in
// the default provider's all-contexts tree, and the controller process's frame.
TEST(ControllerProcessTest, KeyPressFiresItsActionFrameByFrame)
{
    McScriptedDirectInput input;
    McScriptedDevice device;
    input.Add(GUID_SysKeyboard, &device);
    McInputManager::DeleteDrivers();
    auto* keyboard = new McKeyboardDriver;
    keyboard->InitDirectInput(&input, nullptr);
    McInputManager::AddDriver(keyboard);

    struct McSink {
        void KeyPressed(const McAction* action) { states += char('0' + action->mState); }
        std::string states;
    } sink;
    // The action is known as 0xE3 while the element belongs to key 0x57, whose state byte is 0x11.
    McTriggerManager::AddTrigger(
        new McControlTrigger(McIdentifier(0xE3),
                             new McCallbackAction<McSink>(McIdentifier(0xE3), 7, &sink, &McSink::KeyPressed),
                             GrChooseDriver(MrFourCC("cnt1"))->GetElement(McIdentifier(0x57))),
        kAllContexts, kDefaultContextProvider, false);

    MtULong now = 1000;
    MrSetTimeSource([&] { return now; });
    GcControllerProcess process;
    const bool held[] = {false, true, true, true, false, false};
    for (bool down : held) {
        device.mState[0x11] = down ? 0x80 : 0;
        // Process gets 0.0 each time, so the time source alone moves the frame on; with an
        // unchanged stamp the key would keep its old answer.
        now += 16;
        process.Process(0.0, 0.0);
    }
    // The time source refers to the local variable now and must be replaced before that goes out
    // of scope.
    MrSetTimeSource({});
    // The six frames give nothing, 2 for the press, 4 and 4 while held, 1 for the release, then
    // nothing.
    EXPECT_EQ(sink.states, "2441");
    McTriggerManager::RemoveTriggerMap(kDefaultContextProvider);
    McTriggerManager::RemoveContextProvider(kDefaultContextProvider);
    // The driver uses a device that lives on this test's stack, so it has to go before the test
    // returns.
    McInputManager::DeleteDrivers();
}

} // namespace
