// Operators, constants, stack, type and colour opcodes, each case a small function body.
#include "MfOSITestMachine.h"

#include "foundation/MfMemory.h"
#include "script/osi/MfOSIStringTable.h"

#include <bit>
#include <cmath>
#include <cstring>

namespace {

// One function body in assembler text and the outcome it must have. The text is only pointed to,
// so it has to outlive the case.
struct MtCase {
    const char* mCode;
    MtOSIOutcome mExpected;
};

// The value is kept as its 32-bit pattern, the form in which results are compared, so -1 is
// expected as 0xFFFFFFFF.
MtOSIOutcome Int(MtLong v)
{
    return {kOSIInteger, MtULong(v), "", ""};
}
// Floats are compared by their bits. This lets a NaN match itself and keeps 0.0 apart from -0.0.
MtOSIOutcome Flt(float f)
{
    return {kOSIFloat, std::bit_cast<MtULong>(f), "", ""};
}
// The word stays 0 because Check compares strings by text and does not look at it.
MtOSIOutcome Str(const char* text)
{
    return {kOSIString, 0, text, ""};
}
// Only the message counts for a failure; Check does not compare the type and word given here.
MtOSIOutcome Err(const char* text)
{
    return {kOSINoType, 0, "", text};
}
// For results that need an exact type and bit pattern, such as colours, NaN and the nothing value.
MtOSIOutcome Typed(MtUInt16 type, MtULong word)
{
    return {type, word, "", ""};
}

// Evaluates each body on its own with the same declarations and compares the outcome. Mismatches
// do not stop the loop, so one run reports all failing cases.
void Check(const std::vector<MtCase>& cases, std::string_view declarations = "")
{
    for (const MtCase& c : cases) {
        MtOSIOutcome got = Evaluate(c.mCode, declarations);
        SCOPED_TRACE(c.mCode);
        // Compared for successful cases too, where both are empty, so an unexpected script error
        // shows its message.
        EXPECT_EQ(got.mError, c.mExpected.mError);
        // A failed body has no result to compare.
        if (!c.mExpected.mError.empty())
            continue;
        EXPECT_EQ(got.mType, c.mExpected.mType);
        // A string's word is not predictable from the case, so its text is compared instead.
        if (got.mType == kOSIString)
            EXPECT_EQ(got.mText, c.mExpected.mText);
        else
            EXPECT_EQ(got.mWord, c.mExpected.mWord) << std::hex << got.mWord;
    }
}

} // namespace

