/*
 * Keeps the name and operand layout of the opcodes in one table with a slot for each byte value,
 * constant once built. The query functions all answer from it: by number, by name, or as an
 * instruction length summed from the operand sizes. A length is right only while the table entry
 * lists exactly the operands the instruction carries in the code, so a new opcode needs its
 * constant and its table line together.
 */
#include "script/osi/MfOSIOpcodes.h"

#include <array>
#include <cstring>

namespace {

using O = MeOSIOperand;

// Each line fills the slot its opcode constant numbers, so the order of the lines is free; of two
// lines for one number only the later would remain.
constexpr std::array<MtOSIOpcodeInfo, 256> MakeTable()
{
    // Slots that get no line below keep a null name and no operands, which is what marks an opcode
    // as unassigned.
    std::array<MtOSIOpcodeInfo, 256> t{};
    // Unused operand slots are zero, which reads as kByte, so only mOperandCount tells how many of
    // the three are real.
    auto op0 = [&](MtUInt8 code, const char* name) { t[code] = {name, 0, {}}; };
    auto op1 = [&](MtUInt8 code, const char* name, O a) { t[code] = {name, 1, {a}}; };
    op0(kOpNop, "Nop");
    op0(kOpDebugOn, "DebugOn");
    op0(kOpDebugOff, "DebugOff");
    op1(kOpLineNumber, "LineNumber", O::kLine);
    op1(kOpLineNumberAlt1, "LineNumberAlt1", O::kLine);
    op1(kOpLineNumberAlt2, "LineNumberAlt2", O::kLine);
    op1(kOpSetMemberValue, "SetMemberValue", O::kMember);
    op1(kOpGetMemberValue, "GetMemberValue", O::kMember);
    op1(kOpGetMemberFunction, "GetMemberFunction", O::kMember);
    op1(kOpCreateObject, "CreateObject", O::kClass);
    op1(kOpMemberFunctionArgumentCheck, "MemberFunctionArgumentCheck", O::kByte);
    op1(kOpSetThisMemberValue, "SetThisMemberValue", O::kMember);
    op1(kOpGetThisMemberValue, "GetThisMemberValue", O::kMember);
    op1(kOpGetThisMemberFunction, "GetThisMemberFunction", O::kMember);
    op0(kOpGetMemberValueFromString, "GetMemberValueFromString");
    op0(kOpGetMemberFunctionFromString, "GetMemberFunctionFromString");
    op0(kOpSetMemberValueFromString, "SetMemberValueFromString");
    op1(kOpGetVariableValue, "GetVariableValue", O::kVariable);
    op1(kOpSetVariableValue, "SetVariableValue", O::kVariable);
    op1(kOpCreateStackVariables, "CreateStackVariables", O::kByte);
    op1(kOpIncrementVariable, "IncrementVariable", O::kVariable);
    op1(kOpDecrementVariable, "DecrementVariable", O::kVariable);
    op0(kOpPop, "Pop");
    op1(kOpPopN, "PopN", O::kByte);
    op0(kOpSwap, "Swap");
    op1(kOpPull, "Pull", O::kByte);
    op1(kOpDupN, "DupN", O::kByte);
    op0(kOpDup, "Dup");
    op1(kOpPushConstanti32, "PushConstanti32", O::kS32);
    op0(kOpPushConstanti24, "PushConstanti24");
    op1(kOpPushConstanti16, "PushConstanti16", O::kS16);
    op1(kOpPushConstanti8, "PushConstanti8", O::kS8);
    op1(kOpPushConstantf32, "PushConstantf32", O::kF32);
    op0(kOpPushConstant0, "PushConstant0");
    op1(kOpPushConstantString, "PushConstantString", O::kString);
    op0(kOpPushNothing, "PushNothing");
    op1(kOpPushConstantColor8888, "PushConstantColor8888", O::kColor8888);
    op1(kOpPushConstantColor5551, "PushConstantColor5551", O::kColor5551);
    op1(kOpJumpRelative, "JumpRelative", O::kByte);
    op1(kOpJumpAbsolute, "JumpAbsolute", O::kByte);
    op0(kOpReturn, "Return");
    op1(kOpCompareAndBranchIfFalse, "CompareAndBranchIfFalse", O::kBranch);
    op1(kOpBranchAlways, "BranchAlways", O::kBranch);
    op0(kOpEqualTo, "EqualTo");
    op0(kOpLessThan, "LessThan");
    op0(kOpGreaterThan, "GreaterThan");
    op0(kOpLessOrEqual, "LessOrEqual");
    op0(kOpGreaterOrEqual, "GreaterOrEqual");
    op0(kOpAnd, "And");
    op0(kOpOr, "Or");
    op0(kOpNot, "Not");
    op0(kOpBitwiseAnd, "BitwiseAnd");
    op0(kOpBitwiseOr, "BitwiseOr");
    op0(kOpBitwiseXor, "BitwiseXor");
    op0(kOpAdd, "Add");
    op0(kOpSubtract, "Subtract");
    op0(kOpMultiply, "Multiply");
    op0(kOpDivide, "Divide");
    op0(kOpPower, "Power");
    op0(kOpModulus, "Modulus");
    op0(kOpBitwiseNot, "BitwiseNot");
    op0(kOpShiftLeft, "ShiftLeft");
    op0(kOpShiftRight, "ShiftRight");
    op0(kOpIncrement, "Increment");
    op0(kOpDecrement, "Decrement");
    // Entries with two or three operands are written out, since op0 and op1 cover no more than
    // one.
    t[kOpGetGameVariable] = {"GetGameVariable", 2, {O::kString, O::kString}};
    t[kOpSetGameVariable] = {"SetGameVariable", 2, {O::kString, O::kString}};
    t[kOpCallGameFunction] = {"CallGameFunction", 3, {O::kString, O::kString, O::kByte}};
    t[kOpCallGameFunctionFromString] = {"CallGameFunctionFromString", 2, {O::kString, O::kByte}};
    // The instruction takes 1 + 4 + 1 = 6 bytes, the same as CallGameFunction with 1 + 2 + 2 + 1,
    // so one can take the other's place without moving the code after it.
    t[kOpCallGameFunctionDirect] = {"CallGameFunctionDirect", 2, {O::kRecord, O::kByte}};
    op0(kOpCreateArray, "CreateArray");
    op0(kOpGetArrayValue, "GetArrayValue");
    op0(kOpElementsInArray, "ElementsInArray");
    op0(kOpSetArrayValue, "SetArrayValue");
    op0(kOpAppendToArray, "AppendToArray");
    op0(kOpRemoveFromArray, "RemoveFromArray");
    op0(kOpInsertIntoArray, "InsertIntoArray");
    op0(kOpSetRedValue, "SetRedValue");
    op0(kOpSetGreenValue, "SetGreenValue");
    op0(kOpSetBlueValue, "SetBlueValue");
    op0(kOpSetAlphaValue, "SetAlphaValue");
    op0(kOpGetRedValue, "GetRedValue");
    op0(kOpGetGreenValue, "GetGreenValue");
    op0(kOpGetBlueValue, "GetBlueValue");
    op0(kOpGetAlphaValue, "GetAlphaValue");
    op0(kOpConvertToString, "ConvertToString");
    op0(kOpConvertToFloat, "ConvertToFloat");
    op0(kOpConvertToInteger, "ConvertToInteger");
    op0(kOpIsInteger, "IsInteger");
    op0(kOpIsFloat, "IsFloat");
    op0(kOpIsString, "IsString");
    op0(kOpIsAnObject, "IsAnObject");
    op0(kOpIsGameObject, "IsGameObject");
    op0(kOpIsArray, "IsArray");
    op0(kOpGetObjectClassID, "GetObjectClassID");
    op0(kOpHalt, "Halt");
    return t;
}

// Being constexpr, the table is built by the compiler and is ready before any static constructor
// runs.
constexpr std::array<MtOSIOpcodeInfo, 256> kTable = MakeTable();

} // namespace

