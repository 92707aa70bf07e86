// The dispatch loop of the plain machine. It dispatches on the fused form of the code
// (McOSIFusedCode): superinstructions for common sequences, and the frequent single opcodes
// inline for their common case (integers, frame variables, values that own nothing,
// everything in bounds), with the program counter and the top of the stack kept in
// registers. Any other case of a single opcode, and every other opcode, goes to the opcode's
// handler, which then does the whole work, errors included; a superinstruction whose case is
// not the common one runs its first instruction alone. Neither may leave a trace before it
// hands over.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIArray.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIFusedCode.h"
#include "script/osi/MfOSIObject.h"
#include "script/osi/MfOSIOpcodes.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

namespace {

// Reads a little-endian operand byte by byte, so it may start at an odd address: the bytes 0x34
// 0x12 give 0x1234. The result is unsigned; callers that need a signed offset or constant cast it
// to MtInt16 themselves.
inline MtUInt16 ReadU16(const MtUInt8* p)
{
    return MtUInt16(p[0] | (p[1] << 8));
}

// The frame cell a variable operand names; superinstructions only see frame variables, and
// use the cell when it lies below top.
inline McOSIVariant* Local(McOSIVariant* frame, const MtUInt8* operand)
{
    // The index is not checked here, so the result may point at or above top. A caller has to
    // compare it with top before it reads the cell.
    return frame + ReadU16(operand);
}

// A cheaper, stricter test than !OwnsPayload() for a cell about to be overwritten: a type
// below the native objects that owns nothing.
inline bool OwnsNothing(MtUInt16 type)
{
    // One bit for each owning type, tested by shifting the mask right by the type. The shift is
    // only valid for types below 32, so the range test has to come first; a larger type counts as
    // an owner and sends the caller to its slower path.
    constexpr MtULong kOwners = 1u << kOSIObject | 1u << kOSIArray | 1u << kOSIStringTable | 1u << kOSIString;
    return type < 32 && !((kOwners >> type) & 1);
}

// OwnsNothing with the common case, an integer, first.
inline bool Overwritable(MtUInt16 type)
{
    // The first test only saves time: it lets the usual case skip the mask and does not change the
    // answer.
    return type == kOSIInteger || OwnsNothing(type);
}

// Values whose copy is a plain copy plus one reference.
inline bool Counted(MtUInt16 type)
{
    return type == kOSIObject || type == kOSIArray;
}

// Makes a second holder of a value: an object or array gets one more reference, a game object goes
// through Duplicate, and other types are copied as they are. Strings and string tables would be
// copied without a new owner, so the callers turn them away before they get here.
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
    // Walks down from top until the cell below is a marker, so the result is the cell of variable
    // 0. With the cells [return frame, a, b] and top after b, it stops at a. The walk grows with
    // the number of cells in the frame.
    while (top != bottom && top[-1].type != kOSIReturnFrame && top[-1].type != kOSIStackBottom)
        --top;
    return top;
}

// The first cell above the return frame that a return from the cell below top goes back
// through, when every cell it takes off owns nothing; otherwise null.
inline McOSIVariant* ReturnFrameAbove(McOSIVariant* top, McOSIVariant* floor)
{
    // Starts one cell below top because that cell holds the result, which is moved and not
    // dropped; it is never examined. On success p[-1] is the return frame. Reaching the floor, a
    // stack bottom or an owning cell gives null, so the caller can drop everything from p upwards
    // without releasing anything. The caller must have at least one cell above the floor.
    McOSIVariant* p = top - 1;
    while (p != floor && p[-1].type != kOSIReturnFrame) {
        if (p[-1].OwnsPayload() || p[-1].type == kOSIStackBottom)
            return nullptr;
        --p;
    }
    return p == floor ? nullptr : p;
}

} // namespace