// Two integers give an integer and wrap at 32 bits: 65536 * 65536 is 2^32 and leaves 0. One float
// operand makes the result a float. Division drops the fraction, so -7 / 2 is -3, and the lowest
// integer divided by -1 stays itself instead of trapping. A divisor of -0.0 counts as 0, but NaN
// does not and passes through.
TEST(OSIOperators, Arithmetic)
{
    // Modulus works on unsigned words: -1 is 4294967295, which leaves 5 for 10, and 7 modulo -3 is
    // 7 because the divisor reads as 4294967293. Power with an integer exponent squares that many
    // times, so 3 with 2 goes 3, 9, 81 and 5 with 0 stays 5. With a float exponent it is the usual
    // power: 2 and 3.0 give 8.0. An exponent of -1 reads as 4294967295 squarings, where 3 settles
    // on 1, 2 on 0 and 1.5 on infinity.
    Check({
        {"PushConstanti8 7\n PushConstanti8 2\n Subtract", Int(5)},
        {"PushConstantf32 2.5\n PushConstanti8 1\n Subtract", Flt(1.5f)},
        {"PushConstanti8 1\n PushConstantf32 2.5\n Subtract", Flt(-1.5f)},
        {"PushConstanti8 1\n PushConstantf32 2.5\n Add", Flt(3.5f)},
        {"PushConstanti32 16777217\n PushConstantf32 0.0\n Add", Flt(16777216.0f)},
        {"PushConstanti32 2147483647\n PushConstanti8 1\n Add", Int(-2147483647 - 1)},
        {"PushConstanti32 65536\n PushConstanti32 65536\n Multiply", Int(0)},
        {"PushConstanti8 7\n PushConstanti8 2\n Divide", Int(3)},
        {"PushConstanti8 -7\n PushConstanti8 2\n Divide", Int(-3)},
        {"PushConstantf32 7.0\n PushConstanti8 2\n Divide", Flt(3.5f)},
        {"PushConstantf32 1.0\n PushConstantf32 0x7FC00000\n Divide", Typed(kOSIFloat, 0x7FC00000)},
        {"PushConstanti32 -2147483648\n PushConstanti8 -1\n Divide", Int(-2147483647 - 1)},
        {"PushConstanti8 1\n PushConstanti8 0\n Divide", Err("Divide by 0")},
        {"PushConstantf32 1.0\n PushConstanti8 0\n Divide", Err("Divide by 0")},
        {"PushConstanti8 1\n PushConstantf32 0.0\n Divide", Err("Divide by 0")},
        {"PushConstantf32 1.0\n PushConstantf32 -0.0\n Divide", Err("Divide by 0")},
        {"PushConstanti8 7\n PushConstanti8 3\n Modulus", Int(1)},
        {"PushConstanti8 -7\n PushConstanti8 3\n Modulus", Int(0)},
        {"PushConstanti8 -1\n PushConstanti8 10\n Modulus", Int(5)},
        {"PushConstanti8 7\n PushConstanti8 -3\n Modulus", Int(7)},
        {"PushConstanti8 7\n PushConstanti8 0\n Modulus", Err("Divide by 0")},
        {"PushConstantf32 7.0\n PushConstanti8 2\n Modulus",
         Err("Invalid operand to operator '%' (lhs) (type:12)")},
        {"PushConstanti8 2\n PushConstantf32 0.5\n Power", Flt(1.41421354f)},
        {"PushConstanti8 3\n PushConstanti8 2\n Power", Int(81)},
        {"PushConstanti8 2\n PushConstanti8 3\n Power", Int(256)},
        {"PushConstanti8 10\n PushConstanti8 2\n Power", Int(10000)},
        {"PushConstanti8 5\n PushConstanti8 0\n Power", Int(5)},
        {"PushConstantf32 2.0\n PushConstanti8 3\n Power", Flt(256.0f)},
        {"PushConstanti8 2\n PushConstantf32 3.0\n Power", Flt(8.0f)},
        // A negative exponent is a count of four thousand million squarings: the value
        // they settle on, at once.
        {"PushConstanti8 3\n PushConstanti8 -1\n Power", Int(1)},
        {"PushConstanti8 2\n PushConstanti8 -1\n Power", Int(0)},
        {"PushConstantf32 1.5\n PushConstanti8 -1\n Power", Flt(INFINITY)},
        {"PushConstantString \"a\"\n PushConstanti8 1\n Subtract",
         Err("Invalid operand to operator '-' (lhs) (type:11)")},
        {"PushConstanti8 1\n PushNothing\n Multiply", Err("Invalid operand to operator '*' (rhs) (type:0F)")},
        {"PushNothing\n PushConstanti8 1\n Multiply",
         Err("Invalid left-hand-side operand to operator '*' (type:0F)")},
        {"PushNothing\n PushNothing\n Power", Err("Invalid operand to operator '^' (lhs) (type:0F)")},
    });
}

