// The dispatch loop of the plain machine. The frequent opcodes are handled here inline for
// their common case (integers, frame variables, values that own nothing, everything in
// bounds), with the program counter and the top of the stack kept in registers; any other
// case, and every other opcode, goes to the opcode's handler, which then does the whole
// work, errors included. An inline case therefore must leave no trace before it hands over.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSIOpcodes.h"

namespace {

inline MtUInt16 ReadU16(const MtUInt8* p)
{
    return MtUInt16(p[0] | (p[1] << 8));
}

// Values whose copy is a plain copy plus one reference.
inline bool Counted(MtUInt16 type)
{
    return type == kOSIObject || type == kOSIArray;
}

inline McOSIVariant Share(const McOSIVariant& v)
{
    if (Counted(v.type))
        ++v.AsPointer<MxReferenceCountable>()->mRefCount;
    else if (MrOSIIsGameObject(v.type))
        return v.Duplicate();
    return v;
}

// The frame rule: the cells above the nearest return frame or stack bottom below top.
inline McOSIVariant* FrameBelow(McOSIVariant* top, McOSIVariant* bottom)
{
    while (top != bottom && top[-1].type != kOSIReturnFrame && top[-1].type != kOSIStackBottom)
        --top;
    return top;
}

} // namespace

void McOSIVirtualMachine::RunInline()
{
    McOSIStack& s = theStack;
    MtUInt8* const image = theScript->Data();
    const MtUInt64 codeStart = theScript->CodeStart();
    const MtUInt64 codeEnd = theScript->Size();
    McOSIVariant* const end = s.mStack + McOSIStack::kSize;
    MtUInt8* pc = thePC;
    McOSIVariant* top = s.mTopOfStack;

    static void* labels[256];
    static bool ready = false;
    if (!ready) {
        for (void*& l : labels)
            l = &&generic;
        labels[kOpGetVariableValue] = &&getVariable;
        labels[kOpSetVariableValue] = &&setVariable;
        labels[kOpIncrementVariable] = &&incrementVariable;
        labels[kOpDecrementVariable] = &&decrementVariable;
        labels[kOpPushConstant0] = &&push0;
        labels[kOpPushConstanti8] = &&push8;
        labels[kOpPushConstanti16] = &&push16;
        labels[kOpPushConstanti32] = &&push32;
        labels[kOpPushNothing] = &&pushNothing;
        labels[kOpPop] = &&pop;
        labels[kOpAdd] = &&add;
        labels[kOpSubtract] = &&subtract;
        labels[kOpMultiply] = &&multiply;
        labels[kOpLessThan] = &&lessThan;
        labels[kOpLessOrEqual] = &&lessOrEqual;
        labels[kOpGreaterThan] = &&greaterThan;
        labels[kOpGreaterOrEqual] = &&greaterOrEqual;
        labels[kOpEqualTo] = &&equalTo;
        labels[kOpCompareAndBranchIfFalse] = &&branchIfFalse;
        labels[kOpBranchAlways] = &&branchAlways;
        labels[kOpJumpRelative] = &&jump;
        labels[kOpJumpAbsolute] = &&jump;
        labels[kOpReturn] = &&ret;
        labels[kOpGetArrayValue] = &&getArrayValue;
        labels[kOpAppendToArray] = &&appendToArray;
        ready = true;
    }

#define NEXT goto* labels[*pc]
// Two integers on top of the running call's cells.
#define INTEGERS (top - s.mFloor >= 2 && top[-1].type == kOSIInteger && top[-2].type == kOSIInteger)
#define BINARY(expression)                                                                                   \
    if (!INTEGERS)                                                                                           \
        goto generic;                                                                                        \
    {                                                                                                        \
        MtULong l = top[-2].Word(), r = top[-1].Word();                                                      \
        (void)l;                                                                                             \
        (void)r;                                                                                             \
        --top;                                                                                               \
        top[-1].value = MtULong(expression);                                                                 \
    }                                                                                                        \
    ++pc;                                                                                                    \
    NEXT

    NEXT;

getVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = s.mFramePtr + index;
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || top == end || cell->type == kOSIString ||
        cell->type == kOSIStringTable)
        goto generic;
    *top++ = Share(*cell);
    pc += 3;
    NEXT;
}
setVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = s.mFramePtr + index;
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || top == s.mFloor || cell >= top - 1 ||
        cell->OwnsPayload())
        goto generic;
    *cell = *--top;
    pc += 3;
    NEXT;
}
incrementVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = s.mFramePtr + index;
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || cell->type != kOSIInteger)
        goto generic;
    cell->value = MtULong(cell->Word() + 1);
    pc += 3;
    NEXT;
}
decrementVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = s.mFramePtr + index;
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || cell->type != kOSIInteger)
        goto generic;
    cell->value = MtULong(cell->Word() - 1);
    pc += 3;
    NEXT;
}
push0:
    if (top == end)
        goto generic;
    *top++ = McOSIVariant::Integer(0);
    pc += 1;
    NEXT;