// While the loop runs, the locals pc, top and frame are the machine's real state. thePC and
// mTopOfStack are stale until a block writes them back, which it must do before anything that can
// look at the machine or fail: a handler, a budget checkpoint, a growing array. mFramePtr differs,
// as it is updated together with frame at each call and return. The function returns when a
// handler answers false.
void McOSIVirtualMachine::RunInline()
{
    McOSIStack& s = theStack;
    // Branch targets and return addresses are kept as offsets from this pointer, not as pointers,
    // so they can be compared with codeStart and codeEnd before they are used.
    MtUInt8* const image = theScript->Data();
    const MtUInt64 codeStart = theScript->CodeStart();
    const MtUInt64 codeEnd = theScript->Size();
    // One past the last cell: top == end means a full stack, and top > end - 2 means fewer than
    // two free cells.
    McOSIVariant* const end = s.mStack + McOSIStack::kSize;
    // The translation is made on the first run and kept in the machine, so later runs reuse it.
    if (!mFusedCode)
        mFusedCode = std::make_unique<McOSIFusedCode>(*theScript);
    const MtUInt8* const ops = mFusedCode->Ops();
    MtUInt8* pc = thePC;
    McOSIVariant* top = s.mTopOfStack;
    // The running call's frame, kept here: stores into cells could otherwise change it.
    McOSIVariant* frame = s.mFramePtr;
    // The fused form's byte for pc lies this far from pc's byte.
    const std::uintptr_t opsShift =
        reinterpret_cast<std::uintptr_t>(ops) - reinterpret_cast<std::uintptr_t>(image);

    // The address of a label can only be taken inside its own function, so the table lives here
    // and is filled on the first run.
    static void* labels[256];
    static bool ready = false;
    if (!ready) {
        // Each entry starts as generic, so an opcode that gets no block of its own below still
        // reaches its handler.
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
        // Both jumps find an absolute target on the stack and differ in nothing this block looks
        // at, so they share it.
        labels[kOpJumpRelative] = &&jump;
        labels[kOpJumpAbsolute] = &&jump;
        labels[kOpReturn] = &&ret;
        labels[kOpGetArrayValue] = &&getArrayValue;
        labels[kOpAppendToArray] = &&appendToArray;
        // Each row is a family and each column a comparison, in the order equal, less, greater,
        // less or equal, greater or equal. A superinstruction's number is its family's base plus
        // the column: kFuseVarConstCompareBranch + 1 leads to varConstLessBranch. Changing the
        // column order here without changing the numbering of the fused code would run the wrong
        // comparison.
        const std::array<void*, 5> compares[] = {
            {&&varVarEqualBranch, &&varVarLessBranch, &&varVarGreaterBranch, &&varVarLessOrEqualBranch,
             &&varVarGreaterOrEqualBranch},
            {&&varConstEqualBranch, &&varConstLessBranch, &&varConstGreaterBranch,
             &&varConstLessOrEqualBranch, &&varConstGreaterOrEqualBranch},
            {&&equalBranch, &&lessBranch, &&greaterBranch, &&lessOrEqualBranch, &&greaterOrEqualBranch},
            {&&incrementVarVarEqualBranch, &&incrementVarVarLessBranch, &&incrementVarVarGreaterBranch,
             &&incrementVarVarLessOrEqualBranch, &&incrementVarVarGreaterOrEqualBranch},
            {&&incrementVarConstEqualBranch, &&incrementVarConstLessBranch, &&incrementVarConstGreaterBranch,
             &&incrementVarConstLessOrEqualBranch, &&incrementVarConstGreaterOrEqualBranch}};
        // Lists the bases in the same order as the rows above; the loop below pairs them by
        // position.
        const MtUInt8 compareFamilies[] = {kFuseVarVarCompareBranch, kFuseVarConstCompareBranch,
                                           kFuseCompareBranch, kFuseIncrementVarVarCompareBranch,
                                           kFuseIncrementVarConstCompareBranch};
        for (int f = 0; f < 5; ++f)
            for (int c = 0; c < 5; ++c)
                labels[compareFamilies[f] + c] = compares[f][c];
        // The same scheme with three columns: add, subtract, multiply.
        const std::array<void*, 3> operations[] = {
            {&&varVarAddStore, &&varVarSubtractStore, &&varVarMultiplyStore},
            {&&varConstAddStore, &&varConstSubtractStore, &&varConstMultiplyStore},
            {&&varVarAdd, &&varVarSubtract, &&varVarMultiply},
            {&&varConstAdd, &&varConstSubtract, &&varConstMultiply},
            {&&addStore, &&subtractStore, &&multiplyStore}};
        // Again paired with the rows above by position, so a new family needs an entry in both
        // lists and a higher loop bound.
        const MtUInt8 operationFamilies[] = {kFuseVarVarOpStore, kFuseVarConstOpStore, kFuseVarVarOp,
                                             kFuseVarConstOp, kFuseOpStore};
        for (int f = 0; f < 5; ++f)
            for (int o = 0; o < 3; ++o)
                labels[operationFamilies[f] + o] = operations[f][o];
        labels[kFuseIncrementBranch] = &&incrementBranch;
        labels[kFuseDecrementBranch] = &&decrementBranch;
        labels[kFuseVarBranch] = &&varBranch;
        labels[kFuseCall] = &&call;
        labels[kFuseArrayRead] = &&arrayRead;
        labels[kFuseArrayWrite] = &&arrayWrite;
        labels[kFuseArrayAppend] = &&arrayAppend;
        labels[kFuseMemberRead] = &&memberRead;
        labels[kFuseMemberWrite] = &&memberWrite;
        labels[kFuseReturnVar] = &&returnVar;
        ready = true;
    }

// Takes the number from the fused form while pc itself keeps pointing into the image, where
// operands are read. The sum is done on integers because the two buffers are separate objects, and
// unsigned wrap-around gives the right address even when the fused form lies below the image.
#define NEXT goto* labels[*reinterpret_cast<const MtUInt8*>(reinterpret_cast<std::uintptr_t>(pc) + opsShift)]
// A superinstruction out of its common case: its first instruction, which is never one
// that shares a number with a superinstruction, runs alone.
#define SINGLE goto* labels[*pc]
// A transfer of control, done: the call's budget pays for it. The checkpoint at the end of a
// countdown may stop the call; it sees the machine as the transfer's handler would leave it,
// and when it lets the call go on the sequence goes on where it was.
#define SPEND                                                                                                \
    if (--McOSICallBudget::sLeft < 0) [[unlikely]] {                                                         \
        thePC = pc;                                                                                          \
        s.mTopOfStack = top;                                                                                 \
        McOSICallBudget::Checkpoint();                                                                       \
    }
// The branch of a sequence whose branch instruction has its offset at pc + at; the
// translation has checked that it leads into the code.
#define BRANCH(at)                                                                                           \
    pc += std::ptrdiff_t(static_cast<MtInt16>(ReadU16(pc + (at)))) + (at) + 2;                               \
    SPEND
// Two integers on top of the running call's cells.
#define INTEGERS (top - s.mFloor >= 2 && top[-1].type == kOSIInteger && top[-2].type == kOSIInteger)
// The left operand lies below the right one, and the result takes the left one's cell. Only its
// value is written, because the type was just checked to be an integer. The arithmetic is
// unsigned, so an overflow wraps round instead of being undefined, and the comparisons leave 1 or
// 0.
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

    // Starts the loop. From here control moves only by goto: a block ends in a dispatch of its own
    // and never runs on into the block below it.
    NEXT;

getVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = frame + index;
    // Globals are not in the frame, a cell at or above top does not exist, and a full stack has no
    // room for the copy. Strings are left to the handler because Share would not give the copy a
    // payload of its own.
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || top == end || cell->type == kOSIString ||
        cell->type == kOSIStringTable)
        goto generic;
    *top++ = Share(*cell);
    // One byte of opcode and two of operand.
    pc += 3;
    NEXT;
}
setVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = frame + index;
    // The variable has to lie below the value being stored, hence top - 1 and not top: storing
    // into the value's own cell would leave the result above the new top. An old value that owns
    // something must be released, which the handler does. The new value is moved off the stack, so
    // no reference count changes.
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || top == s.mFloor || cell >= top - 1 ||
        cell->OwnsPayload())
        goto generic;
    *cell = *--top;
    pc += 3;
    NEXT;
}
incrementVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = frame + index;
    // The step happens in the variable's cell and needs no stack room, so there is no test for a
    // full stack.
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || cell->type != kOSIInteger)
        goto generic;
    cell->value = MtULong(cell->Word() + 1);
    pc += 3;
    NEXT;
}
decrementVariable : {
    MtUInt16 index = ReadU16(pc + 1);
    McOSIVariant* cell = frame + index;
    if ((index & OSI_VM_GLOBAL_VARIABLE_INDICATOR) || cell >= top || cell->type != kOSIInteger)
        goto generic;
    // Done on the unsigned word: stepping down from 0 wraps to the word that reads as -1.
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
    // The byte is signed, so 0xFF pushes -1 and 0x7F pushes 127.
    if (top == end)
        goto generic;
    *top++ = McOSIVariant::Integer(static_cast<MtInt8>(pc[1]));
    pc += 2;
    NEXT;
push16:
    // Signed as well: the bytes 0xFE 0xFF read as 0xFFFE and push -2.
    if (top == end)
        goto generic;
    *top++ = McOSIVariant::Integer(static_cast<MtInt16>(ReadU16(pc + 1)));
    pc += 3;
    NEXT;
push32:
    // The operand already fills the word, so it is stored as it stands, without sign extension.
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
    // Dropping a cell here only moves top, which would leak a payload; an owning cell therefore
    // goes to the handler.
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
    // The words are compared as signed numbers. Unsigned, -1 would be the largest value and -1 < 1
    // would come out false.
    BINARY(MtLong(l) < MtLong(r));
lessOrEqual:
    BINARY(MtLong(l) <= MtLong(r));
greaterThan:
    BINARY(MtLong(l) > MtLong(r));
greaterOrEqual:
    BINARY(MtLong(l) >= MtLong(r));
equalTo:
    // Equality looks at the same bits either way and needs no signed cast.
    BINARY(l == r);
branchIfFalse : {
    // Nothing has been changed up to the pop further down, so each jump to generic before it
    // leaves the condition on the stack for the handler.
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
    // The offset counts from the following instruction. With pc at offset 100 and an operand of
    // -20, the target is 103 - 20 = 83. A jump back past the start of the image wraps to a huge
    // number and fails the range test.
    MtUInt64 target = MtUInt64(pc + 3 - image) + static_cast<MtInt16>(ReadU16(pc + 1));
    // The target matters only when the branch is taken; a bad one behind a true condition is
    // passed over without an error.
    if (branch && !(target >= codeStart && target < codeEnd))
        goto generic;
    --top;
    if (!branch) {
        pc += 3;
        NEXT;
    }
    pc = image + target;
    // Only the taken branch pays. pc and top already have their final values here, as the
    // checkpoint has to see the state after the transfer.
    SPEND;
    NEXT;
}
branchAlways : {
    MtUInt64 target = MtUInt64(pc + 3 - image) + static_cast<MtInt16>(ReadU16(pc + 1));
    // The same range test as for the conditional branch, without a condition to take off.
    if (!(target >= codeStart && target < codeEnd))
        goto generic;
    pc = image + target;
    SPEND;
    NEXT;
}
jump : {
    int n = pc[1];
    // The stack has to hold the n arguments and the target above them, all of them above the
    // floor.
    if (top - s.mFloor < n + 1 || top == end || top[-1].type != kOSIInteger)
        goto generic;
    // The target is an absolute offset in the image, not a distance from pc.
    MtUInt64 target = top[-1].Word();
    if (!(target >= codeStart && target < codeEnd))
        goto generic;
    // The return frame goes where the target was, below the n arguments.
    for (McOSIVariant* p = top - 1; p != top - 1 - n; --p)
        p[0] = p[-1];
    // With n = 2, the cells [a, b, target] become [return frame, a, b], and top stays where it was
    // because the target's cell is reused. The frame stores the offset of the instruction after
    // this two-byte one.
    top[-1 - n] = {kOSIReturnFrame, MtOSIWord(pc + 2 - image)};
    pc = image + target;
    // The scan stops at the return frame just written, so the first argument becomes variable 0 of
    // the called code. mFramePtr is set here because SPEND writes back only pc and top.
    frame = s.mFramePtr = FrameBelow(top, s.mStack);
    SPEND;
    NEXT;
}
ret : {
    // ReturnFrameAbove needs a result cell above the floor, so an empty stack is turned away
    // first.
    if (top == s.mFloor)
        goto generic;
    McOSIVariant* p = ReturnFrameAbove(top, s.mFloor);
    // An address equal to codeEnd passes, since that is what a call in the last bytes of the code
    // stores as its return address.
    if (!p || p[-1].value > codeEnd)
        goto generic;
    // The address has to be read before the next line puts the result over the return frame. The
    // cells [return frame, a, b, r] end up as [r], and a and b need no release because
    // ReturnFrameAbove found no owners among them.
    pc = image + p[-1].value;
    p[-1] = top[-1];
    top = p;
    // With the callee's cells gone, the scan from the new top finds the caller's frame again.
    frame = s.mFramePtr = FrameBelow(top, s.mStack);
    SPEND;
    NEXT;
}
getArrayValue : {
    if (top - s.mFloor < 2 || top[-2].type != kOSIArray)
        goto generic;
    McOSIArray* array = top[-2].AsPointer<McOSIArray>();
    MtULong index = top[-1].Word();
    // A negative index is a huge word and fails the size test. A count of 1 means the stack cell
    // is the last holder, so taking it off would have to free the array; the handler does that.
    if (index >= array->size() || (*array)[index].type == kOSIString ||
        (*array)[index].type == kOSIStringTable || array->mRefCount <= 1)
        goto generic;
    // The element gets its own reference while the container still holds its one. The array
    // outlives the decrement because its count was above one.
    McOSIVariant element = Share((*array)[index]);
    --array->mRefCount; // the container's cell is taken off
    --top;
    // The element takes the container's cell and the index cell is dropped, so two cells become
    // one.
    top[-1] = element;
    pc += 1;
    NEXT;
}
appendToArray : {
    // As with the read, the array must have another holder, because its stack cell goes away
    // without a check for the last reference.
    if (top - s.mFloor < 2 || top[-2].type != kOSIArray || top[-2].AsPointer<McOSIArray>()->mRefCount <= 1)
        goto generic;
    McOSIArray* array = top[-2].AsPointer<McOSIArray>();
    // Growing may fail; until it has succeeded the machine's state is the handler's.
    thePC = pc;
    s.mTopOfStack = top;
    // The value moves from the stack into the array and its reference goes with it, so no count is
    // raised. That is why a string may pass here, while arrayAppend, which leaves the value in its
    // variable, has to refuse it.
    array->Append(top[-1]);
    --array->mRefCount; // the container's cell is taken off
    top -= 2;
    pc += 1;
    NEXT;
}

// One block for each comparison and each operation of a family.
#define VAR_VAR_COMPARE_BRANCH(label, compare)                                                               \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        McOSIVariant* b = Local(frame, pc + 4);                                                              \
        if (std::max(a, b) >= top || top > end - 2 || a->type != kOSIInteger || b->type != kOSIInteger)      \
            SINGLE;                                                                                          \
        if (a->AsInteger() compare b->AsInteger()) {                                                         \
            pc += 10;                                                                                        \
        } else {                                                                                             \
            BRANCH(8);                                                                                       \
        }                                                                                                    \
        NEXT;                                                                                                \
    }