// A mixed integer and float sum is rounded once from its exact value. 0x0DA24260 is 1e-30 and
// 0x2B800000 is 2^-40: both far below half a unit of the result, so only a sum that keeps
// them rounds a halfway case the right way. 16777217 and 1073741888 (2^30 + 64) lie halfway
// between two floats.
TEST(OSIOperators, MixedSumsRoundOnce)
{
    // Floats near 2^24 are 2 apart. 16777217 lies between 16777216 (0x4B800000) and 16777218
    // (0x4B800001): adding 1e-30 tips it up, subtracting tips it down. With 0.0 it is a true tie
    // and goes to the even neighbour, as 16777219 goes to 0x4B800002. Near 2^30 the step is 128,
    // and a double there resolves only 2^-22, so a sum made in double would lose 2^-40 and round
    // the tie to 0x4E800000 instead of 0x4E800001.
    Check({
        {"PushConstanti32 16777217\n PushConstantf32 0x0DA24260\n Add", Typed(kOSIFloat, 0x4B800001)},
        {"PushConstanti32 16777217\n PushConstantf32 0x0DA24260\n Subtract", Typed(kOSIFloat, 0x4B800000)},
        {"PushConstantf32 0x0DA24260\n PushConstanti32 16777217\n Add", Typed(kOSIFloat, 0x4B800001)},
        {"PushConstanti32 -16777217\n PushConstantf32 0x0DA24260\n Add", Typed(kOSIFloat, 0xCB800000)},
        {"PushConstanti32 16777219\n PushConstantf32 0.0\n Add", Typed(kOSIFloat, 0x4B800002)},
        {"PushConstanti32 1073741888\n PushConstantf32 0x2B800000\n Add", Typed(kOSIFloat, 0x4E800001)},
        {"PushConstanti32 1073741888\n PushConstantf32 0x2B800000\n Subtract", Typed(kOSIFloat, 0x4E800000)},
        {"PushConstanti32 -1073741888\n PushConstantf32 0x2B800000\n Subtract", Typed(kOSIFloat, 0xCE800001)},
        {"PushConstantf32 0x2B800000\n PushConstanti32 1073741888\n Subtract", Typed(kOSIFloat, 0xCE800000)},
        {"PushConstanti32 2147483647\n PushConstantf32 0.5\n Add", Typed(kOSIFloat, 0x4F000000)},
        {"PushConstanti8 1\n PushConstantf32 0x7F800000\n Subtract", Typed(kOSIFloat, 0xFF800000)},
        {"PushConstanti8 1\n PushConstantf32 0x7FC00000\n Add", Typed(kOSIFloat, 0x7FC00000)},
    });
}

// Adding accepts constant strings and strings made at run time, in any mix, but does not convert a
// number: the message names the side that is not a string.
TEST(OSIOperators, StringConcatenation)
{
    // The lengths sit on the limit: 200 + 54 = 254 characters still fit, and 200 + 55 = 255 do
    // not.
    std::string s200(200, 'a'), s54(54, 'b'), s55(55, 'b');
    Check({
        {"PushConstantString \"Door\"\n PushConstantString \"Bell\"\n Add", Str("DoorBell")},
        {"PushConstantString \"x\"\n ConvertToString\n PushConstantString \"y\"\n Add", Str("xy")},
        {"PushConstantString \"s\"\n PushConstanti8 5\n Add",
         Err("Invalid operand to string operator '+' (rhs) (type:10)")},
        {"PushConstanti8 5\n PushConstantString \"s\"\n Add",
         Err("Invalid operand to string operator '+' (lhs) (type:10)")},
    });
    std::string fits = "PushConstantString \"" + s200 + "\"\n PushConstantString \"" + s54 + "\"\n Add";
    std::string over = "PushConstantString \"" + s200 + "\"\n PushConstantString \"" + s55 + "\"\n Add";
    EXPECT_EQ(Evaluate(fits).mText, s200 + s54);
    // One character too many raises an error; the text is not cut.
    EXPECT_EQ(Evaluate(over).mError, "LToL");
}

// An integer is compared with a float by exact value: 16777217 is greater than 16777216.0, though
// it would round to the same float. Each comparison with NaN shown gives 0, so GreaterOrEqual
// cannot be done as the opposite of LessThan. Nothing equals nothing but not 0.
TEST(OSIOperators, Comparisons)
{
    // Strings compare without regard to case, while a trailing space makes them differ. Objects
    // compare by identity: a duplicate of a reference is equal, and two new objects of the same
    // class are not. A string or colour against an integer is an error, not a plain 0.
    Check(
        {
            {"PushConstanti32 16777217\n PushConstantf32 16777216.0\n EqualTo", Int(0)},
            {"PushConstanti32 16777217\n PushConstantf32 16777216.0\n GreaterThan", Int(1)},
            {"PushConstantf32 0x7FC00000\n PushConstantf32 0x7FC00000\n EqualTo", Int(0)},
            {"PushConstantf32 0x7FC00000\n PushConstanti8 1\n LessThan", Int(0)},
            {"PushConstantf32 0x7FC00000\n PushConstanti8 1\n GreaterOrEqual", Int(0)},
            {"PushConstanti8 -1\n PushConstanti8 1\n LessThan", Int(1)},
            {"PushConstanti8 2\n PushConstanti8 2\n LessOrEqual", Int(1)},
            {"PushNothing\n PushNothing\n EqualTo", Int(1)},
            {"PushNothing\n PushConstanti8 0\n EqualTo", Int(0)},
            {"PushConstanti8 0\n PushNothing\n EqualTo", Int(0)},
            {"PushConstantString \"Door\"\n PushConstantString \"DOOR\"\n EqualTo", Int(1)},
            {"PushConstantString \"Door\"\n PushConstantString \"Door \"\n EqualTo", Int(0)},
            {"PushConstantString \"s\"\n PushConstanti8 1\n EqualTo",
             Err("Invalid operand to operator '=' (lhs) (type:16)")},
            {"PushConstantColor8888 0x11223344\n PushConstanti8 1\n EqualTo",
             Err("Invalid operand to operator '=' (lhs) (type:15)")},
            {"PushConstantColor5551 0x1234\n PushConstanti8 1\n EqualTo",
             Err("Invalid operand to operator '=' (lhs) (type:14)")},
            {"PushConstanti8 1\n PushConstantString \"s\"\n LessThan",
             Err("Invalid operand to operator '<' (rhs) (type:11)")},
            {"CreateObject Thing\n Dup\n EqualTo", Int(1)},
            {"CreateObject Thing\n CreateObject Thing\n EqualTo", Int(0)},
        },
        ".class Thing\n.end");
}

