// Stack, constant and variable opcodes.
#include "script/osi/MfOSIVirtualMachine.h"

#include <cstring>

McOSIVariant& McOSIVirtualMachine::Variable(MtUInt16 operand)
{
    if (operand & OSI_VM_GLOBAL_VARIABLE_INDICATOR) {
        MtUInt8 global = MtUInt8(operand);
        if (global >= theScript->GlobalCount())
            ImageError("Reference to undefined global variable %u", global);
        return theScript->GetGlobalVariable(global);
    }
    return theStack.Frame(operand);
}

bool McOSIVirtualMachine::BCLPop()
{
    ++thePC;
    theStack.Pop(true);
    return true;
}

bool McOSIVirtualMachine::BCLPopN()
{
    int n = U8(1);
    thePC += 2;
    if (n > theStack.Depth())
        Error("Stack underflow");
    while (n-- > 0)
        theStack.Pop(true);
    return true;
}

bool McOSIVirtualMachine::BCLSwap()
{
    ++thePC;
    McOSIVariant& a = theStack.Peek(1);
    McOSIVariant& b = theStack.Peek(2);
    std::swap(a, b);
    return true;
}

bool McOSIVirtualMachine::BCLPull()
{
    int depth = U8(1);
    thePC += 2;
    theStack.Push(theStack.Peek(depth).Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLDup()
{
    ++thePC;
    theStack.Push(theStack.Peek(1).Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLDupN()
{
    int n = U8(1);
    thePC += 2;
    for (int i = 0; i < n; ++i)
        theStack.Push(theStack.Peek(n).Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLPushConstant0()
{
    ++thePC;
    theStack.Push(McOSIVariant::Integer(0));
    return true;
}

bool McOSIVirtualMachine::BCLPushConstanti8()
{
    MtLong value = static_cast<MtInt8>(U8(1));
    thePC += 2;
    theStack.Push(McOSIVariant::Integer(value));
    return true;
}

bool McOSIVirtualMachine::BCLPushConstanti16()
{
    MtLong value = static_cast<MtInt16>(U16(1));
    thePC += 3;
    theStack.Push(McOSIVariant::Integer(value));
    return true;
}

bool McOSIVirtualMachine::BCLPushConstanti24()
{
    Error("unwritten instruction BCL_PushConstanti24 called");
    return false;
}

bool McOSIVirtualMachine::BCLPushConstanti32()
{
    MtULong value = U32(1);
    thePC += 5;
    theStack.Push({kOSIInteger, value});
    return true;
}

bool McOSIVirtualMachine::BCLPushConstantf32()
{
    MtULong bits = U32(1);
    thePC += 5;
    theStack.Push({kOSIFloat, bits});
    return true;
}

bool McOSIVirtualMachine::BCLPushConstantString()
{
    MtUInt16 number = U16(1);
    thePC += 3;
    theStack.Push({kOSIConstantString, number});
    return true;
}

bool McOSIVirtualMachine::BCLPushConstantColor5551()
{
    MtUInt16 color = U16(1);
    thePC += 3;
    theStack.Push({kOSIColor5551, color});
    return true;
}

bool McOSIVirtualMachine::BCLPushConstantColor8888()
{
    MtULong color = U32(1);
    thePC += 5;
    theStack.Push({kOSIColor8888, color});
    return true;
}

bool McOSIVirtualMachine::BCLPushNothing()
{
    ++thePC;
    theStack.Push({});
    return true;
}

bool McOSIVirtualMachine::BCLCreateStackVariables()
{
    int n = U8(1);
    thePC += 2;
    while (n-- > 0)
        theStack.Push({});
    return true;
}

bool McOSIVirtualMachine::BCLGetVariableValue()
{
    MtUInt16 operand = U16(1);
    thePC += 3;
    theStack.Push(Variable(operand).Duplicate());
    return true;
}

bool McOSIVirtualMachine::BCLSetVariableValue()
{
    MtUInt16 operand = U16(1);
    thePC += 3;
    McOSIVariant value = theStack.Pop(false);
    McOSIVariantHolder held(value);
    McOSIVariant& variable = Variable(operand);
    variable.Dispose();
    variable = held.Release();
    return true;
}

bool McOSIVirtualMachine::BCLIncrementVariable()
{
    MtUInt16 operand = U16(1);
    thePC += 3;
    McOSIVariant& variable = Variable(operand);
    if (variable.type != kOSIInteger)
        Error("increment of non-integral type");
    variable.value = MtULong(variable.Word() + 1);
    return true;
}

bool McOSIVirtualMachine::BCLDecrementVariable()
{
    MtUInt16 operand = U16(1);
    thePC += 3;
    McOSIVariant& variable = Variable(operand);
    if (variable.type != kOSIInteger)
        Error("decrement of non-integral type");
    variable.value = MtULong(variable.Word() - 1);
    return true;
}