// The sequence is a variable push (3 bytes), a byte constant push (2), the comparison (1) and the
// branch (3). The constant is therefore at pc + 4, the branch offset at pc + 7 and the next
// instruction at pc + 9. A true comparison falls through and a false one branches. Nothing is
// pushed, but the single instructions would need two free cells, so the block asks for them too
// and leaves an overflow to those instructions.
#define VAR_CONST_COMPARE_BRANCH(label, compare)                                                             \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        if (a >= top || top > end - 2 || a->type != kOSIInteger)                                             \
            SINGLE;                                                                                          \
        if (a->AsInteger() compare MtLong(static_cast<MtInt8>(pc[4]))) {                                     \
            pc += 9;                                                                                         \
        } else {                                                                                             \
            BRANCH(7);                                                                                       \
        }                                                                                                    \
        NEXT;                                                                                                \
    }
// The step of a variable, then its branch to the loop head.
#define STEP(step)                                                                                           \
    McOSIVariant* v = Local(frame, pc + 1);                                                                  \
    if (v >= top || v->type != kOSIInteger)                                                                  \
        SINGLE;                                                                                              \
    v->value = MtULong(v->Word() step 1);                                                                    \
    BRANCH(4);
// The head tests the stepped variable, just checked, against another one or a constant; out of
// the common case the head runs as it stands.
#define INCREMENT_VAR_VAR_COMPARE_BRANCH(label, compare)                                                     \
    label : {                                                                                                \
        STEP(+)                                                                                              \
        McOSIVariant* b = Local(frame, pc + 4);                                                              \
        if (b >= top || top > end - 2 || b->type != kOSIInteger)                                             \
            NEXT;                                                                                            \
        if (v->AsInteger() compare b->AsInteger()) {                                                         \
            pc += 10;                                                                                        \
        } else {                                                                                             \
            BRANCH(8);                                                                                       \
        }                                                                                                    \
        NEXT;                                                                                                \
    }