// And and Or give 0 or 1, so 3 and 4 is 1, where the bitwise form would give 0. Both operands must
// have a valid type. Not and BitwiseNot accept nothing and return 1 for it.
TEST(OSIOperators, LogicBitsAndShifts)
{
    // Shift counts use their low five bits: 33 shifts by 1, 32 by 0 and -1 by 31, which moves 1
    // into the sign bit. ShiftRight fills with zeros, so -8, or 0xFFFFFFF8, becomes 0x7FFFFFFC,
    // which is 2147483644. Increment wraps from the highest integer to the lowest.
    Check({
        {"PushConstanti8 3\n PushConstantf32 0.5\n And",
         Err("Invalid operand to operator 'and' (rhs) (type:12)")},
        {"PushConstanti8 3\n PushConstanti8 4\n And", Int(1)},
        {"PushConstant0\n PushConstant0\n Or", Int(0)},
        {"PushNothing\n PushConstanti8 1\n Or", Err("Invalid operand to operator 'or' (lhs) (type:0F)")},
        {"PushConstant0\n Not", Int(1)},
        {"PushConstanti8 5\n Not", Int(0)},
        {"PushNothing\n Not", Int(1)},
        {"PushConstantf32 1.0\n Not", Err("Invalid operand to operator 'not' (type:12)")},
        {"PushNothing\n BitwiseNot", Int(1)},
        {"PushConstanti8 5\n BitwiseNot", Int(-6)},
        {"PushConstanti8 12\n PushConstanti8 10\n BitwiseAnd", Int(8)},
        {"PushConstanti8 12\n PushConstanti8 10\n BitwiseOr", Int(14)},
        {"PushConstanti8 12\n PushConstanti8 10\n BitwiseXor", Int(6)},
        {"PushConstanti8 1\n PushConstantf32 1.0\n BitwiseXor",
         Err("Invalid operand to operator '@' (rhs) (type:12)")},
        {"PushConstanti8 1\n PushConstanti8 33\n ShiftLeft", Int(2)},
        {"PushConstanti8 1\n PushConstanti8 32\n ShiftLeft", Int(1)},
        {"PushConstanti8 1\n PushConstanti8 -1\n ShiftLeft", Int(-2147483647 - 1)},
        {"PushConstanti8 -8\n PushConstanti8 1\n ShiftRight", Int(2147483644)},
        {"PushConstanti8 -1\n PushConstanti8 31\n ShiftRight", Int(1)},
        {"PushConstanti8 41\n Increment", Int(42)},
        {"PushConstanti32 2147483647\n Increment", Int(-2147483647 - 1)},
        {"PushConstant0\n Decrement", Int(-1)},
        {"PushConstantString \"s\"\n ConvertToString\n Increment", Err("increment of non-integral type")},
    });
}

