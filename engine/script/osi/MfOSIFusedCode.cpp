#include "script/osi/MfOSIFusedCode.h"

#include "script/osi/MfOSIOpcodes.h"
#include "script/osi/MfOSIScript.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxInstructions = 4;

struct MtPattern {
    MtUInt8 mFused = 0;
    int mCount = 0;
    MtUInt8 mOps[kMaxInstructions] = {};
};

// Longest sequences first, so that the longest one that fits is taken.
std::vector<MtPattern> MakePatterns()
{
    constexpr MtUInt8 V = kOpGetVariableValue, K = kOpPushConstanti8, S = kOpSetVariableValue,
                      B = kOpCompareAndBranchIfFalse, A = kOpBranchAlways;
    std::vector<MtPattern> p;
    for (int c = 0; c <= kOpGreaterOrEqual - kOpEqualTo; ++c) {
        const auto compare = MtUInt8(kOpEqualTo + c);
        p.push_back({MtUInt8(kFuseVarVarCompareBranch + c), 4, {V, V, compare, B}});
        p.push_back({MtUInt8(kFuseVarConstCompareBranch + c), 4, {V, K, compare, B}});
    }
    for (int o = 0; o <= kOpMultiply - kOpAdd; ++o) {
        const auto op = MtUInt8(kOpAdd + o);
        p.push_back({MtUInt8(kFuseVarVarOpStore + o), 4, {V, V, op, S}});
        p.push_back({MtUInt8(kFuseVarConstOpStore + o), 4, {V, K, op, S}});
    }
    p.push_back({kFuseArrayWrite, 4, {V, V, V, kOpSetArrayValue}});
    for (int o = 0; o <= kOpMultiply - kOpAdd; ++o) {
        const auto op = MtUInt8(kOpAdd + o);
        p.push_back({MtUInt8(kFuseVarVarOp + o), 3, {V, V, op}});
        p.push_back({MtUInt8(kFuseVarConstOp + o), 3, {V, K, op}});
    }
    p.push_back({kFuseArrayRead, 3, {V, V, kOpGetArrayValue}});
    p.push_back({kFuseArrayAppend, 3, {V, V, kOpAppendToArray}});
    for (int c = 0; c <= kOpGreaterOrEqual - kOpEqualTo; ++c)
        p.push_back({MtUInt8(kFuseCompareBranch + c), 2, {MtUInt8(kOpEqualTo + c), B}});
    for (int o = 0; o <= kOpMultiply - kOpAdd; ++o)
        p.push_back({MtUInt8(kFuseOpStore + o), 2, {MtUInt8(kOpAdd + o), S}});
    p.push_back({kFuseIncrementBranch, 2, {kOpIncrementVariable, A}});
    p.push_back({kFuseDecrementBranch, 2, {kOpDecrementVariable, A}});
    p.push_back({kFuseVarBranch, 2, {V, B}});
    p.push_back({kFuseCall, 2, {kOpPushConstanti32, kOpJumpRelative}});
    p.push_back({kFuseMemberRead, 2, {V, kOpGetMemberValue}});
    p.push_back({kFuseMemberWrite, 2, {V, kOpSetMemberValue}});
    p.push_back({kFuseReturnVar, 2, {V, kOpReturn}});
    return p;
}

static_assert(kFuseEnd <= 0xFF);

// A step that also runs its loop head's test: IncrementVariable v, BranchAlways; the head it
// tests is GetVariableValue v, GetVariableValue or PushConstanti8, a comparison,
// CompareAndBranchIfFalse.
constexpr MtULong kStepLength = 6;
constexpr MtULong kHeadLength = 10;

bool IsStepTest(MtUInt8 op)
{
    return op >= kFuseIncrementVarVarCompareBranch && op < kFuseIncrementVarConstCompareBranch + 5;
}

// Bytes of a superinstruction's sequence: every sequence of one superinstruction has the
// same instructions, so the same length.
std::array<MtUInt8, 256> MakeLengths(const std::vector<MtPattern>& patterns)
{
    std::array<MtUInt8, 256> lengths{};
    for (const MtPattern& p : patterns)
        for (int i = 0; i < p.mCount; ++i)
            lengths[p.mFused] = MtUInt8(lengths[p.mFused] + MrOSIInstructionLength(p.mOps[i]));
    return lengths;
}

const std::vector<MtPattern>& Patterns()
{
    static const std::vector<MtPattern> patterns = MakePatterns();
    return patterns;
}

MtULong Length(MtUInt8 fused)
{
    static const std::array<MtUInt8, 256> lengths = MakeLengths(Patterns());
    return IsStepTest(fused) ? kStepLength : lengths[fused];
}

// What the dispatch sees of an image byte outside a superinstruction: an unassigned opcode
// must not pass for a superinstruction, and any unassigned one runs as the same error.
MtUInt8 Plain(MtUInt8 byte)
{
    return MrOSIOpcodeInfo(byte).mName ? byte : McOSIScript::kPaddingOpcode;
}

bool IsFused(MtUInt8 op)
{
    return op >= kFuseVarVarCompareBranch && op < kFuseEnd;
}