// After STEP, pc stands at the loop head, so pc[4] and BRANCH(7) refer to the head's bytes and not
// to those of the increment. With fewer than two free cells the step is already complete and must
// not be repeated, so NEXT dispatches the head by itself. A pass that leaves the loop pays twice:
// for the branch back and for the exit.
#define INCREMENT_VAR_CONST_COMPARE_BRANCH(label, compare)                                                   \
    label : {                                                                                                \
        STEP(+)                                                                                              \
        if (top > end - 2)                                                                                   \
            NEXT;                                                                                            \
        if (v->AsInteger() compare MtLong(static_cast<MtInt8>(pc[4]))) {                                     \
            pc += 9;                                                                                         \
        } else {                                                                                             \
            BRANCH(7);                                                                                       \
        }                                                                                                    \
        NEXT;                                                                                                \
    }
// The operands are already on the stack, so no free cells are needed. top goes down first and the
// two values are then read from the cells just above it, which still hold them. The comparison is
// the first byte and the branch offset is at pc + 2.
#define COMPARE_BRANCH(label, compare)                                                                       \
    label : {                                                                                                \
        if (!INTEGERS)                                                                                       \
            SINGLE;                                                                                          \
        top -= 2;                                                                                            \
        if (top[0].AsInteger() compare top[1].AsInteger()) {                                                 \
            pc += 4;                                                                                         \
        } else {                                                                                             \
            BRANCH(2);                                                                                       \
        }                                                                                                    \
        NEXT;                                                                                                \
    }