// The .byte cases fix the encoding itself, without the assembler's mnemonics. Operands are
// little-endian and short integers are sign-extended: 0x00 0x80 reads as 0x8000 and gives -32768,
// and the colour bytes 11 22 33 44 give 0x44332211.
TEST(OSIOperators, ConstantsAndStackMoves)
{
    // Subtract shows the order of the stack, since 1 - 2 and 2 - 1 differ. Pull copies the value
    // at a depth counted from 1 at the top: with 5, 2 on the stack, Pull 2 gives 5, 2, 5, then 2 -
    // 5 = -3 and 5 - -3 = 8. DupN 2 turns 5, 3 into 5, 3, 5, 3, which the following steps reduce
    // to 5 - 2 = 3. Depth 0, or one beyond the values held, is an underflow.
    Check(
        {
            {".byte 0x43 0xFF", Int(-1)},
            {".byte 0x42 0x00 0x80", Int(-32768)},
            {".byte 0x40 0xFF 0xFF 0xFF 0x7F", Int(2147483647)},
            {".byte 0x44 0x00 0x00 0x80 0x3F", Flt(1.0f)},
            {".byte 0x48 0x11 0x22 0x33 0x44", Typed(kOSIColor8888, 0x44332211)},
            {".byte 0x49 0x34 0x12", Typed(kOSIColor5551, 0x1234)},
            {"PushConstantString #0", Typed(kOSIConstantString, 0)},
            {"PushConstanti24", Err("unwritten instruction BCL_PushConstanti24 called")},
            {"PushConstanti8 1\n PushConstanti8 2\n Swap\n Swap\n Subtract", Int(-1)},
            {"PushConstanti8 1\n PushConstanti8 2\n Swap\n Subtract", Int(1)},
            {"PushConstanti8 5\n PushConstanti8 2\n Pull 2\n Subtract\n Subtract", Int(8)},
            {"PushConstanti8 5\n PushConstanti8 3\n DupN 2\n Subtract\n Swap\n Pop\n Subtract", Int(3)},
            {"PushConstanti8 5\n Dup\n Add", Int(10)},
            {"PushConstanti8 1\n PushConstanti8 2\n PushConstanti8 3\n PopN 2", Int(1)},
            {"Pop", Err("Stack underflow")},
            {"PushConstanti8 1\n PopN 2", Err("Stack underflow")},
            {"Pull 0", Err("Stack underflow")},
            {"PushNothing\n Pull 2", Err("Stack underflow")},
            {"PushNothing\n LineNumber 12\n LineNumberAlt1 0\n LineNumberAlt2 0xFFFFFFFF\n Nop",
             Typed(kOSINothing, 0)},
            {"DebugOn", Err("Debugger not enabled! but encountered DebugOn")},
            {"DebugOff", Err("Debugger not enabled! but encountered DebugOff")},
            {".byte 0x01", Err("Call of undefined instruction")},
            {".byte 0xC0", Err("Call of undefined instruction")},
            {".byte 0xFE", Err("Call of undefined instruction")},
            {"Halt", Typed(kOSINothing, 0)},
        },
        ".string \"text\"");
}

// An index with the top bit set names a global, and the rest is its number, so 0x8005 is reported
// as global variable 5. Without that bit the index is a slot in the frame, which must have been
// created first.
TEST(OSIOperators, Variables)
{
    // A new stack variable is not an integer until it is set, so decrementing it fails. Adding "d"
    // to a pushed "abc" must leave the variable's own text alone. The $counter case sets the
    // global by name and increments it as 0x8100, so it also depends on the number the assembler
    // gives that name.
    Check({
        {"CreateStackVariables 2\n PushConstanti8 9\n SetVariableValue 1\n GetVariableValue 1", Int(9)},
        {"CreateStackVariables 1\n PushConstanti32 2147483647\n SetVariableValue 0\n IncrementVariable 0\n "
         "GetVariableValue 0",
         Int(-2147483647 - 1)},
        {"CreateStackVariables 1\n PushConstant0\n SetVariableValue 0\n DecrementVariable 0\n "
         "GetVariableValue 0",
         Int(-1)},
        {"CreateStackVariables 1\n PushConstantf32 1.0\n SetVariableValue 0\n IncrementVariable 0",
         Err("increment of non-integral type")},
        {"CreateStackVariables 1\n DecrementVariable 0", Err("decrement of non-integral type")},
        {"CreateStackVariables 1\n PushConstantString \"abc\"\n ConvertToString\n SetVariableValue 0\n "
         "GetVariableValue 0\n PushConstantString \"d\"\n Add\n Pop\n GetVariableValue 0",
         Str("abc")},
        {"GetVariableValue 0", Err("Reference to a variable outside the frame")},
        {"PushConstanti8 4\n SetVariableValue $counter\n IncrementVariable 0x8100\n GetVariableValue "
         "$counter",
         Int(5)},
        {"GetVariableValue 0x8005", Err("Reference to undefined global variable 5")},
    });
}

