#pragma once
// The second form of an image's code that the plain machine dispatches on: a byte per byte of
// the image, holding at the first instruction of each common sequence the number of a
// superinstruction that does the whole sequence, and elsewhere the image's own opcode. The
// image itself is left as it is, so every offset, return address and error stays the same,
// and code entered in the middle of a sequence runs it instruction by instruction.
//
// A sequence is fused only when no branch, entry point or return address of the image lands
// inside it past its first instruction, its own branches and calls lead into the code and its
// variables are frame cells; never across a native call by name (it rewrites itself). A
// superinstruction checks everything its sequence could fail on before it changes anything,
// and otherwise runs the sequence's first single instruction instead.

#include "base/MfTypes.h"

#include <vector>

class McOSIScript;

// Superinstruction numbers: opcodes the image never uses (0xC0 to 0xFE). A comparison or
// arithmetic family adds the opcode's distance from EqualTo (0x60) or Add (0x70).
enum MeOSIFused : MtUInt8 {
    // GetVariableValue a, GetVariableValue b, <comparison>, CompareAndBranchIfFalse
    kFuseVarVarCompareBranch = 0xC0,
    // GetVariableValue a, PushConstanti8 k, <comparison>, CompareAndBranchIfFalse
    kFuseVarConstCompareBranch = 0xC5,
    // <comparison>, CompareAndBranchIfFalse
    kFuseCompareBranch = 0xCA,
    // GetVariableValue a, GetVariableValue b, <Add, Subtract or Multiply>, SetVariableValue c
    kFuseVarVarOpStore = 0xCF,
    // GetVariableValue a, PushConstanti8 k, <operation>, SetVariableValue c
    kFuseVarConstOpStore = 0xD2,
    // GetVariableValue a, GetVariableValue b, <operation>
    kFuseVarVarOp = 0xD5,
    // GetVariableValue a, PushConstanti8 k, <operation>
    kFuseVarConstOp = 0xD8,
    // <operation>, SetVariableValue c
    kFuseOpStore = 0xDB,
    // IncrementVariable v, BranchAlways
    kFuseIncrementBranch = 0xDE,
    // DecrementVariable v, BranchAlways
    kFuseDecrementBranch,
    // GetVariableValue a, CompareAndBranchIfFalse
    kFuseVarBranch,
    // PushConstanti32 position, JumpRelative n
    kFuseCall,
    // GetVariableValue array, GetVariableValue index, GetArrayValue
    kFuseArrayRead,
    // GetVariableValue array, GetVariableValue index, GetVariableValue value, SetArrayValue
    kFuseArrayWrite,
    // GetVariableValue array, GetVariableValue value, AppendToArray
    kFuseArrayAppend,
    // GetVariableValue object, GetMemberValue m
    kFuseMemberRead,
    // GetVariableValue object, SetMemberValue m
    kFuseMemberWrite,
    // GetVariableValue a, Return
    kFuseReturnVar,
    // IncrementVariable v, BranchAlways to a loop head that is a fused GetVariableValue v,
    // GetVariableValue b (or PushConstanti8 k), <comparison>, CompareAndBranchIfFalse: the
    // step, the head's test and its branch in one; a comparison adds its distance from EqualTo.
    kFuseIncrementVarVarCompareBranch,
    kFuseIncrementVarConstCompareBranch = kFuseIncrementVarVarCompareBranch + 5,
    kFuseEnd = kFuseIncrementVarConstCompareBranch + 5
};

class McOSIFusedCode {
public:
    explicit McOSIFusedCode(const McOSIScript& script);

    // Indexed by offset from the image start, padding included.
    const MtUInt8* Ops() const { return mOps.data(); }
    // The image's bytes at [offset, offset + count) have been rewritten: they are copied, and
    // a sequence they touch runs as single instructions from now on.
    void Rewritten(const McOSIScript& script, MtULong offset, MtULong count);

private:
    std::vector<MtUInt8> mOps;
    // Where a step runs its loop head's test: a rewrite of the head undoes that.
    std::vector<MtULong> mStepTests;
};