const MtOSIOpcodeInfo& MrOSIOpcodeInfo(MtUInt8 opcode)
{
    // The opcode is a byte and the table has 256 slots, so no range check is needed; the reference
    // stays valid for the whole run.
    return kTable[opcode];
}

MtULong MrOSIOperandSize(MeOSIOperand operand)
{
    // There is no default case, which lets a compiler warn when a new operand kind is given no
    // size here.
    switch (operand) {
    case O::kByte:
    case O::kS8:
        return 1;
    case O::kS16:
    case O::kBranch:
    case O::kVariable:
    case O::kString:
    case O::kMember:
    case O::kClass:
    case O::kColor5551:
        return 2;
    case O::kS32:
    case O::kF32:
    case O::kLine:
    case O::kColor8888:
    case O::kRecord:
        return 4;
    }
    // Reached only by a value that is none of the enumerators.
    return 0;
}

MtULong MrOSIInstructionLength(MtUInt8 opcode)
{
    const MtOSIOpcodeInfo& info = kTable[opcode];
    // The opcode byte itself is counted first: Pop is 1 byte, PushConstanti32 is 1 + 4 = 5, and
    // GetGameVariable is 1 + 2 + 2 = 5. An unassigned opcode has no operands to add and stays at
    // 1.
    MtULong length = 1;
    for (MtUInt8 i = 0; i < info.mOperandCount; ++i)
        length += MrOSIOperandSize(info.mOperands[i]);
    return length;
}

int MrOSIFindOpcode(const char* name)
{
    // The counter is an int because a byte counter would wrap from 255 to 0 and never end the
    // loop. The null test must come before strcmp, which may not be given the null name of an
    // unassigned slot.
    for (int code = 0; code < 256; ++code)
        if (kTable[code].mName && std::strcmp(kTable[code].mName, name) == 0)
            return code;
    return -1;
}