// The superinstruction of an IncrementVariable, BranchAlways at at whose head is fused as head:
// the step that also runs the head's test when the head tests the stepped variable, otherwise
// the step alone.
MtUInt8 StepTo(const McOSIScript& script, MtULong at, MtULong target, MtUInt8 head)
{
    const MtUInt8* image = script.Data();
    if (MrOSIReadU16(image + at + 1) != MrOSIReadU16(image + target + 1))
        return kFuseIncrementBranch;
    if (head >= kFuseVarVarCompareBranch && head < kFuseVarVarCompareBranch + 5)
        return MtUInt8(kFuseIncrementVarVarCompareBranch + (head - kFuseVarVarCompareBranch));
    if (head >= kFuseVarConstCompareBranch && head < kFuseVarConstCompareBranch + 5)
        return MtUInt8(kFuseIncrementVarConstCompareBranch + (head - kFuseVarConstCompareBranch));
    return kFuseIncrementBranch;
}

// The loop head an IncrementVariable, BranchAlways at at branches to.
MtULong StepTarget(const McOSIScript& script, MtULong at)
{
    return MtULong(MtInt64(at) + kStepLength + static_cast<MtInt16>(MrOSIReadU16(script.Data() + at + 4)));
}

// A sequence is fused only when its variable operands name frame cells (not globals) and its
// branches and calls lead into the code, so that the superinstruction need not check either.
bool Fusable(const McOSIScript& script, const std::vector<MtULong>& starts, std::size_t first, int count)
{
    for (int i = 0; i < count; ++i) {
        const MtUInt8* instruction = script.Data() + starts[first + i];
        const MtUInt8 op = *instruction;
        if ((op == kOpGetVariableValue || op == kOpSetVariableValue || op == kOpIncrementVariable ||
             op == kOpDecrementVariable) &&
            (MrOSIReadU16(instruction + 1) & 0x8000))
            return false;
        if ((op == kOpCompareAndBranchIfFalse || op == kOpBranchAlways) &&
            !script.IsCodeOffset(MtUInt64(MtInt64(starts[first + i]) + 3 +
                                          static_cast<MtInt16>(MrOSIReadU16(instruction + 1)))))
            return false;
        if (op == kOpPushConstanti32 && !script.IsCodeOffset(MrOSIReadU32(instruction + 1)))
            return false;
    }
    return true;
}

} // namespace

McOSIFusedCode::McOSIFusedCode(const McOSIScript& script)
{
    const MtUInt8* image = script.Data();
    const MtULong size = script.Size();
    mOps.resize(size + McOSIScript::kPadding);
    for (MtULong i = 0; i < mOps.size(); ++i)
        mOps[i] = Plain(image[i]);

    // Instruction starts in order, and every place control reaches other than by falling
    // through: branch targets, return addresses, functions and methods.
    std::vector<MtULong> starts;
    std::vector<bool> entered(size + 1, false);
    for (MtULong at = script.CodeStart(); at < size; at += MrOSIInstructionLength(image[at])) {
        starts.push_back(at);
        const MtUInt8 op = image[at];
        const MtULong next = at + MrOSIInstructionLength(op);
        if (op == kOpCompareAndBranchIfFalse || op == kOpBranchAlways) {
            const auto target = MtInt64(next) + static_cast<MtInt16>(MrOSIReadU16(image + at + 1));
            if (target >= 0 && MtUInt64(target) < size)
                entered[target] = true;
        } else if ((op == kOpJumpRelative || op == kOpJumpAbsolute) && next < size) {
            entered[next] = true;
        }
    }
    for (MtUInt16 f = 0; f < script.FunctionCount(); ++f)
        entered[script.Function(f).mCodeOffset] = true;
    for (MtUInt16 c = 0; c < script.ClassCount(); ++c) {
        const MtUInt8* record = script.FindClass(c);
        for (MtULong m = 0; m < MrOSIClassMethodCount(record); ++m)
            entered[MrOSIClassMethodOffset(record, m)] = true;
    }

    for (std::size_t i = 0; i < starts.size();) {
        const MtPattern* match = nullptr;
        for (const MtPattern& p : Patterns()) {
            if (i + p.mCount > starts.size())
                continue;
            bool fits = true;
            for (int k = 0; k < p.mCount && fits; ++k)
                fits = image[starts[i + k]] == p.mOps[k] && (k == 0 || !entered[starts[i + k]]);
            if (fits && starts[i] + Length(p.mFused) <= size && Fusable(script, starts, i, p.mCount)) {
                match = &p;
                break;
            }
        }
        if (!match) {
            ++i;
            continue;
        }
        mOps[starts[i]] = match->mFused;
        i += match->mCount;
    }

    // A step back to a loop head whose test is fused takes that test on as well.
    for (MtULong at : starts)
        if (mOps[at] == kFuseIncrementBranch) {
            const MtULong head = StepTarget(script, at);
            mOps[at] = StepTo(script, at, head, mOps[head]);
            if (IsStepTest(mOps[at]))
                mStepTests.push_back(at);
        }
}

void McOSIFusedCode::Rewritten(const McOSIScript& script, MtULong offset, MtULong count)
{
    for (MtULong i = offset; i < offset + count; ++i)
        mOps[i] = Plain(script.Data()[i]);
    constexpr MtULong kLongest = 16;
    for (MtULong i = offset > kLongest ? offset - kLongest : 0; i < offset + count; ++i)
        if (IsFused(mOps[i]) && i + Length(mOps[i]) > offset)
            mOps[i] = Plain(script.Data()[i]);
    for (MtULong at : mStepTests) {
        const MtULong head = StepTarget(script, at);
        if (IsStepTest(mOps[at]) && head < offset + count && head + kHeadLength > offset)
            mOps[at] = kFuseIncrementBranch;
    }
}
