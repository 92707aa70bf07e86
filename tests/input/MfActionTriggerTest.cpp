/*
 * Checks how a trigger's result steps an action through start, continuous and end, and how a tree
 * of triggers and gates is walked. The action tests drive control triggers from switch elements,
 * and a recorder can turn the callbacks into letters. The tree tests use triggers that write their
 * identifiers to a shared log, so its text shows which ran and in what order. A frame is one call
 * of Process or ProcessTrigger.
 */
#include <gtest/gtest.h>

#include "input/MfButtonElement.h"
#include "input/MfCallbackAction.h"
#include "input/MfControlTrigger.h"
#include "input/MfTriggerTree.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// An element whose input the test switches.
class McSwitch : public McInputElement {
public:
    McSwitch() : McInputElement(McIdentifier(1)) {}
    MtULong GetNumberOfAxis() const override { return 1; }
    float GetAxisValue(MtULong axis) const override { return axis == 1 && on ? 1.0f : 0.0f; }
    MtULong GetAxesValues(float* values, MtULong) const override
    {
        values[0] = GetAxisValue(1);
        return 1;
    }
    bool HasInput() override { return on; }
    bool on = false;
};

// Writes what fires, frame by frame: "S" start, "C" continuous, "E" end, "." nothing.
struct McRecorder {
    void KeyPressed(const McAction* action)
    {
        fired += action->mState == kStart ? "S" : action->mState == kContinuous ? "C" : "E";
        lastTrigger = action->mTrigger;
    }
    std::string fired;
    McTrigger* lastTrigger = nullptr;
};

// Plays one frame per character and returns what fired in each. Mask 3 with input 1110 fires the
// start, adds a dot for each of the two silent frames, then fires the end: S..E.
std::string Fired(MtUInt8 mask, const std::string& input)
{
    // Declared first so that it is destroyed last: the action keeps the recorder's address.
    McRecorder recorder;
    McAutoRefPtr<McSwitch> key(new McSwitch);
    McAutoRefPtr<McTrigger> trigger(new McControlTrigger(
        McIdentifier(9),
        new McCallbackAction<McRecorder>(McIdentifier(0xE3), mask, &recorder, &McRecorder::KeyPressed), key));
    std::string frames;
    for (char frame : input) {
        key->on = frame == '1';
        const std::size_t before = recorder.fired.size();
        EXPECT_EQ(trigger->Process(), key->on);
        frames += recorder.fired.size() == before ? "." : recorder.fired.substr(before);
        if (recorder.fired.size() != before) {
            EXPECT_EQ(recorder.lastTrigger, trigger);
        }
    }
    return frames;
}