// Float to integer drops the fraction, so -3.9 gives -3, and 1e30, which does not fit, gives 0.
// Text behaves differently: "99999999999" stops at 2147483647. Reading text skips leading spaces
// and ends at the first character that is not part of the number, so "12abc" is 12 and "2.5e1x" is
// 25.0, while "abc" is 0.
TEST(OSIOperators, Types)
{
    // A colour or an array cannot be converted, which gives a value of no type and raises no
    // error. An object created by the script is an object but not a game object. Class ids count
    // from 0 in order of declaration, so Other, the second class, has id 1.
    Check(
        {
            {"PushConstantf32 3.9\n ConvertToInteger", Int(3)},
            {"PushConstantf32 -3.9\n ConvertToInteger", Int(-3)},
            {"PushConstantf32 -2.7\n ConvertToInteger", Int(-2)},
            {"PushConstantf32 1e30\n ConvertToInteger", Int(0)},
            {"PushConstanti8 7\n ConvertToString", Str("7")},
            {"PushConstanti8 -5\n ConvertToString", Str("-5")},
            {"PushConstantf32 1.5\n ConvertToString", Str("1.500000")},
            {"PushConstantString \"12abc\"\n ConvertToInteger", Int(12)},
            {"PushConstantString \"  -42\"\n ConvertToInteger", Int(-42)},
            {"PushConstantString \"99999999999\"\n ConvertToInteger", Int(2147483647)},
            {"PushConstantString \"abc\"\n ConvertToInteger", Int(0)},
            {"PushConstantString \"2.5e1x\"\n ConvertToFloat", Flt(25.0f)},
            {"PushConstanti8 3\n ConvertToFloat", Flt(3.0f)},
            {"PushConstantString \"t\"\n ConvertToString", Str("t")},
            {"PushConstantColor8888 0x1\n ConvertToInteger", Typed(kOSINoType, 0)},
            {"CreateArray\n ConvertToFloat", Typed(kOSINoType, 0)},
            {"CreateArray\n ConvertToString\n IsInteger", Int(0)},
            {"PushConstanti8 1\n IsInteger", Int(1)},
            {"PushConstantf32 1\n IsFloat", Int(1)},
            {"PushConstantString \"a\"\n IsString", Int(1)},
            {"PushConstantString \"a\"\n ConvertToString\n IsString", Int(1)},
            {"CreateObject Thing\n IsAnObject", Int(1)},
            {"CreateObject Thing\n IsGameObject", Int(0)},
            {"CreateArray\n IsArray", Int(1)},
            {"CreateObject Other\n GetObjectClassID", Int(1)},
            {"PushConstanti8 1\n GetObjectClassID", Err("Cant get classID of non object")},
        },
        ".class Thing\n.end\n.class Other\n.end");
}