// Two variable pushes, the operation and the store take 3 + 3 + 1 + 3 = 10 bytes, with the
// destination's index at pc + 8. The destination may be one of the sources, because the result is
// computed before it is stored. Its type is written as well, since it may have held some other
// value that owns nothing.
#define VAR_VAR_OP_STORE(label, op)                                                                          \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        McOSIVariant* b = Local(frame, pc + 4);                                                              \
        McOSIVariant* c = Local(frame, pc + 8);                                                              \
        if (std::max({a, b, c}) >= top || top > end - 2 || a->type != kOSIInteger ||                         \
            b->type != kOSIInteger || !Overwritable(c->type))                                                \
            SINGLE;                                                                                          \
        c->value = MtULong(a->Word() op b->Word());                                                          \
        c->type = kOSIInteger;                                                                               \
        pc += 10;                                                                                            \
        NEXT;                                                                                                \
    }
// The constant is widened with its sign before the unsigned arithmetic: the byte 0xFF becomes a
// word of all ones, and 5 plus that word wraps to 4, just as 5 + -1 should. The byte constant
// makes the sequence one byte shorter than with two variables, so the destination's index is at pc
// + 7.
#define VAR_CONST_OP_STORE(label, op)                                                                        \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        McOSIVariant* c = Local(frame, pc + 7);                                                              \
        if (std::max(a, c) >= top || top > end - 2 || a->type != kOSIInteger || !Overwritable(c->type))      \
            SINGLE;                                                                                          \
        c->value = MtULong(a->Word() op MtULong(static_cast<MtInt8>(pc[4])));                                \
        c->type = kOSIInteger;                                                                               \
        pc += 9;                                                                                             \
        NEXT;                                                                                                \
    }
