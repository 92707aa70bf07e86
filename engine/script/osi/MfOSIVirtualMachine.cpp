/*
 * Runs script functions on a checked value stack. Call and CallWithReturn push a marker that saves
 * the code position, SetPCAndArgs looks up the function and pushes its arguments, and Run executes
 * handlers until one returns false, leaving the result on top. The stack is then unwound to the
 * marker, which lets native code called by a script start another call on the same machine. The
 * rest converts values, creates objects and fills the table that maps each opcode byte to its
 * handler.
 */
#include "script/osi/MfOSIVirtualMachine.h"

#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIFusedCode.h"
#include "script/osi/MfOSINumberText.h"
#include "script/osi/MfOSIObject.h"
#include "script/osi/MfOSIOpcodes.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <typeinfo>

namespace {

// Stands for a null thePC in a saved word; code positions are saved as offsets from the start of
// the image, which never get this large.
constexpr MtOSIWord kNoSavedPC = ~MtOSIWord(0);

using VM = McOSIVirtualMachine;

} // namespace

McOSIVirtualMachine::McOSIVirtualMachine(McOSIScript* script) : theScript(script) {}

McOSIVirtualMachine::~McOSIVirtualMachine()
{
    theScript = nullptr;
    // Takes the cells down directly and not through Pop, which would stop at mFloor. Markers own
    // no payload, so Dispose passes over them.
    while (theStack.mTopOfStack != theStack.mStack)
        (--theStack.mTopOfStack)->Dispose();
}

void McOSIVirtualMachine::Message(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(mMessageBuffer, sizeof mMessageBuffer, format, args);
    va_end(args);
}

void McOSIVirtualMachine::Error(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Text longer than the buffer is cut off, and the buffer is always terminated.
    std::vsnprintf(mErrorBuffer, sizeof mErrorBuffer, format, args);
    va_end(args);
    // The finished text is passed through "%s", so a percent sign in it is not taken for a format.
    MrOSIError("%s", mErrorBuffer);
}

void McOSIVirtualMachine::ImageError(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::vsnprintf(mErrorBuffer, sizeof mErrorBuffer, format, args);
    va_end(args);
    // With a script attached the error is raised through it; a machine without one falls back to
    // the plain script error.
    if (theScript)
        theScript->Raise(mErrorBuffer);
    MrOSIError("%s", mErrorBuffer);
}

// Runs a function for its effects and drops the result. A machine nobody holds, as CreateVM
// returns it, reaches Free at the end of the call, so a caller that wants to use it again must
// hold a reference.
void McOSIVirtualMachine::Call(const char* name, McOSIVariant a0, McOSIVariant a1, McOSIVariant a2,
                               McOSIVariant a3, McOSIVariant a4, McOSIVariant a5, McOSIVariant a6,
                               McOSIVariant a7, McOSIVariant a8, McOSIVariant a9)
{
    // This extra reference keeps the machine alive between the end of CallWithReturn and the
    // disposal of the result. From 0 the count goes to 1 here and 2 inside, back to 1, and to 0 at
    // the end.
    ++mRefCount;
    McOSIVariant result;
    MrGuard([&] { result = CallWithReturn(name, a0, a1, a2, a3, a4, a5, a6, a7, a8, a9); },
            [&](const McCatchMessage&) {
                if (--mRefCount <= 0)
                    Free();
                return true;
            });
    result.Dispose();
    if (--mRefCount <= 0)
        Free();
}