TEST(OSIOperators, ColorChannels)
{
    const char* color = "PushConstantColor8888 0x11223344\n";
    // Puts the colour push in front of a body, so each case starts with the same colour on the
    // stack.
    auto with = [&](const char* rest) { return std::string(color) + rest; };
    // These strings own the text that the cases point to. The list is complete before any pointer
    // is taken, because growing it later could move the strings.
    std::vector<std::string> code = {
        with("GetRedValue"),
        with("GetGreenValue"),
        with("GetBlueValue"),
        with("GetAlphaValue"),
        with("PushConstanti16 171\n SetGreenValue"),
        with("PushConstanti16 300\n SetRedValue\n GetRedValue"),
        with("PushConstanti8 -1\n SetBlueValue\n GetBlueValue"),
        with("PushConstantf32 1.0\n SetRedValue"),
        "PushConstantColor5551 0x1\n GetRedValue",
        "PushConstanti8 1\n PushConstantf32 1.0\n SetAlphaValue",
    };
    // Channels run from red in the top byte to alpha in the lowest. Setting green to 171, or 0xAB,
    // changes 0x11223344 to 0x11AB3344. Both 300 and -1 are stored as 255; the low byte of 300
    // would be 44. The last case has two wrong operands and reports the one that is not a colour.
    // A 5551 colour is refused as well.
    std::vector<MtCase> cases = {
        {code[0].c_str(), Int(0x11)},
        {code[1].c_str(), Int(0x22)},
        {code[2].c_str(), Int(0x33)},
        {code[3].c_str(), Int(0x44)},
        {code[4].c_str(), Typed(kOSIColor8888, 0x11AB3344)},
        {code[5].c_str(), Int(255)},
        {code[6].c_str(), Int(255)},
        {code[7].c_str(), Err("cant set red to a non-integral value")},
        {code[8].c_str(), Err("cant access red value of anything but a color")},
        {code[9].c_str(), Err("cant access alpha value of anything but a color")},
    };
    Check(cases);
}

// Array instructions use up the array reference on the stack, hence the Dup before each one while
// the array is still needed. Reading, writing, inserting and removing out of range each have their
// own message. In an empty array index 0 is already out of range, even for an insert, so the first
// element has to be appended.
TEST(OSIOperators, Arrays)
{
    // The second case holds 7, 8, 9 and adds the count 3 to element 2, which gives 12. The case
    // with "v" replaces an element by a string and reads it back through the last reference to the
    // array, so the string must outlive the array it came from.
    Check({
        {"CreateArray\n ElementsInArray", Int(0)},
        {"CreateArray\n Dup\n PushConstanti8 7\n AppendToArray\n Dup\n PushConstanti8 8\n AppendToArray\n "
         "Dup\n "
         "PushConstanti8 9\n AppendToArray\n Dup\n ElementsInArray\n Swap\n PushConstanti8 2\n "
         "GetArrayValue\n Add",
         Int(12)},
        {"CreateArray\n PushConstant0\n GetArrayValue", Err("Reference beyond start/end of array")},
        {"CreateArray\n PushConstant0\n PushNothing\n SetArrayValue", Err("Access beyond end of array")},
        {"CreateArray\n PushConstant0\n RemoveFromArray", Err("removal outside of array bounds")},
        {"CreateArray\n PushConstant0\n PushNothing\n InsertIntoArray",
         Err("insertion outside of array bounds")},
        {"PushConstanti8 1\n ElementsInArray", Err("array reference on non-array")},
        // [1, 2] with 3 inserted at 0, then element 1 removed: [3, 2]; element 1 - element 0.
        {"CreateArray\n Dup\n PushConstanti8 1\n AppendToArray\n Dup\n PushConstanti8 2\n AppendToArray\n "
         "Dup\n "
         "PushConstant0\n PushConstanti8 3\n InsertIntoArray\n Dup\n PushConstanti8 1\n RemoveFromArray\n "
         "Dup\n "
         "PushConstanti8 1\n GetArrayValue\n Swap\n PushConstant0\n GetArrayValue\n Subtract",
         Int(-1)},
        {"CreateArray\n Dup\n PushNothing\n AppendToArray\n Dup\n PushConstant0\n PushConstantString \"v\"\n "
         "ConvertToString\n SetArrayValue\n PushConstant0\n GetArrayValue",
         Str("v")},
        {"CreateArray\n PushConstanti8 -1\n GetArrayValue", Err("Reference beyond start/end of array")},
    });
}

namespace {

// A string-table file as the block loader hands it out: entry count, then the entries.
McOSIVariant StringTable(MtULong count, const std::vector<std::string>& entries, MtULong cut = 0)
{
    // The header is 16 bytes; all of it stays 0 but the count.
    std::vector<MtUInt8> bytes(16, 0);
    // The count is stored little-endian in bytes 4 to 7. It is taken as given and need not match
    // the entries, which lets a test build a table that lies about its size.
    for (int b = 0; b < 4; ++b)
        bytes[4 + b] = MtUInt8(count >> (8 * b));
    for (const std::string& e : entries) {
        // An entry is a length byte, the characters and a closing zero. The length has one byte,
        // so entries are limited to 255 characters.
        bytes.push_back(MtUInt8(e.size()));
        bytes.insert(bytes.end(), e.begin(), e.end());
        bytes.push_back(0);
    }
    // Drops bytes from the end, to cut into the last entry or, with no entries, into the header.
    // It must not exceed the size built so far.
    bytes.erase(bytes.end() - std::ptrdiff_t(cut), bytes.end());
    // The table is built from a block of the engine's own allocator. The block is handed on and
    // not released here.
    void* block = MrMalloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return MrOSIMakeStringTable(block, MtULong(bytes.size()));
}

} // namespace

