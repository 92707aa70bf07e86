#pragma once
// The script machine: runs the bytecode of one image, called by name from native code with
// up to ten arguments. Calls nest: a native method the script calls may call back in.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIStack.h"
#include "script/osi/MfOSIString.h"

#include <array>
#include <memory>

class McOSIArray;
class McOSIFusedCode;
class McOSIObject;

class McOSIVirtualMachine : public MxReferenceCountable {
public:
    // Takes over the script. The reference count is 0 until a holder takes one.
    explicit McOSIVirtualMachine(McOSIScript* script);
    ~McOSIVirtualMachine() override;

    virtual void Message(const char* format, ...) __attribute__((format(printf, 2, 3)));
    [[noreturn]] virtual void Error(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // The same for a reference the image does not hold (a damaged image), naming the image's file.
    [[noreturn]] void ImageError(const char* format, ...) __attribute__((format(printf, 2, 3)));

    // Runs the named function and disposes its result. Every argument is consumed.
    void Call(const char* name, McOSIVariant a0 = {}, McOSIVariant a1 = {}, McOSIVariant a2 = {},
              McOSIVariant a3 = {}, McOSIVariant a4 = {}, McOSIVariant a5 = {}, McOSIVariant a6 = {},
              McOSIVariant a7 = {}, McOSIVariant a8 = {}, McOSIVariant a9 = {});
    // Runs the named function and hands its result to the caller (nothing when the image
    // lacks the name). A script error unwinds the call's cells before it leaves.
    McOSIVariant CallWithReturn(const char* name, McOSIVariant a0 = {}, McOSIVariant a1 = {},
                                McOSIVariant a2 = {}, McOSIVariant a3 = {}, McOSIVariant a4 = {},
                                McOSIVariant a5 = {}, McOSIVariant a6 = {}, McOSIVariant a7 = {},
                                McOSIVariant a8 = {}, McOSIVariant a9 = {});

    McOSIScript* GetScript() const { return theScript; }
    const McOSIStack& GetStack() const { return theStack; }

    // The source is left to the caller, who disposes it (a constant string converted to a
    // number is first replaced by its dynamic string in the source itself).
    McOSIVariant ConvertVariant(McOSIVariant& source, MtUInt16 target);
    McOSIVariant ConvertStringIDToDynamicString(const McOSIVariant& constantString);
    McOSIVariant ConstructObject(MtUInt16 classId);

protected:
    virtual bool SetPCAndArgs(const char* name, McOSIVariant* args);
    virtual void Run();

    virtual bool BCLNop();
    virtual bool BCLHalt();
    virtual bool BCLDebugOn();
    virtual bool BCLDebugOff();
    virtual bool BCLLineNumber();
    virtual bool BCLLineNumberAlt1();
    virtual bool BCLLineNumberAlt2();
    virtual bool BCLCreateObject();
    virtual bool BCLGetMemberFunction();
    virtual bool BCLSetMemberValue();
    virtual bool BCLGetMemberValue();
    virtual bool BCLMemberFunctionArgumentCheck();
    virtual bool BCLSetThisMemberValue();
    virtual bool BCLGetThisMemberValue();
    virtual bool BCLGetThisMemberFunction();
    virtual bool BCLGetMemberValueFromString();
    virtual bool BCLGetMemberFunctionFromString();
    virtual bool BCLSetMemberValueFromString();
    virtual bool BCLCreateStackVariables();
    virtual bool BCLSetVariableValue();
    virtual bool BCLGetVariableValue();
    virtual bool BCLIncrementVariable();
    virtual bool BCLDecrementVariable();
    virtual bool BCLPop();
    virtual bool BCLPopN();
    virtual bool BCLSwap();
    virtual bool BCLPull();
    virtual bool BCLDup();
    virtual bool BCLDupN();
    virtual bool BCLPushConstant0();
    virtual bool BCLPushConstanti8();
    virtual bool BCLPushConstanti16();
    virtual bool BCLPushConstanti24();
    virtual bool BCLPushConstanti32();
    virtual bool BCLPushConstantf32();
    virtual bool BCLPushConstantString();
    virtual bool BCLPushConstantColor5551();
    virtual bool BCLPushConstantColor8888();
    virtual bool BCLPushNothing();
    virtual bool BCLJumpRelative();
    virtual bool BCLJumpAbsolute();
    virtual bool BCLReturn();
    virtual bool BCLCompareAndBranchIfFalse();
    virtual bool BCLBranchAlways();
    virtual bool BCLAdd();
    virtual bool BCLSubtract();
    virtual bool BCLMultiply();
    virtual bool BCLDivide();
    virtual bool BCLPower();
    virtual bool BCLModulus();
    virtual bool BCLGreaterOrEqual();
    virtual bool BCLLessOrEqual();
    virtual bool BCLGreaterThan();
    virtual bool BCLLessThan();
    virtual bool BCLEqualTo();
    virtual bool BCLAnd();
    virtual bool BCLOr();
    virtual bool BCLBitwiseAnd();
    virtual bool BCLBitwiseOr();
    virtual bool BCLBitwiseXor();
    virtual bool BCLNot();
    virtual bool BCLBitwiseNot();
    virtual bool BCLShiftLeft();
    virtual bool BCLShiftRight();
    virtual bool BCLIncrement();
    virtual bool BCLDecrement();
    virtual bool BCLCallGameFunction();
    virtual bool BCLSetGameVariable();
    virtual bool BCLGetGameVariable();
    virtual bool BCLCallGameFunctionFromString();
    virtual bool BCLCallGameFunctionDirect();
    virtual bool BCLCreateArray();
    virtual bool BCLGetArrayValue();
    virtual bool BCLElementsInArray();
    virtual bool BCLSetArrayValue();
    virtual bool BCLAppendToArray();
    virtual bool BCLRemoveFromArray();
    virtual bool BCLInsertIntoArray();
    virtual bool BCLSetRedValue();
    virtual bool BCLSetGreenValue();
    virtual bool BCLSetBlueValue();
    virtual bool BCLSetAlphaValue();
    virtual bool BCLGetRedValue();
    virtual bool BCLGetGreenValue();
    virtual bool BCLGetBlueValue();
    virtual bool BCLGetAlphaValue();
    virtual bool BCLConvertToString();
    virtual bool BCLConvertToFloat();
    virtual bool BCLConvertToInteger();
    virtual bool BCLIsInteger();
    virtual bool BCLIsFloat();
    virtual bool BCLIsString();
    virtual bool BCLIsAnObject();
    virtual bool BCLIsGameObject();
    virtual bool BCLIsArray();
    virtual bool BCLGetObjectClassID();
    virtual bool BCLUnused();

    using Handler = bool (McOSIVirtualMachine::*)();
    static const std::array<Handler, 256> handlers;
    static constexpr std::array<Handler, 256> MakeHandlers();
    static constexpr MtUInt16 OSI_VM_GLOBAL_VARIABLE_INDICATOR = 0x8000;

    McAutoRefPtr<McOSIScript> theScript;
    McOSIStack theStack;
    MtUInt8* thePC = nullptr;

private:
    // The dispatch loop of a machine of exactly this class, on the fused form of the code,
    // with the common cases of the frequent opcodes inline; everything else goes to the
    // handlers.
    void RunInline();

    // Operand reads at thePC + offset; the image's padding keeps them inside the buffer.
    MtUInt8 U8(int offset) const { return thePC[offset]; }
    MtUInt16 U16(int offset) const { return MrOSIReadU16(thePC + offset); }
    MtULong U32(int offset) const { return MrOSIReadU32(thePC + offset); }

    // Code position of an offset from the image start; the script error when it lies
    // outside the bytecode.
    MtUInt8* CodeAt(MtUInt64 offset);
    MtOSIWord SavedPC() const;
    void RestorePC(MtOSIWord saved);
    void Jump(MtUInt64 offset);

    McOSIVariant& Variable(MtUInt16 operand);
    McOSIVariant& ThisObjectProperty(MtUInt16 member);
    McOSIObject* ScriptObject(const McOSIVariant& value, const char* message);
    // The array an array-changing opcode works on; a string table gives stringTableMessage.
    McOSIArray* ChangeableArray(McOSIVariant& container, const char* stringTableMessage);
    void SetProperty(McOSIObject* object, MtUInt16 member, const char* name, McOSIVariant value);
    [[noreturn]] void UnregisteredGameVariable();
    _McBaseString ConstantText(MtUInt16 number);
    _McBaseString NameText(const McOSIVariant& name, McOSIString& buffer, const char* message);

    template <class IntegerOp, class FloatOp>
    bool Arithmetic(const char* op, IntegerOp integerOp, FloatOp floatOp);
    template <class Compare> bool Ordering(const char* op, Compare compare);
    template <class IntegerOp> bool IntegerOnly(const char* op, IntegerOp integerOp);
    [[noreturn]] void Refuse(const char* op, const char* side, MtUInt16 type);
    void PushResult(const McOSIVariant& result);
    bool CallNative(const McOSISystem::RegisteredFunction& record, int count, bool guardEachArgument);
    bool SetChannel(int shift, const char* channel);
    bool GetChannel(int shift, const char* channel);
    bool TypeTest(bool (*test)(MtUInt16));
    bool Convert(MtUInt16 target);

    // Made on the first run of the plain loop.
    std::unique_ptr<McOSIFusedCode> mFusedCode;
    char mErrorBuffer[1024] = {};
    char mMessageBuffer[1024] = {};
};
