/*
 * Runs a small assembled script through an analog controller action and checks what its Input
 * function received. A trigger's Process looks at a fake stick and fires the action, the action
 * calls Input, and Input stores its arguments in script globals that the tests read back through
 * getter functions. The globals outlive a call, so a frame without a call still shows the previous
 * values.
 */
#include <gtest/gtest.h>

#include "input/MfControlTrigger.h"
#include "input/MfMLOSIAnalogControlTrigger.h"
#include "input/MfMLOSIAnalogControllerAction.h"
#include "script/osi/MfOSIScript.h"
#include "tools/osi/MfOSIAssembler.h"

#include <string>

namespace {

// "Input" appends its state to a count and keeps its other arguments in globals.
constexpr const char* kScript = R"(
.global calls
.global controller
.global action
.global state
.global x
.global y
.function Input 5
    GetVariableValue 0
    SetVariableValue $controller
    GetVariableValue 1
    SetVariableValue $action
    GetVariableValue 2
    SetVariableValue $state
    GetVariableValue 3
    SetVariableValue $x
    GetVariableValue 4
    SetVariableValue $y
    GetVariableValue $calls
    PushConstanti8 1
    Add
    SetVariableValue $calls
    PushNothing
    Return
.function Reset 0
    PushConstanti8 0
    SetVariableValue $calls
    PushNothing
    Return
.function Calls 0
    GetVariableValue $calls
    Return
.function Controller 0
    GetVariableValue $controller
    Return
.function Action 0
    GetVariableValue $action
    Return
.function State 0
    GetVariableValue $state
    Return
.function X 0
    GetVariableValue $x
    Return
.function Y 0
    GetVariableValue $y
    Return
)";

class McStick : public McInputElement {
public:
    McStick() : McInputElement(McIdentifier(33)) {}
    MtULong GetNumberOfAxis() const override { return 2; }
    // Axes count from 1: axis 1 is x, axis 2 is y, and other numbers give 0.0.
    float GetAxisValue(MtULong axis) const override { return axis == 1 ? x : axis == 2 ? y : 0.0f; }
    MtULong GetAxesValues(float* values, MtULong) const override
    {
        // Delivers x alone and reports one value although GetNumberOfAxis answers 2, so y can be
        // had only through GetAxisValue(2).
        values[0] = x;
        return 1;
    }
    bool HasInput() override { return input; }
    float x = 0.0f;
    float y = 0.0f;
    bool input = false;
};

McAutoRefPtr<McOSIVirtualMachine> Machine()
{
    const MtOSIAssembly assembly = MrOSIAssemble(kScript);
    // An EXPECT, because the ASSERT macros need a function that returns void.
    EXPECT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm(new McOSIVirtualMachine(new McOSIScript(assembly.mImage)));
    // Input adds 1 to the counter, so the counter needs its starting 0 before the first call.
    vm->Call("Reset");
    return vm;
}

int Integer(McOSIVirtualMachine* vm, const char* function)
{
    return vm->CallWithReturn(function).AsInteger();
}

float Float(McOSIVirtualMachine* vm, const char* function)
{
    return vm->CallWithReturn(function).AsFloat();
}

TEST(ScriptAnalogActionTest, StickHeldThreeFramesCallsTheScriptFourTimes)
{
    auto vm = Machine();
    McAutoRefPtr<McStick> stick(new McStick);
    auto* action =
        new McMLOSIAnalogControllerAction(vm, "Input", McIdentifier(MrFourCC("cnt2")), McIdentifier(33), 7);
    McAutoRefPtr<McTrigger> trigger(new McMLOSIAnalogControlTrigger(McIdentifier(33), action, stick));

    // The state is 2 on the first frame with input, 4 while it lasts and 1 on the frame it ends.
    // That ending call passes the last held axes: the stick is back at 0, 0 but the script sees
    // 0.75 and 0.5. The sixth frame makes no call, so the count stays at 4.
    const struct {
        bool input;
        float x, y;
        int calls, state;
        float seenX, seenY;
    } frames[] = {
        {false, 0.0f, 0.0f, 0, 0, 0.0f, 0.0f},  {true, 0.5f, -0.25f, 1, 2, 0.5f, -0.25f},
        {true, 1.0f, 0.0f, 2, 4, 1.0f, 0.0f},   {true, 0.75f, 0.5f, 3, 4, 0.75f, 0.5f},
        {false, 0.0f, 0.0f, 4, 1, 0.75f, 0.5f}, {false, 0.0f, 0.0f, 4, 1, 0.75f, 0.5f},
    };
    for (const auto& f : frames) {
        stick->input = f.input;
        stick->x = f.x;
        stick->y = f.y;
        trigger->Process();
        EXPECT_EQ(Integer(vm, "Calls"), f.calls);
        // Until Input has run once, the globals for state and axes have never been set, so they
        // are not read.
        if (f.calls == 0)
            continue;
        EXPECT_EQ(Integer(vm, "State"), f.state);
        EXPECT_EQ(Float(vm, "X"), f.seenX);
        EXPECT_EQ(Float(vm, "Y"), f.seenY);
    }
    EXPECT_EQ(MtULong(Integer(vm, "Controller")), MrFourCC("cnt2"));
    EXPECT_EQ(Integer(vm, "Action"), 33);
}

// A key's plain control trigger keeps no axes: the script gets 0.0 for both.
TEST(ScriptAnalogActionTest, PlainControlTriggerPassesNoAxes)
{
    auto vm = Machine();
    McAutoRefPtr<McStick> key(new McStick);
    // Nonzero on purpose, so that a 0.0 in the script cannot have come from the element.
    key->x = 0.9f;
    key->input = true;
    // The final 2 admits only the first-press state, so two held frames make one call; the 7 used
    // above is 1 + 2 + 4 and admits all three states.
    auto* action =
        new McMLOSIAnalogControllerAction(vm, "Input", McIdentifier(MrFourCC("cnt1")), McIdentifier(0x0D), 2);
    McAutoRefPtr<McTrigger> trigger(new McControlTrigger(McIdentifier(0x0D), action, key));
    trigger->Process();
    trigger->Process();
    EXPECT_EQ(Integer(vm, "Calls"), 1);
    EXPECT_EQ(Integer(vm, "Action"), 0x0D);
    EXPECT_EQ(Float(vm, "X"), 0.0f);
    EXPECT_EQ(Float(vm, "Y"), 0.0f);

    // Without a machine nothing is called.
    auto* silent = new McMLOSIAnalogControllerAction(nullptr, "Input", McIdentifier(1), McIdentifier(2), 7);
    // The key is still down and 7 admits a first press, so Process does reach the action that has
    // no machine.
    McAutoRefPtr<McTrigger> quiet(new McControlTrigger(McIdentifier(2), silent, key));
    quiet->Process();
}

} // namespace
