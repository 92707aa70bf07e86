#pragma once
// Script text that the script machine's tests and its benchmark share, in the assembler's form:
// a class of two properties and two functions, each piece starting on a line of its own.

// A class with the properties x and y.
inline constexpr const char* kOSIPointClass = R"(
.class Point
    .property x
    .property y
.end
)";

// s = sum of i for i = 1..n: compare of two variables, operation into a variable, step and branch.
inline constexpr const char* kOSILoopFunction = R"(
.function Loop 1
    CreateStackVariables 2
    PushConstant0
    SetVariableValue 1
    PushConstanti8 1
    SetVariableValue 2
top:
    GetVariableValue 2
    GetVariableValue 0
    LessOrEqual
    CompareAndBranchIfFalse done
    GetVariableValue 1
    GetVariableValue 2
    Add
    SetVariableValue 1
    IncrementVariable 2
    BranchAlways top
done:
    GetVariableValue 1
    Return
)";

// fib(n) by plain recursion through JumpRelative.
inline constexpr const char* kOSIFibFunction = R"(
.function Fib 1
    GetVariableValue 0
    PushConstanti8 2
    LessThan
    CompareAndBranchIfFalse recurse
    GetVariableValue 0
    Return
recurse:
    GetVariableValue 0
    PushConstanti8 1
    Subtract
    PushConstanti32 @Fib
    JumpRelative 1
    GetVariableValue 0
    PushConstanti8 2
    Subtract
    PushConstanti32 @Fib
    JumpRelative 1
    Add
    Return
)";
