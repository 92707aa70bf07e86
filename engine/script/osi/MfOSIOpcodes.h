#pragma once
// The instruction set of the script machine: opcode numbers, names and operand layouts.
// The machine dispatches on the numbers alone; the names and layouts serve the image
// checks, the assembler and the disassembler.

#include "base/MfTypes.h"

enum class MeOSIOperand : MtUInt8 {
    kByte,     // unsigned byte: a count or depth
    kS8,       // signed byte
    kS16,      // signed 16-bit integer
    kS32,      // signed 32-bit integer
    kF32,      // single-precision float
    kLine,     // u32 source line number
    kBranch,   // s16 offset from the next instruction
    kVariable, // u16: frame cell, or 0x8000 | global number
    kString,   // u16 constant-string number
    kMember,   // u16 member id
    kClass,    // u16 class id
    kColor5551,
    kColor8888,
    kRecord, // u32 native registration reference (only made at run time)
};

struct MtOSIOpcodeInfo {
    const char* mName = nullptr; // null for an unassigned opcode
    MtUInt8 mOperandCount = 0;
    MeOSIOperand mOperands[3] = {};
};

enum MeOSIOpcode : MtUInt8 {
    kOpNop = 0x00,
    kOpDebugOn = 0x02,
    kOpDebugOff = 0x03,
    kOpLineNumber = 0x04,
    kOpLineNumberAlt1 = 0x05,
    kOpLineNumberAlt2 = 0x06,
    kOpSetMemberValue = 0x10,
    kOpGetMemberValue = 0x11,
    kOpGetMemberFunction = 0x12,
    kOpCreateObject = 0x13,
    kOpMemberFunctionArgumentCheck = 0x14,
    kOpSetThisMemberValue = 0x15,
    kOpGetThisMemberValue = 0x16,
    kOpGetThisMemberFunction = 0x17,
    kOpGetMemberValueFromString = 0x18,
    kOpGetMemberFunctionFromString = 0x19,
    kOpSetMemberValueFromString = 0x1A,
    kOpGetVariableValue = 0x21,
    kOpSetVariableValue = 0x22,
    kOpCreateStackVariables = 0x23,
    kOpIncrementVariable = 0x24,
    kOpDecrementVariable = 0x25,
    kOpPop = 0x30,
    kOpPopN = 0x31,
    kOpSwap = 0x32,
    kOpPull = 0x33,
    kOpDupN = 0x34,
    kOpDup = 0x35,
    kOpPushConstanti32 = 0x40,
    kOpPushConstanti24 = 0x41,
    kOpPushConstanti16 = 0x42,
    kOpPushConstanti8 = 0x43,
    kOpPushConstantf32 = 0x44,
    kOpPushConstant0 = 0x45,
    kOpPushConstantString = 0x46,
    kOpPushNothing = 0x47,
    kOpPushConstantColor8888 = 0x48,
    kOpPushConstantColor5551 = 0x49,
    kOpJumpRelative = 0x50,
    kOpJumpAbsolute = 0x51,
    kOpReturn = 0x52,
    kOpCompareAndBranchIfFalse = 0x53,
    kOpBranchAlways = 0x54,
    kOpEqualTo = 0x60,
    kOpLessThan = 0x61,
    kOpGreaterThan = 0x62,
    kOpLessOrEqual = 0x63,
    kOpGreaterOrEqual = 0x64,
    kOpAnd = 0x6A,
    kOpOr = 0x6B,
    kOpNot = 0x6C,
    kOpBitwiseAnd = 0x6D,
    kOpBitwiseOr = 0x6E,
    kOpBitwiseXor = 0x6F,
    kOpAdd = 0x70,
    kOpSubtract = 0x71,
    kOpMultiply = 0x72,
    kOpDivide = 0x73,
    kOpPower = 0x74,
    kOpModulus = 0x75,
    kOpBitwiseNot = 0x76,
    kOpShiftLeft = 0x77,
    kOpShiftRight = 0x78,
    kOpIncrement = 0x7A,
    kOpDecrement = 0x7B,
    kOpGetGameVariable = 0x80,
    kOpSetGameVariable = 0x81,
    kOpCallGameFunction = 0x82,
    kOpCallGameFunctionFromString = 0x83,
    kOpCallGameFunctionDirect = 0x84,
    kOpCreateArray = 0x90,
    kOpGetArrayValue = 0x91,
    kOpElementsInArray = 0x92,
    kOpSetArrayValue = 0x93,
    kOpAppendToArray = 0x94,
    kOpRemoveFromArray = 0x95,
    kOpInsertIntoArray = 0x96,
    kOpSetRedValue = 0xA0,
    kOpSetGreenValue = 0xA1,
    kOpSetBlueValue = 0xA2,
    kOpSetAlphaValue = 0xA3,
    kOpGetRedValue = 0xA4,
    kOpGetGreenValue = 0xA5,
    kOpGetBlueValue = 0xA6,
    kOpGetAlphaValue = 0xA7,
    kOpConvertToString = 0xB0,
    kOpConvertToFloat = 0xB1,
    kOpConvertToInteger = 0xB2,
    kOpIsInteger = 0xB8,
    kOpIsFloat = 0xB9,
    kOpIsString = 0xBA,
    kOpIsAnObject = 0xBB,
    kOpIsGameObject = 0xBC,
    kOpIsArray = 0xBD,
    kOpGetObjectClassID = 0xBF,
    kOpHalt = 0xFF,
};

// Name and operands of an opcode; mName is null when the opcode is unassigned.
const MtOSIOpcodeInfo& MrOSIOpcodeInfo(MtUInt8 opcode);

// Bytes an operand takes in the code.
MtULong MrOSIOperandSize(MeOSIOperand operand);

// Length of the instruction with this opcode, opcode byte included (1 for an unassigned one).
MtULong MrOSIInstructionLength(MtUInt8 opcode);

// Opcode whose name is name (compared exactly), or -1.
int MrOSIFindOpcode(const char* name);
