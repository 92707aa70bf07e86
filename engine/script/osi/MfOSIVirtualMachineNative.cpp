// Calls of native functions registered with the script system, and the game-variable
// opcodes.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSICallBudget.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIFusedCode.h"
#include "script/osi/MfOSIOpcodes.h"

#include <string>

namespace {

// Why a native call failed, for the line that names the call: a script error's own text, or the
// code of any other error.
std::string FailureReason(const McCatchMessage& failure)
{
    if (failure.mError == kOSIError)
        return MrOSILastErrorReason();
    const auto code = MtULong(failure.mError.mError);
    return std::string("error '") + char(code >> 24) + char(code >> 16) + char(code >> 8) + char(code) + "'";
}

// Whether the failure is the budget's stop of the running call, which passes up through the calls
// into the game that enclose it as it was raised.
bool StoppedByTheBudget(const McCatchMessage& failure)
{
    return failure.mError == kOSIError && McOSICallBudget::Ended();
}

// The class named by a call by name, or nothing when the number names no constant.
const char* ClassName(const McOSIScript& script, MtUInt16 number)
{
    return number < script.ConstantStringCount() ? script.ConstantString(number).c_str() : "";
}

} // namespace

bool McOSIVirtualMachine::BCLGetGameVariable()
{
    theScript->GetStringTableToken(U16(1));
    theScript->GetStringTableToken(U16(3));
    thePC += 5;
    return true;
}

bool McOSIVirtualMachine::BCLSetGameVariable()
{
    theScript->GetStringTableToken(U16(1));
    theScript->GetStringTableToken(U16(3));
    thePC += 5;
    return true;
}

// Converts the count arguments on top of the stack (argument 0 deepest) to the registered
// types, calls the function and leaves its result in place of the arguments.
bool McOSIVirtualMachine::CallNative(const McOSISystem::RegisteredFunction& record, int count,
                                     bool guardEachArgument)
{
    if (count > record.mMaxArgs)
        Error("Too many parameters passed to game function");
    if (count < record.mMinArgs)
        Error("Too few parameters passed to game function");
    if (count > theStack.Depth())
        Error("Stack underflow");

    MtOSIWord words[kOSIMaxArguments] = {};
    for (int i = 0; i < count; ++i) {
        McOSIVariant& cell = theStack.Peek(count - i);
        MtUInt16 type = record.mArgTypes[i];
        if (type == kOSIByReference) {
            // The function sees the argument's whole cell and may replace it in place.
            words[i] = MtOSIWord(reinterpret_cast<std::uintptr_t>(&cell));
            continue;
        }
        if (cell.type != type) {
            McOSIVariant converted;
            if (guardEachArgument)
                MrGuard([&] { converted = ConvertVariant(cell, type); },
                        [&](const McCatchMessage&) -> bool {
                            Error(
                                "Argument type mismatch in call to game function (argument %d [zero based])",
                                i);
                            return true;
                        });
            else
                converted = ConvertVariant(cell, type);
            theStack.PushInto(count - i, converted);
        }
        if (MrOSIIsGameObject(type)) {
            // The script holds a handle; the function gets the object.
            MxReferenceCountable* object = GetGlobalOSISystem().NativeObjects().Find(cell.Word(), type);
            if (!object)
                Error("Reference to a native object that no longer exists");
            words[i] = MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
            continue;
        }
        words[i] = cell.value;
    }

    McOSIVariant result;
    {
        const McOSICallBudget::McGameCall running(record.mName.c_str());
        MrGuard(
            [&] {
                result = record.mFunction(this, words[0], words[1], words[2], words[3], words[4], words[5],
                                          words[6], words[7], words[8], words[9]);
            },
            [](const McCatchMessage&) { return true; });
    }
    for (int i = 0; i < count; ++i)
        theStack.Pop(true);
    theStack.Push(result);
    // The call may have taken long: the stack holds its result, so a stop leaves nothing behind.
    McOSICallBudget::GameCallMade();
    return true;
}