TEST(OSIOperators, StringTables)
{
    // Set, Insert and Remove use index 0, which exists in the table passed to them, so their
    // errors come from the table being read-only and not from the range.
    auto vm = MakeMachine(R"(
.function Read 2
    GetVariableValue 0
    GetVariableValue 1
    GetArrayValue
    Return
.function Count 1
    GetVariableValue 0
    ElementsInArray
    Return
.function Set 1
    GetVariableValue 0
    PushConstant0
    PushNothing
    SetArrayValue
    PushNothing
    Return
.function Append 1
    GetVariableValue 0
    PushNothing
    AppendToArray
    PushNothing
    Return
.function Insert 1
    GetVariableValue 0
    PushConstant0
    PushNothing
    InsertIntoArray
    PushNothing
    Return
.function Remove 1
    GetVariableValue 0
    PushConstant0
    RemoveFromArray
    PushNothing
    Return
)");
    McOSIVariant table = StringTable(3, {"a", "bc", ""});
    // The table is used again, so a duplicate goes into the call. The returned string belongs to
    // the test, which releases it.
    McOSIVariant bc = vm->CallWithReturn("Read", table.Duplicate(), McOSIVariant::Integer(1));
    EXPECT_STREQ(MrOSIStringText(bc).c_str(), "bc");
    bc.Dispose();
    McOSIVariant empty = vm->CallWithReturn("Read", table.Duplicate(), McOSIVariant::Integer(2));
    // An empty entry reads as an empty string, not as nothing.
    EXPECT_EQ(empty.type, kOSIString);
    EXPECT_STREQ(MrOSIStringText(empty).c_str(), "");
    empty.Dispose();
    EXPECT_EQ(vm->CallWithReturn("Count", table.Duplicate()).AsInteger(), 3);
    // 3 equals the count, so it is the first index past the end.
    EXPECT_EQ(RaisedBy([&] { vm->Call("Read", table.Duplicate(), McOSIVariant::Integer(3)); }),
              "Reference beyond end of string table");
    // 65536 has its low 16 bits clear, so an index cut to 16 bits would wrongly read entry 0.
    EXPECT_EQ(RaisedBy([&] { vm->Call("Read", table.Duplicate(), McOSIVariant::Integer(65536)); }),
              "Reference beyond end of string table");
    // The three ways of writing share one message; removal has its own.
    for (const char* f : {"Set", "Append", "Insert"})
        EXPECT_EQ(RaisedBy([&] { vm->Call(f, table.Duplicate()); }),
                  "Assigning into string table is illegal");
    EXPECT_EQ(RaisedBy([&] { vm->Call("Remove", table.Duplicate()); }),
              "Removal from string table is illegal");
    table.Dispose();

    // A count that claims more entries than the block holds, a cut entry and a cut header.
    EXPECT_EQ(RaisedBy([] { StringTable(4, {"a", "bc", ""}); }), "Malformed string table");
    // The missing byte is the closing zero of the last entry, so a table without it is refused
    // too.
    EXPECT_EQ(RaisedBy([] { StringTable(2, {"a", "bc"}, 1); }), "Malformed string table");
    // Even an empty table needs its full header; this block has 15 bytes.
    EXPECT_EQ(RaisedBy([] { StringTable(0, {}, 1); }), "Malformed string table");
    // The largest possible count with a single entry: the check has to hold without trusting the
    // count or overflowing on it.
    EXPECT_EQ(RaisedBy([] { StringTable(0xFFFFFFFF, {"a"}); }), "Malformed string table");
    // The longest entry the length byte can express is valid. An empty message means that nothing
    // was raised, and the finished table is released at once.
    EXPECT_EQ(RaisedBy([] { StringTable(1, {std::string(255, 'x')}).Dispose(); }), "");
}