// Takes over the payloads of all ten arguments whatever the outcome, and gives the caller
// ownership of the result. An unknown function name is not an error: it leaves a message and
// returns nothing.
McOSIVariant McOSIVirtualMachine::CallWithReturn(const char* name, McOSIVariant a0, McOSIVariant a1,
                                                 McOSIVariant a2, McOSIVariant a3, McOSIVariant a4,
                                                 McOSIVariant a5, McOSIVariant a6, McOSIVariant a7,
                                                 McOSIVariant a8, McOSIVariant a9)
{
    const McOSICallBudget budget(name);
    McOSIVariant args[kOSIMaxArguments] = {a0, a1, a2, a3, a4, a5, a6, a7, a8, a9};
    McOSIStack& s = theStack;
    // Tested before anything is changed, so there is nothing to unwind. Left to the Push of the
    // marker, the overflow would free the marker alone and the arguments would leak.
    if (s.mTopOfStack == s.mStack + McOSIStack::kSize) {
        for (McOSIVariant& a : args)
            a.Dispose();
        MrOSIError("Stack overflow");
    }

    ++mRefCount;
    // Cell where this call begins. If 12 cells are in use, the marker goes into cell 12 and the
    // arguments start at cell 13, which becomes both the floor and the frame pointer.
    McOSIVariant* bottom = s.mTopOfStack;
    McOSIVariant* outerFloor = s.mFloor;
    s.Push({kOSIStackBottom, SavedPC()});
    // Placing the floor above the marker keeps the called script from popping it or any cell of an
    // outer call.
    s.mFloor = bottom + 1;
    s.FindFrame();
    ++s.mContextDepth;

    // Leaves the stack as it was before the call, whether the call ends normally or not.
    auto unwind = [&] {
        // The marker carries the caller's code position, so it is read before the cells are taken
        // down.
        MtOSIWord saved = bottom->value;
        while (s.mTopOfStack != bottom)
            (--s.mTopOfStack)->Dispose();
        s.mFloor = outerFloor;
        // An outer call is still running when the depth stays above 0. Its frame pointer was
        // overwritten by this call and is found again by scanning from the restored top.
        if (--s.mContextDepth > 0)
            s.FindFrame();
        RestorePC(saved);
    };

    McOSIVariant result;
    MrGuard(
        [&] {
            if (SetPCAndArgs(name, args)) {
                Run();
                // Popped without disposing, so the payload moves to result before unwind clears
                // what is left.
                result = s.Pop(false);
            } else {
                Message("Unable to locate function %s in scripts", name);
                // SetPCAndArgs leaves the arguments alone when it returns false, so they are freed
                // here.
                for (McOSIVariant& a : args)
                    a.Dispose();
            }
        },
        [&](const McCatchMessage& failure) {
            // A script error that leaves the outermost call ends the game: say which, and where.
            if (failure.mError == kOSIError && s.mContextDepth == 1) {
                MrOSINameErrorSource(theScript->Source().c_str());
                __MrDebugMessageRelease(McOSICallBudget::StoppedOnRequest()
                                            ? "Script function %s stopped on request: %s"
                                            : "Script function %s stopped on an error: %s",
                                        name, MrOSILastErrorReason());
            }
            // Comes after the report, which needs mContextDepth as it was during the call.
            unwind();
            if (--mRefCount <= 0)
                Free();
            return true;
        });
    unwind();
    if (--mRefCount <= 0)
        Free();
    return result;
}

// Points thePC at the function and moves its arguments to the stack. When it returns false nothing
// has been touched and the caller still owns args; otherwise they have all been pushed or
// disposed, also when an error is raised.
bool McOSIVirtualMachine::SetPCAndArgs(const char* name, McOSIVariant* args)
{
    McOSIFunctionDescription function = theScript->FindFunction(name);
    if (!function.mCode)
        return false;
    thePC = const_cast<MtUInt8*>(function.mCode);
    int count = function.mParameterCount;
    // Room for all parameters is checked up front, so no Push can fail with half of the arguments
    // handed over. Usage is measured from mStack and not from mFloor, because the cells of outer
    // calls fill the same array.
    if (count > kOSIMaxArguments || count > McOSIStack::kSize - (theStack.mTopOfStack - theStack.mStack)) {
        for (int i = 0; i < kOSIMaxArguments; ++i)
            args[i].Dispose();
        if (count > kOSIMaxArguments)
            Error("Too many args required (max 10) to call requested entry point.");
        MrOSIError("Stack overflow");
    }
    // A function with 3 parameters gets args 0 to 2 pushed in order, so they become frame cells 0
    // to 2; the other 7 are freed.
    for (int i = 0; i < kOSIMaxArguments; ++i) {
        if (i < count)
            theStack.Push(args[i]);
        else
            args[i].Dispose();
    }
    return true;
}

void McOSIVirtualMachine::Run()
{
    // A derived machine may override any handler, so it dispatches through the table.
    if (typeid(*this) == typeid(McOSIVirtualMachine))
        return RunInline();
    // The opcode is one byte and the table has 256 entries, so no range check is needed. The loop
    // never moves thePC itself; each handler has to do that.
    while ((this->*handlers[*thePC])()) {
    }
}