// Each call into the game is paid from the running call's budget before it is made. A failure in
// the call is told with the call's name, except the budget's own stop, which ends every call
// that encloses it and passes through them as it was raised.
bool McOSIVirtualMachine::BCLCallGameFunction()
{
    McOSICallBudget::Spend(McOSICallBudget::kGameCallTransfers);
    MtUInt8* instruction = thePC;
    MtUInt16 classNumber = U16(1);
    MtUInt16 functionNumber = U16(3);
    int count = U8(5);
    thePC += 6;
    McOSIToken classToken = theScript->GetStringTableToken(classNumber);
    McOSIToken functionToken = theScript->GetStringTableToken(functionNumber);
    const McOSISystem::RegisteredFunction* record =
        GetGlobalOSISystem().FindFunction(functionToken, classToken);
    if (!record)
        MrOSIError("Call to unregistered Game Function %s.%s", theScript->ConstantString(classNumber).c_str(),
                   theScript->ConstantString(functionNumber).c_str());
    MrGuard([&] { CallNative(*record, count, false); },
            [&](const McCatchMessage& failure) -> bool {
                if (!StoppedByTheBudget(failure))
                    Error("Script is calling %s.%s: %s", theScript->ConstantString(classNumber).c_str(),
                          theScript->ConstantString(functionNumber).c_str(), FailureReason(failure).c_str());
                return true;
            });
    // Later runs of this call site go straight to the record, through its handle.
    instruction[0] = kOpCallGameFunctionDirect;
    for (int b = 0; b < 4; ++b)
        instruction[1 + b] = MtUInt8(record->mHandle >> (8 * b));
    if (mFusedCode)
        mFusedCode->Rewritten(*theScript, MtULong(instruction - theScript->Data()), 5);
    return true;
}

bool McOSIVirtualMachine::BCLCallGameFunctionFromString()
{
    McOSICallBudget::Spend(McOSICallBudget::kGameCallTransfers);
    MtUInt16 classNumber = U16(1);
    int count = U8(3);
    thePC += 4;
    McOSIVariantHolder name(theStack.Pop(false));
    McOSIString function;
    if (name.Get().type == kOSIConstantString)
        function = ConstantText(MtUInt16(name.Get().value));
    else if (name.Get().type == kOSIString)
        function = MrOSIStringText(name.Get());
    else
        Error("Invalid member type for function call (must be a string)");
    MrGuard(
        [&] {
            McOSIToken classToken = theScript->GetStringTableToken(classNumber);
            McOSIToken functionToken = McOSISystem::GetToken(function.c_str());
            const McOSISystem::RegisteredFunction* record =
                GetGlobalOSISystem().FindFunction(functionToken, classToken);
            if (!record)
                MrOSIError("Call to unregistered Game Function %s.%s", ClassName(*theScript, classNumber),
                           function.c_str());
            CallNative(*record, count, true);
        },
        [&](const McCatchMessage& failure) -> bool {
            if (!StoppedByTheBudget(failure))
                Error("Script is calling %s.%s: %s", ClassName(*theScript, classNumber), function.c_str(),
                      FailureReason(failure).c_str());
            return true;
        });
    return true;
}

bool McOSIVirtualMachine::BCLCallGameFunctionDirect()
{
    McOSICallBudget::Spend(McOSICallBudget::kGameCallTransfers);
    MtULong handle = U32(1);
    int count = U8(5);
    thePC += 6;
    const McOSISystem::RegisteredFunction* record = GetGlobalOSISystem().FunctionFromHandle(handle);
    if (!record)
        Error("Script is calling a game function directly.");
    MrGuard([&] { CallNative(*record, count, false); },
            [&](const McCatchMessage& failure) -> bool {
                if (!StoppedByTheBudget(failure))
                    Error("Script is calling %s: %s", record->mName.c_str(), FailureReason(failure).c_str());
                return true;
            });
    return true;
}