push8:
    if (top == end)
        goto generic;
    *top++ = McOSIVariant::Integer(static_cast<MtInt8>(pc[1]));
    pc += 2;
    NEXT;
push16:
    if (top == end)
        goto generic;
    *top++ = McOSIVariant::Integer(static_cast<MtInt16>(ReadU16(pc + 1)));
    pc += 3;
    NEXT;
push32:
    if (top == end)
        goto generic;
    *top++ = {kOSIInteger, MrOSIReadU32(pc + 1)};
    pc += 5;
    NEXT;
pushNothing:
    if (top == end)
        goto generic;
    *top++ = {};
    pc += 1;
    NEXT;
pop:
    if (top == s.mFloor || top[-1].OwnsPayload())
        goto generic;
    --top;
    pc += 1;
    NEXT;
add:
    BINARY(l + r);
subtract:
    BINARY(l - r);
multiply:
    BINARY(l * r);
lessThan:
    BINARY(MtLong(l) < MtLong(r));
lessOrEqual:
    BINARY(MtLong(l) <= MtLong(r));
greaterThan:
    BINARY(MtLong(l) > MtLong(r));
greaterOrEqual:
    BINARY(MtLong(l) >= MtLong(r));
equalTo:
    BINARY(l == r);
branchIfFalse : {
    if (top == s.mFloor)
        goto generic;
    const McOSIVariant& c = top[-1];
    bool branch;
    if (c.type == kOSIInteger)
        branch = c.Word() == 0;
    else if (c.type == kOSINothing)
        branch = true;
    else
        goto generic;
    MtUInt64 target = MtUInt64(pc + 3 - image) + static_cast<MtInt16>(ReadU16(pc + 1));
    if (branch && !(target >= codeStart && target < codeEnd))
        goto generic;
    --top;
    pc = branch ? image + target : pc + 3;
    NEXT;
}
branchAlways : {
    MtUInt64 target = MtUInt64(pc + 3 - image) + static_cast<MtInt16>(ReadU16(pc + 1));
    if (!(target >= codeStart && target < codeEnd))
        goto generic;
    pc = image + target;
    NEXT;
}
jump : {
    int n = pc[1];
    if (top - s.mFloor < n + 1 || top == end || top[-1].type != kOSIInteger)
        goto generic;
    MtUInt64 target = top[-1].Word();
    if (!(target >= codeStart && target < codeEnd))
        goto generic;
    // The return frame goes where the target was, below the n arguments.
    for (McOSIVariant* p = top - 1; p != top - 1 - n; --p)
        p[0] = p[-1];
    top[-1 - n] = {kOSIReturnFrame, MtOSIWord(pc + 2 - image)};
    pc = image + target;
    s.mFramePtr = FrameBelow(top, s.mStack);
    NEXT;
}
ret : {
    if (top == s.mFloor)
        goto generic;
    McOSIVariant* p = top - 1;
    while (p != s.mFloor && p[-1].type != kOSIReturnFrame) {
        if (p[-1].OwnsPayload() || p[-1].type == kOSIStackBottom)
            goto generic;
        --p;
    }
    if (p == s.mFloor || p[-1].value > codeEnd)
        goto generic;
    pc = image + p[-1].value;
    p[-1] = top[-1];
    top = p;
    s.mFramePtr = FrameBelow(top, s.mStack);
    NEXT;
}
getArrayValue : {
    if (top - s.mFloor < 2 || top[-2].type != kOSIArray)
        goto generic;
    McOSIArray* array = top[-2].AsPointer<McOSIArray>();
    MtULong index = top[-1].Word();
    if (index >= array->size() || (*array)[index].type == kOSIString ||
        (*array)[index].type == kOSIStringTable || array->mRefCount <= 1)
        goto generic;
    McOSIVariant element = Share((*array)[index]);
    --array->mRefCount; // the container's cell is taken off
    --top;
    top[-1] = element;
    pc += 1;
    NEXT;
}
appendToArray : {
    if (top - s.mFloor < 2 || top[-2].type != kOSIArray || top[-2].AsPointer<McOSIArray>()->mRefCount <= 1)
        goto generic;
    McOSIArray* array = top[-2].AsPointer<McOSIArray>();
    // Growing may fail; until it has succeeded the machine's state is the handler's.
    thePC = pc;
    s.mTopOfStack = top;
    array->Append(top[-1]);
    --array->mRefCount; // the container's cell is taken off
    top -= 2;
    pc += 1;
    NEXT;
}
generic : {
    thePC = pc;
    s.mTopOfStack = top;
    bool goOn = (this->*handlers[*pc])();
    pc = thePC;
    top = s.mTopOfStack;
    if (goOn)
        NEXT;
    return;
}
#undef BINARY
#undef INTEGERS
#undef NEXT
}