// Turns an offset into a code address. The full 64-bit offset is checked before it is added, so a
// bad one never becomes a pointer.
MtUInt8* McOSIVirtualMachine::CodeAt(MtUInt64 offset)
{
    if (!theScript->IsCodeOffset(offset))
        ImageError("Jump outside the script code");
    return theScript->Data() + offset;
}

// Saves the position as an offset, the form in which script values keep code positions. RestorePC
// is the inverse.
MtOSIWord McOSIVirtualMachine::SavedPC() const
{
    return thePC ? MtOSIWord(thePC - theScript->Data()) : kNoSavedPC;
}

void McOSIVirtualMachine::RestorePC(MtOSIWord saved)
{
    thePC = saved == kNoSavedPC ? nullptr : theScript->Data() + saved;
}

McOSIVariant McOSIVirtualMachine::ConvertStringIDToDynamicString(const McOSIVariant& constantString)
{
    // A constant string value holds its number in the low 16 bits.
    return MrOSINewString(ConstantText(MtUInt16(constantString.value)));
}

_McBaseString McOSIVirtualMachine::ConstantText(MtUInt16 number)
{
    if (number >= theScript->ConstantStringCount())
        ImageError("Reference to undefined constant string %u", number);
    return theScript->ConstantString(number);
}

// Returns a new value with a payload of its own, or type kOSINoType when the source cannot be
// converted to the integer, float or string asked for. The caller still owns source afterwards and
// must dispose it.
McOSIVariant McOSIVirtualMachine::ConvertVariant(McOSIVariant& source, MtUInt16 target)
{
    // Equal types are settled first, so this works for every type, including those the switch
    // refuses.
    if (target == source.type)
        return source.Duplicate();
    switch (target) {
    case kOSIInteger:
        if (source.type == kOSIConstantString)
            source = ConvertStringIDToDynamicString(source);
        if (source.type == kOSIString)
            return McOSIVariant::Integer(MrOSITextToInteger(MrOSIStringText(source).c_str()));
        if (source.type == kOSIFloat)
            return McOSIVariant::Integer(MrOSIFloatToInteger(source.AsFloat()));
        return {kOSINoType, 0};
    case kOSIFloat:
        if (source.type == kOSIInteger)
            return McOSIVariant::Float(float(source.AsInteger()));
        if (source.type == kOSIConstantString)
            source = ConvertStringIDToDynamicString(source);
        if (source.type == kOSIString)
            return McOSIVariant::Float(float(MrOSITextToDouble(MrOSIStringText(source).c_str())));
        return {kOSINoType, 0};
    case kOSIString: {
        char text[64];
        if (source.type == kOSIInteger) {
            // The longest result, -2147483648, has 11 characters and fits easily.
            std::snprintf(text, sizeof text, "%d", source.AsInteger());
            return MrOSINewString(text, MtULong(std::strlen(text)));
        }
        if (source.type == kOSIConstantString)
            return ConvertStringIDToDynamicString(source);
        if (source.type == kOSIFloat) {
            MtULong length = MrOSIFormatFloat(source.AsFloat(), text, sizeof text);
            return MrOSINewString(text, length);
        }
        return {kOSINoType, 0};
    }
    default:
        Error("Requested variant conversion unimplimented.  Recompile to debug for types");
    }
    return {};
}

McOSIVariant McOSIVirtualMachine::ConstructObject(MtUInt16 classId)
{
    // The class is looked up before anything is allocated, so an undefined id raises the image
    // error with nothing to free.
    const MtUInt8* record = theScript->FindClass(classId);
    if (!record)
        ImageError("Reference to undefined class %u", classId);
    return McOSIVariant::Pointer(
        kOSIObject, new McOSIObject(classId, record, MrOSIClassPropertyCount(record), theScript));
}

bool McOSIVirtualMachine::BCLNop()
{
    ++thePC;
    return true;
}

bool McOSIVirtualMachine::BCLHalt()
{
    ++thePC;
    // Run's caller pops a result, so a halt has to leave one; the pushed value holds nothing.
    theStack.Push({});
    // Returning false ends the loop in Run.
    return false;
}

bool McOSIVirtualMachine::BCLDebugOn()
{
    ++thePC;
    Error("Debugger not enabled! but encountered DebugOn");
    return false;
}