// Input per frame (1 on, 0 off) and what the action fires in each frame under each mask.
TEST(ActionTest, StatesFireWhenTheMaskHasThem)
{
    struct Case {
        MtUInt8 mask;
        const char* input;
        const char* fired;
    };
    // Bit 2 lets the start through, 4 the continuous state and 1 the end. With mask 1 the input
    // 0110 starts and continues silently, then fires E. The end comes once: 1000 under mask 7
    // gives SE, then silence.
    const Case cases[] = {
        {7, "11110", "SCCCE"}, {7, "10", "SE"},       {7, "1000", "SE.."}, {3, "1110", "S..E"},
        {2, "1101", "S..S"},   {4, "11100", ".CC.."}, {1, "0110", "...E"}, {0, "1110", "...."},
        {7, "000", "..."},     {7, "101", "SES"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Fired(c.mask, c.input), c.fired) << int(c.mask) << " " << c.input;
}

TEST(ActionTest, TriggerWithoutElementIsOffAndEndsItsActions)
{
    McAutoRefPtr<McAction> action(new McAction(McIdentifier(1), 7));
    McAutoRefPtr<McControlTrigger> trigger(new McControlTrigger(McIdentifier(2), action, nullptr));
    // Set by hand, as a trigger without an element cannot start the action itself; its off result
    // then steps the running action to the end.
    action->mState = kContinuous;
    EXPECT_FALSE(trigger->Process());
    EXPECT_EQ(action->mState, kEnd);
    EXPECT_EQ(action->mTrigger, trigger);
    // A plain trigger, with neither element nor action, reports on.
    McAutoRefPtr<McTrigger> empty(new McTrigger);
    EXPECT_TRUE(empty->Process());
}

// The state is kept in the action, not per trigger: the first steps it to start and the second,
// being off, to end, so the order of the two calls decides the outcome.
TEST(ActionTest, ActionInTwoTriggersStepsTwicePerFrame)
{
    McAutoRefPtr<McAction> action(new McAction(McIdentifier(1), 7));
    McAutoRefPtr<McSwitch> a(new McSwitch), b(new McSwitch);
    McAutoRefPtr<McControlTrigger> first(new McControlTrigger(McIdentifier(1), action, a));
    McAutoRefPtr<McControlTrigger> second(new McControlTrigger(McIdentifier(2), action, b));
    a->on = true;
    first->Process();
    second->Process();
    // The off trigger ended it although the other one is on.
    EXPECT_EQ(action->mState, kEnd);
}

// A trigger that records its processing into a shared log and may run a side effect.
class McLoggingTrigger : public McTrigger {
public:
    McLoggingTrigger(McIdentifier id, std::string* log, bool result) : mLog(log), mResult(result)
    {
        mTriggerID = id;
    }
    // Logs the identifier before running the effect, so an effect can tell from the log how far
    // the pass has come.
    bool IsTriggered() override
    {
        *mLog += std::to_string(mTriggerID.mIdentifier);
        if (mEffect)
            mEffect();
        return mResult;
    }
    std::string* mLog;
    bool mResult;
    std::function<void()> mEffect;
};

TEST(TriggerTreeTest, ProcessesInOrderAndPicksUpAppendedTriggers)
{
    std::string log;
    McAutoRefPtr<McTriggerTree> tree(new McTriggerTree);
    auto* first = new McLoggingTrigger(McIdentifier(1), &log, true);
    tree->Append(first);
    tree->Append(new McLoggingTrigger(McIdentifier(2), &log, true));
    first->mEffect = [&] {
        // The log holds one character only during the first trigger's first call, so the third
        // trigger is appended just once, and the same pass still reaches it.
        if (log.size() == 1)
            tree->Append(new McLoggingTrigger(McIdentifier(3), &log, true));
    };
    tree->ProcessTrigger();
    EXPECT_EQ(log, "123");
}

TEST(TriggerTreeTest, TriggerMayRemoveItselfWhileProcessed)
{
    std::string log;
    McAutoRefPtr<McTriggerTree> tree(new McTriggerTree);
    auto* first = new McLoggingTrigger(McIdentifier(1), &log, true);
    tree->Append(first);
    tree->Append(new McLoggingTrigger(McIdentifier(2), &log, true));
    tree->Append(new McLoggingTrigger(McIdentifier(3), &log, true));
    // The pass goes by position: once trigger 1 leaves position 0, trigger 2 takes it and trigger
    // 3 sits at 1, where the pass looks next.
    first->mEffect = [&] { tree->RemoveTrigger(McIdentifier(1)); };
    tree->ProcessTrigger();
    // The removal shifted the others down by one: the second is skipped in this pass.
    EXPECT_EQ(log, "13");
    EXPECT_EQ(tree->mElements.size(), 2u);
}

TEST(TriggerTreeTest, RemoveTriggerTakesTheFirstWithTheIdentifier)
{
    std::string log;
    McAutoRefPtr<McTriggerTree> tree(new McTriggerTree);
    McAutoRefPtr<McLoggingTrigger> a(new McLoggingTrigger(McIdentifier(5), &log, true));
    McAutoRefPtr<McLoggingTrigger> b(new McLoggingTrigger(McIdentifier(5), &log, true));
    tree->Append(a);
    tree->Append(b);
    tree->RemoveTrigger(McIdentifier(5));
    ASSERT_EQ(tree->mElements.size(), 1u);
    EXPECT_EQ(tree->mElements[0].first(), b);
    tree->RemoveTrigger(McIdentifier(77));
    EXPECT_EQ(tree->mElements.size(), 1u);
    // The tree has given up its reference to the removed trigger; only the test's own is left.
    EXPECT_EQ(a->mRefCount, 1);
}

TEST(TriggerTreeTest, GatePairsAndLinkedTrees)
{
    struct Case {
        MtUInt8 kind;
        MeTGateState first, second;
        bool output;
    };
    const Case cases[] = {
        {McTriggerTreeGate::kAnd, kGateHigh, kGateHigh, true},
        {McTriggerTreeGate::kAnd, kGateHigh, kGateLow, false},
        {McTriggerTreeGate::kOr, kGateLow, kGateHigh, true},
        {McTriggerTreeGate::kOr, kGateLow, kGateLow, false},
    };
    for (const auto& c : cases) {
        McAutoRefPtr<McTriggerTree> target(new McTriggerTree);
        McAutoRefPtr<McTriggerTreeGate> gate(new McTriggerTreeGate(c.kind));
        gate->mLink = target.operator McTriggerTree*();
        EXPECT_EQ(gate->SendInput(c.first), nullptr);
        // The first input waits in the latch as 8 plus twice its value. The second input empties
        // it to 0, so the gate is ready for another pair.
        EXPECT_EQ(gate->mLatch, 8 + 2 * c.first);
        EXPECT_EQ(gate->SendInput(c.second), c.output ? target.operator McTriggerTree*() : nullptr);
        EXPECT_EQ(gate->mLatch, 0);
    }

    // A pass gate after an off trigger sends 1 on and processes the linked tree; the search
    // for a trigger goes through it.
    std::string log;
    McAutoRefPtr<McTriggerTree> tree(new McTriggerTree), linked(new McTriggerTree);
    auto* gate = new McTriggerTreeGate(McTriggerTreeGate::kPass);
    gate->mLink = linked.operator McTriggerTree*();
    tree->Append(new McLoggingTrigger(McIdentifier(1), &log, false));
    tree->Append(gate);
    linked->Append(new McLoggingTrigger(McIdentifier(2), &log, true));
    tree->ProcessTrigger();
    EXPECT_EQ(log, "12");
    // Starts at a value other than the expected one, so the search has to write the 0 itself.
    std::size_t slot = 9;
    McTriggerTreeGate* via = nullptr;
    EXPECT_EQ(tree->FindTriggerTree(McIdentifier(2), slot, via), linked);
    EXPECT_EQ(slot, 0u);
    EXPECT_EQ(via, gate);
    // Called on the outer tree, yet it removes from the linked one, since the removal follows the
    // gate too.
    tree->RemoveTrigger(McIdentifier(2));
    EXPECT_TRUE(linked->mElements.empty());
}

} // namespace