// Only one cell is filled, but the single instructions hold both operands on the stack at once, so
// two free cells are still required. Seven bytes: two variable pushes and the operation.
#define VAR_VAR_OP(label, op)                                                                                \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        McOSIVariant* b = Local(frame, pc + 4);                                                              \
        if (a >= top || b >= top || top > end - 2 || a->type != kOSIInteger || b->type != kOSIInteger)       \
            SINGLE;                                                                                          \
        *top++ = {kOSIInteger, MtULong(a->Word() op b->Word())};                                             \
        pc += 7;                                                                                             \
        NEXT;                                                                                                \
    }
// As above, with the byte constant at pc + 4 and six bytes in all.
#define VAR_CONST_OP(label, op)                                                                              \
    label : {                                                                                                \
        McOSIVariant* a = Local(frame, pc + 1);                                                              \
        if (a >= top || top > end - 2 || a->type != kOSIInteger)                                             \
            SINGLE;                                                                                          \
        *top++ = {kOSIInteger, MtULong(a->Word() op MtULong(static_cast<MtInt8>(pc[4])))};                   \
        pc += 6;                                                                                             \
        NEXT;                                                                                                \
    }
// The destination must lie below both operands, as they come off the stack; otherwise the store
// would land in a cell that is gone afterwards. Since no trace may be left before SINGLE, both
// tests come before the first write.
#define OP_STORE(label, op)                                                                                  \
    label : {                                                                                                \
        if (!INTEGERS)                                                                                       \
            SINGLE;                                                                                          \
        McOSIVariant* c = Local(frame, pc + 2);                                                              \
        if (c >= top - 2 || !Overwritable(c->type))                                                          \
            SINGLE;                                                                                          \
        c->value = MtULong(top[-2].Word() op top[-1].Word());                                                \
        c->type = kOSIInteger;                                                                               \
        top -= 2;                                                                                            \
        pc += 4;                                                                                             \
        NEXT;                                                                                                \
    }

    // The expansions define the labels whose addresses the tables above take, so a family needs
    // one for each of its columns, under the same name. Each becomes a separate block with its own
    // dispatch at the end.
    VAR_VAR_COMPARE_BRANCH(varVarEqualBranch, ==)
    VAR_VAR_COMPARE_BRANCH(varVarLessBranch, <)
    VAR_VAR_COMPARE_BRANCH(varVarGreaterBranch, >)
    VAR_VAR_COMPARE_BRANCH(varVarLessOrEqualBranch, <=)
    VAR_VAR_COMPARE_BRANCH(varVarGreaterOrEqualBranch, >=)
    VAR_CONST_COMPARE_BRANCH(varConstEqualBranch, ==)
    VAR_CONST_COMPARE_BRANCH(varConstLessBranch, <)
    VAR_CONST_COMPARE_BRANCH(varConstGreaterBranch, >)
    VAR_CONST_COMPARE_BRANCH(varConstLessOrEqualBranch, <=)
    VAR_CONST_COMPARE_BRANCH(varConstGreaterOrEqualBranch, >=)
    INCREMENT_VAR_VAR_COMPARE_BRANCH(incrementVarVarEqualBranch, ==)
    INCREMENT_VAR_VAR_COMPARE_BRANCH(incrementVarVarLessBranch, <)
    INCREMENT_VAR_VAR_COMPARE_BRANCH(incrementVarVarGreaterBranch, >)
    INCREMENT_VAR_VAR_COMPARE_BRANCH(incrementVarVarLessOrEqualBranch, <=)
    INCREMENT_VAR_VAR_COMPARE_BRANCH(incrementVarVarGreaterOrEqualBranch, >=)
    INCREMENT_VAR_CONST_COMPARE_BRANCH(incrementVarConstEqualBranch, ==)
    INCREMENT_VAR_CONST_COMPARE_BRANCH(incrementVarConstLessBranch, <)
    INCREMENT_VAR_CONST_COMPARE_BRANCH(incrementVarConstGreaterBranch, >)
    INCREMENT_VAR_CONST_COMPARE_BRANCH(incrementVarConstLessOrEqualBranch, <=)
    INCREMENT_VAR_CONST_COMPARE_BRANCH(incrementVarConstGreaterOrEqualBranch, >=)
    COMPARE_BRANCH(equalBranch, ==)
    COMPARE_BRANCH(lessBranch, <)
    COMPARE_BRANCH(greaterBranch, >)
    COMPARE_BRANCH(lessOrEqualBranch, <=)
    COMPARE_BRANCH(greaterOrEqualBranch, >=)
    VAR_VAR_OP_STORE(varVarAddStore, +)
    VAR_VAR_OP_STORE(varVarSubtractStore, -)
    VAR_VAR_OP_STORE(varVarMultiplyStore, *)
    VAR_CONST_OP_STORE(varConstAddStore, +)
    VAR_CONST_OP_STORE(varConstSubtractStore, -)
    VAR_CONST_OP_STORE(varConstMultiplyStore, *)
    VAR_VAR_OP(varVarAdd, +)
    VAR_VAR_OP(varVarSubtract, -)
    VAR_VAR_OP(varVarMultiply, *)
    VAR_CONST_OP(varConstAdd, +)
    VAR_CONST_OP(varConstSubtract, -)
    VAR_CONST_OP(varConstMultiply, *)
    OP_STORE(addStore, +)
    OP_STORE(subtractStore, -)
    OP_STORE(multiplyStore, *)