bool McOSIVirtualMachine::BCLDebugOff()
{
    ++thePC;
    Error("Debugger not enabled! but encountered DebugOff");
    return false;
}

bool McOSIVirtualMachine::BCLLineNumber()
{
    // Skips the opcode byte and 4 operand bytes, which are not read. The two Alt forms have the
    // same length.
    thePC += 5;
    return true;
}

bool McOSIVirtualMachine::BCLLineNumberAlt1()
{
    thePC += 5;
    return true;
}

bool McOSIVirtualMachine::BCLLineNumberAlt2()
{
    thePC += 5;
    return true;
}

bool McOSIVirtualMachine::BCLUnused()
{
    // thePC stays on the offending byte.
    Error("Call of undefined instruction");
    return false;
}

// Builds the table from opcode byte to handler. If two opcode constants had the same value, the
// later assignment would win without any warning.
constexpr std::array<VM::Handler, 256> McOSIVirtualMachine::MakeHandlers()
{
    std::array<VM::Handler, 256> h{};
    // Filling first means that a byte without an instruction raises a script error; an entry left
    // null would be undefined behaviour when called.
    h.fill(&VM::BCLUnused);
    h[kOpNop] = &VM::BCLNop;
    h[kOpDebugOn] = &VM::BCLDebugOn;
    h[kOpDebugOff] = &VM::BCLDebugOff;
    h[kOpLineNumber] = &VM::BCLLineNumber;
    h[kOpLineNumberAlt1] = &VM::BCLLineNumberAlt1;
    h[kOpLineNumberAlt2] = &VM::BCLLineNumberAlt2;
    h[kOpSetMemberValue] = &VM::BCLSetMemberValue;
    h[kOpGetMemberValue] = &VM::BCLGetMemberValue;
    h[kOpGetMemberFunction] = &VM::BCLGetMemberFunction;
    h[kOpCreateObject] = &VM::BCLCreateObject;
    h[kOpMemberFunctionArgumentCheck] = &VM::BCLMemberFunctionArgumentCheck;
    h[kOpSetThisMemberValue] = &VM::BCLSetThisMemberValue;
    h[kOpGetThisMemberValue] = &VM::BCLGetThisMemberValue;
    h[kOpGetThisMemberFunction] = &VM::BCLGetThisMemberFunction;
    h[kOpGetMemberValueFromString] = &VM::BCLGetMemberValueFromString;
    h[kOpGetMemberFunctionFromString] = &VM::BCLGetMemberFunctionFromString;
    h[kOpSetMemberValueFromString] = &VM::BCLSetMemberValueFromString;
    h[kOpGetVariableValue] = &VM::BCLGetVariableValue;
    h[kOpSetVariableValue] = &VM::BCLSetVariableValue;
    h[kOpCreateStackVariables] = &VM::BCLCreateStackVariables;
    h[kOpIncrementVariable] = &VM::BCLIncrementVariable;
    h[kOpDecrementVariable] = &VM::BCLDecrementVariable;
    h[kOpPop] = &VM::BCLPop;
    h[kOpPopN] = &VM::BCLPopN;
    h[kOpSwap] = &VM::BCLSwap;
    h[kOpPull] = &VM::BCLPull;
    h[kOpDupN] = &VM::BCLDupN;
    h[kOpDup] = &VM::BCLDup;
    h[kOpPushConstanti32] = &VM::BCLPushConstanti32;
    h[kOpPushConstanti24] = &VM::BCLPushConstanti24;
    h[kOpPushConstanti16] = &VM::BCLPushConstanti16;
    h[kOpPushConstanti8] = &VM::BCLPushConstanti8;
    h[kOpPushConstantf32] = &VM::BCLPushConstantf32;
    h[kOpPushConstant0] = &VM::BCLPushConstant0;
    h[kOpPushConstantString] = &VM::BCLPushConstantString;
    h[kOpPushNothing] = &VM::BCLPushNothing;
    h[kOpPushConstantColor8888] = &VM::BCLPushConstantColor8888;
    h[kOpPushConstantColor5551] = &VM::BCLPushConstantColor5551;
    h[kOpJumpRelative] = &VM::BCLJumpRelative;
    h[kOpJumpAbsolute] = &VM::BCLJumpAbsolute;
    h[kOpReturn] = &VM::BCLReturn;
    h[kOpCompareAndBranchIfFalse] = &VM::BCLCompareAndBranchIfFalse;
    h[kOpBranchAlways] = &VM::BCLBranchAlways;
    h[kOpEqualTo] = &VM::BCLEqualTo;
    h[kOpLessThan] = &VM::BCLLessThan;
    h[kOpGreaterThan] = &VM::BCLGreaterThan;
    h[kOpLessOrEqual] = &VM::BCLLessOrEqual;
    h[kOpGreaterOrEqual] = &VM::BCLGreaterOrEqual;
    h[kOpAnd] = &VM::BCLAnd;
    h[kOpOr] = &VM::BCLOr;
    h[kOpNot] = &VM::BCLNot;
    h[kOpBitwiseAnd] = &VM::BCLBitwiseAnd;
    h[kOpBitwiseOr] = &VM::BCLBitwiseOr;
    h[kOpBitwiseXor] = &VM::BCLBitwiseXor;
    h[kOpAdd] = &VM::BCLAdd;
    h[kOpSubtract] = &VM::BCLSubtract;
    h[kOpMultiply] = &VM::BCLMultiply;
    h[kOpDivide] = &VM::BCLDivide;
    h[kOpPower] = &VM::BCLPower;
    h[kOpModulus] = &VM::BCLModulus;
    h[kOpBitwiseNot] = &VM::BCLBitwiseNot;
    h[kOpShiftLeft] = &VM::BCLShiftLeft;
    h[kOpShiftRight] = &VM::BCLShiftRight;
    h[kOpIncrement] = &VM::BCLIncrement;
    h[kOpDecrement] = &VM::BCLDecrement;
    h[kOpGetGameVariable] = &VM::BCLGetGameVariable;
    h[kOpSetGameVariable] = &VM::BCLSetGameVariable;
    h[kOpCallGameFunction] = &VM::BCLCallGameFunction;
    h[kOpCallGameFunctionFromString] = &VM::BCLCallGameFunctionFromString;
    h[kOpCallGameFunctionDirect] = &VM::BCLCallGameFunctionDirect;
    h[kOpCreateArray] = &VM::BCLCreateArray;
    h[kOpGetArrayValue] = &VM::BCLGetArrayValue;
    h[kOpElementsInArray] = &VM::BCLElementsInArray;
    h[kOpSetArrayValue] = &VM::BCLSetArrayValue;
    h[kOpAppendToArray] = &VM::BCLAppendToArray;
    h[kOpRemoveFromArray] = &VM::BCLRemoveFromArray;
    h[kOpInsertIntoArray] = &VM::BCLInsertIntoArray;
    h[kOpSetRedValue] = &VM::BCLSetRedValue;
    h[kOpSetGreenValue] = &VM::BCLSetGreenValue;
    h[kOpSetBlueValue] = &VM::BCLSetBlueValue;
    h[kOpSetAlphaValue] = &VM::BCLSetAlphaValue;
    h[kOpGetRedValue] = &VM::BCLGetRedValue;
    h[kOpGetGreenValue] = &VM::BCLGetGreenValue;
    h[kOpGetBlueValue] = &VM::BCLGetBlueValue;
    h[kOpGetAlphaValue] = &VM::BCLGetAlphaValue;
    h[kOpConvertToString] = &VM::BCLConvertToString;
    h[kOpConvertToFloat] = &VM::BCLConvertToFloat;
    h[kOpConvertToInteger] = &VM::BCLConvertToInteger;
    h[kOpIsInteger] = &VM::BCLIsInteger;
    h[kOpIsFloat] = &VM::BCLIsFloat;
    h[kOpIsString] = &VM::BCLIsString;
    h[kOpIsAnObject] = &VM::BCLIsAnObject;
    h[kOpIsGameObject] = &VM::BCLIsGameObject;
    h[kOpIsArray] = &VM::BCLIsArray;
    h[kOpGetObjectClassID] = &VM::BCLGetObjectClassID;
    // An opcode missing from this list keeps BCLUnused, so a new instruction needs its line here
    // to be reached through the table.
    h[kOpHalt] = &VM::BCLHalt;
    return h;
}

// One table serves all machines. A pointer to a virtual member calls the override of the actual
// object, so a derived machine needs no table of its own. MakeHandlers has to be defined above
// this line for the compiler to evaluate it at compile time.
const std::array<VM::Handler, 256> McOSIVirtualMachine::handlers = MakeHandlers();
