// Calls between script functions, returns and branches.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSICallBudget.h"

// Each transfer of control is paid from the call's budget before it is made.
void McOSIVirtualMachine::Jump(MtUInt64 offset)
{
    McOSICallBudget::Spend();
    int n = U8(1);
    thePC += 2;
    McOSIVariant target = theStack.Pop(false);
    if (target.type != kOSIInteger) {
        target.Dispose();
        Error("Internal error: Jump to non-integral address");
    }
    MtUInt8* code = CodeAt(offset + target.Word());
    theStack.Insert(n, {kOSIReturnFrame, MtOSIWord(thePC - theScript->Data())});
    thePC = code;
    theStack.FindFrame();
}

bool McOSIVirtualMachine::BCLJumpRelative()
{
    Jump(0);
    return true;
}

// Method code positions are offsets from the image start, as the member opcodes push them,
// so both call opcodes resolve their target the same way.
bool McOSIVirtualMachine::BCLJumpAbsolute()
{
    Jump(0);
    return true;
}

bool McOSIVirtualMachine::BCLReturn()
{
    McOSICallBudget::Spend();
    McOSIStack& s = theStack;
    McOSIVariant result = s.Pop(false);
    // The running call's stack bottom lies just below its floor and ends the search.
    while (s.mTopOfStack != s.mFloor) {
        McOSIVariant cell = *--s.mTopOfStack;
        if (cell.type == kOSIReturnFrame) {
            s.Push(result);
            if (cell.value > theScript->Size())
                ImageError("Return to a position outside the script code");
            thePC = theScript->Data() + cell.value;
            s.FindFrame();
            return true;
        }
        if (cell.type == kOSIStackBottom) {
            ++s.mTopOfStack;
            s.Push(result);
            return false;
        }
        cell.Dispose();
    }
    s.Push(result);
    return false;
}

bool McOSIVirtualMachine::BCLCompareAndBranchIfFalse()
{
    McOSIVariant condition = theStack.Pop(false);
    if (condition.type == kOSINothing || (condition.type == kOSIInteger && condition.Word() == 0))
        return (this->*handlers[0x54])();
    if (condition.type != kOSIInteger) {
        condition.Dispose();
        Error("Results of comparison expression is not integral");
    }
    thePC += 3;
    return true;
}

bool McOSIVirtualMachine::BCLBranchAlways()
{
    McOSICallBudget::Spend();
    MtInt16 offset = static_cast<MtInt16>(U16(1));
    MtUInt64 target = MtUInt64(thePC + 3 - theScript->Data()) + offset;
    thePC = CodeAt(target);
    return true;
}