#undef OP_STORE
#undef VAR_CONST_OP
#undef VAR_VAR_OP
#undef VAR_CONST_OP_STORE
#undef VAR_VAR_OP_STORE
#undef COMPARE_BRANCH
#undef INCREMENT_VAR_CONST_COMPARE_BRANCH
#undef INCREMENT_VAR_VAR_COMPARE_BRANCH
#undef VAR_CONST_COMPARE_BRANCH
#undef VAR_VAR_COMPARE_BRANCH

#define STEP_BRANCH(label, step)                                                                             \
    label : {                                                                                                \
        STEP(step)                                                                                           \
        NEXT;                                                                                                \
    }
    STEP_BRANCH(incrementBranch, +)
    STEP_BRANCH(decrementBranch, -)
#undef STEP_BRANCH
#undef STEP
varBranch : {
    McOSIVariant* a = Local(frame, pc + 1);
    // The single instructions would push the variable first, so a full stack is left to them.
    // Types other than integer and nothing have no quick truth test here.
    if (a >= top || top == end || (a->type != kOSIInteger && a->type != kOSINothing))
        SINGLE;
    // A non-zero integer goes on after the three bytes of the push and the three of the branch;
    // zero and nothing both take the branch.
    if (a->type == kOSIInteger && a->Word() != 0) {
        pc += 6;
    } else {
        BRANCH(4);
    }
    NEXT;
}
call : {
    // The target is the operand of the constant push at the start of the sequence, and the
    // argument count is the byte after the jump's opcode at pc + 5.
    MtUInt64 target = MrOSIReadU32(pc + 1);
    int n = pc[6];
    // The return frame takes one more cell, as the target never gets a cell that it could reuse,
    // unlike in the jump block.
    if (top == end || top - s.mFloor < n)
        SINGLE;
    // The return frame goes below the n arguments.
    for (McOSIVariant* p = top; p != top - n; --p)
        p[0] = p[-1];
    // With n = 2, the cells [a, b] become [return frame, a, b] and top rises by one. With n = 0
    // the loop does nothing and the frame goes into the cell at top. The return address lies
    // behind the whole seven-byte sequence.
    top[-n] = {kOSIReturnFrame, MtOSIWord(pc + 7 - image)};
    ++top;
    pc = image + target;
    frame = s.mFramePtr = FrameBelow(top, s.mStack);
    SPEND;
    NEXT;
}
// The array, and the object below, stay in their variables while the sequence runs, so
// their reference counts need not go up and down again.
arrayRead : {
    McOSIVariant* a = Local(frame, pc + 1);
    McOSIVariant* i = Local(frame, pc + 4);
    // Two free cells, because the single instructions push both the array and the index before
    // they read the element.
    if (a >= top || i >= top || top > end - 2 || a->type != kOSIArray || i->type != kOSIInteger)
        SINGLE;
    McOSIArray* array = a->AsPointer<McOSIArray>();
    // The word is unsigned, so this one test catches negative indices as well as those past the
    // end.
    if (i->Word() >= array->size())
        SINGLE;
    const McOSIVariant& element = (*array)[i->Word()];
    if (element.type == kOSIString || element.type == kOSIStringTable)
        SINGLE;
    *top++ = Share(element);
    pc += 7;
    NEXT;
}
arrayWrite : {
    McOSIVariant* a = Local(frame, pc + 1);
    McOSIVariant* i = Local(frame, pc + 4);
    McOSIVariant* v = Local(frame, pc + 7);
    // Three pushes come before the single store, hence three free cells. The value stays in its
    // variable while the array gets a copy, so strings, which Share does not duplicate, are
    // refused.
    if (a >= top || i >= top || v >= top || top > end - 3 || a->type != kOSIArray || i->type != kOSIInteger ||
        v->type == kOSIString || v->type == kOSIStringTable)
        SINGLE;
    McOSIArray* array = a->AsPointer<McOSIArray>();
    // The old element is overwritten without a release, so it must not own anything.
    if (i->Word() >= array->size() || (*array)[i->Word()].OwnsPayload())
        SINGLE;
    (*array)[i->Word()] = Share(*v);
    pc += 10;
    NEXT;
}
arrayAppend : {
    McOSIVariant* a = Local(frame, pc + 1);
    McOSIVariant* v = Local(frame, pc + 4);
    // Strings are refused because the value ends up in two places, the variable and the array.
    if (a >= top || v >= top || top > end - 2 || a->type != kOSIArray || v->type == kOSIString ||
        v->type == kOSIStringTable)
        SINGLE;
    // Growing may fail; until it has succeeded nothing is changed, and the machine's state
    // is that of the start of the sequence.
    thePC = pc;
    s.mTopOfStack = top;
    a->AsPointer<McOSIArray>()->Append(*v);
    // Append takes no reference for its copy, so the count is raised here and the returned copy is
    // dropped. This comes after Append on purpose: if growing fails, an object or array must not
    // be left with a reference nobody holds.
    Share(*v);
    pc += 7;
    NEXT;
}
memberRead : {
    McOSIVariant* o = Local(frame, pc + 1);
    if (o >= top || top == end || o->type != kOSIObject)
        SINGLE;
    // The member number sits at pc + 4, after the variable push and the opcode of the read. A null
    // result means there is no such property, and the single instructions deal with that.
    McOSIVariant* property = o->AsPointer<McOSIObject>()->GetProperty(ReadU16(pc + 4));
    if (!property || property->type == kOSIString || property->type == kOSIStringTable)
        SINGLE;
    *top++ = Share(*property);
    pc += 6;
    NEXT;
}
memberWrite : {
    McOSIVariant* o = Local(frame, pc + 1);
    MtUInt16 member = ReadU16(pc + 4);
    // The value to store is already on the stack, so there has to be a cell above the floor; the
    // free cell is the one the push of the object would take.
    if (o >= top || top == end || top == s.mFloor || o->type != kOSIObject ||
        member >= theScript->MemberCount())
        SINGLE;
    McOSIVariant* property = o->AsPointer<McOSIObject>()->GetProperty(member);
    // As with a variable, the old value must own nothing, because it is overwritten without a
    // release. The new one is moved off the stack and keeps its count.
    if (!property || property->OwnsPayload())
        SINGLE;
    *property = *--top;
    pc += 6;
    NEXT;
}
returnVar : {
    McOSIVariant* a = Local(frame, pc + 1);
    // The single instructions push the variable before returning, so a full stack is left to them.
    if (a >= top || top == end)
        SINGLE;
    // The pushed copy of a would be the cell the return takes as its result.
    McOSIVariant* p = ReturnFrameAbove(top + 1, s.mFloor);
    // The result is a plain copy without a new reference, so the variable must not own anything.
    if (!p || a->OwnsPayload() || p[-1].value > codeEnd)
        SINGLE;
    // The address is read before the copy overwrites the return frame. The variable is still
    // intact when it is copied, as dropping its cell only means moving top afterwards.
    pc = image + p[-1].value;
    p[-1] = *a;
    top = p;
    frame = s.mFramePtr = FrameBelow(top, s.mStack);
    SPEND;
    NEXT;
}
// The machine's members are brought up to date before the handler runs and read back after it,
// because a handler may move the program counter, the top and the frame. The handler is chosen by
// the byte in the image and not by the fused one, and it finds thePC on its own opcode, which it
// has to step over itself.
generic : {
    thePC = pc;
    s.mTopOfStack = top;
    bool goOn = (this->*handlers[*pc])();
    pc = thePC;
    top = s.mTopOfStack;
    frame = s.mFramePtr;
    if (goOn)
        NEXT;
    // The handler has left the state in the members, so nothing needs to be written back before
    // leaving.
    return;
}
#undef BRANCH
#undef SPEND
#undef SINGLE
#undef BINARY
#undef INTEGERS
#undef NEXT
}
