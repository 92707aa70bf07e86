// Arithmetic, comparison and logic opcodes. The right operand is on top; every binary
// operator computes left OP right. Operands stay on the stack until the result is known,
// so a refused operand is released by the call's unwinding.
#include "script/osi/MfOSIVirtualMachine.h"

#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIObject.h"

#include <bit>
#include <cmath>

namespace {

// Integer and float operands combine exactly and round once to single precision. A product
// of a 32-bit integer and a float needs at most 56 bits, so long double holds it exactly; a
// quotient rounded to long double lands on a halfway point between floats only when the
// exact quotient is that point. A sum may need far more bits than any format has: see
// SumToFloat.
using Exact = long double;

// The float nearest to a + b (a and b exact in double), rounded once. The two-sum gives the
// rounded sum s and its exact error e; when e is not 0 and s is even, the neighbour of s on
// e's side is taken instead (rounding to odd), which keeps the sticky information that a
// final rounding to 24 bits needs: 53 bits are more than 24 + 2.
float SumToFloat(double a, double b)
{
    double s = a + b;
    if (!std::isfinite(s))
        return float(s);
    double bVirtual = s - a;
    double e = (a - (s - bVirtual)) + (b - bVirtual);
    if (e != 0 && (std::bit_cast<MtUInt64>(s) & 1) == 0)
        s = std::nextafter(s, e > 0 ? HUGE_VAL : -HUGE_VAL);
    return float(s);
}

// Repeated squaring stops changing after this many steps, for integers (mod 2^32) and for
// floats alike, so larger counts (a negative exponent is a huge one) end here.
constexpr MtULong kMaxSquarings = 64;

} // namespace

void McOSIVirtualMachine::Refuse(const char* op, const char* side, MtUInt16 type)
{
    Error("Invalid operand to operator '%s' (%s) (type:%.2X)", op, side, type);
    MrOSIError("%s", mErrorBuffer); // in case an override of Error returns
}

void McOSIVirtualMachine::PushResult(const McOSIVariant& result)
{
    --theStack.mTopOfStack;
    theStack.mTopOfStack[-1] = result;
}

template <class IntegerOp, class FloatOp>
bool McOSIVirtualMachine::Arithmetic(const char* op, IntegerOp integerOp, FloatOp floatOp)
{
    ++thePC;
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    if (l.type == kOSIInteger && r.type == kOSIInteger) {
        PushResult(McOSIVariant::Integer(integerOp(l.AsInteger(), r.AsInteger())));
    } else if (l.type == kOSIFloat && r.type == kOSIFloat) {
        PushResult(McOSIVariant::Float(floatOp(Exact(l.AsFloat()), Exact(r.AsFloat()))));
    } else if (l.type == kOSIInteger && r.type == kOSIFloat) {
        PushResult(McOSIVariant::Float(floatOp(Exact(l.AsInteger()), Exact(r.AsFloat()))));
    } else if (l.type == kOSIFloat && r.type == kOSIInteger) {
        PushResult(McOSIVariant::Float(floatOp(Exact(l.AsFloat()), Exact(r.AsInteger()))));
    } else {
        if (l.type != kOSIInteger) {
            if (op[0] == '*')
                Error("Invalid left-hand-side operand to operator '*' (type:%.2X)", l.type);
            Refuse(op, "lhs", l.type);
        }
        Refuse(op, "rhs", r.type);
    }
    return true;
}

template <class Compare> bool McOSIVirtualMachine::Ordering(const char* op, Compare compare)
{
    ++thePC;
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    bool result;
    if (l.type == kOSIInteger && r.type == kOSIInteger)
        result = compare(l.AsInteger(), r.AsInteger());
    else if (l.type == kOSIFloat && r.type == kOSIFloat)
        result = compare(double(l.AsFloat()), double(r.AsFloat()));
    else if (l.type == kOSIInteger && r.type == kOSIFloat)
        result = compare(double(l.AsInteger()), double(r.AsFloat()));
    else if (l.type == kOSIFloat && r.type == kOSIInteger)
        result = compare(double(l.AsFloat()), double(r.AsInteger()));
    else if (l.type != kOSIInteger)
        Refuse(op, "lhs", l.type);
    else
        Refuse(op, "rhs", r.type);
    PushResult(McOSIVariant::Integer(result ? 1 : 0));
    return true;
}

template <class IntegerOp> bool McOSIVirtualMachine::IntegerOnly(const char* op, IntegerOp integerOp)
{
    ++thePC;
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    if (l.type != kOSIInteger)
        Refuse(op, "lhs", l.type);
    if (r.type != kOSIInteger)
        Refuse(op, "rhs", r.type);
    PushResult({kOSIInteger, MtULong(integerOp(l.Word(), r.Word()))});
    return true;
}

bool McOSIVirtualMachine::BCLAdd()
{
    McOSIVariant& r = theStack.Peek(1);
    McOSIVariant& l = theStack.Peek(2);
    if (l.type == kOSIConstantString)
        l = ConvertStringIDToDynamicString(l);
    // A constant appended to a dynamic string needs no copy of its own first: its text goes
    // straight into the left string, as the copy's would.
    if (l.type == kOSIString && l.value != 0 && r.type == kOSIConstantString) {
        _McBaseString right = ConstantText(MtUInt16(r.value));
        if (right.size() < 255) {
            ++thePC;
            l.AsPointer<McOSIString>()->append(right.c_str(), right.size());
            theStack.Pop(false);
            return true;
        }
    }
    if (r.type == kOSIConstantString)
        r = ConvertStringIDToDynamicString(r);
    if (l.type == kOSIString || r.type == kOSIString) {
        ++thePC;
        if (l.type != kOSIString)
            Error("Invalid operand to string operator '+' (lhs) (type:%.2X)", l.type);
        if (r.type != kOSIString)
            Error("Invalid operand to string operator '+' (rhs) (type:%.2X)", r.type);
        _McBaseString right = MrOSIStringText(r);
        McOSIString* left = l.AsPointer<McOSIString>();
        if (!left) {
            l = MrOSINewString(right);
        } else {
            left->append(right.c_str(), right.size());
        }
        theStack.Pop(true);
        return true;
    }
    return Arithmetic(
        "+", [](MtLong a, MtLong b) { return MtLong(MtULong(a) + MtULong(b)); },
        [](Exact a, Exact b) { return SumToFloat(double(a), double(b)); });
}

bool McOSIVirtualMachine::BCLSubtract()
{
    return Arithmetic(
        "-", [](MtLong a, MtLong b) { return MtLong(MtULong(a) - MtULong(b)); },
        [](Exact a, Exact b) { return SumToFloat(double(a), -double(b)); });
}

bool McOSIVirtualMachine::BCLMultiply()
{
    return Arithmetic(
        "*", [](MtLong a, MtLong b) { return MtLong(MtULong(a) * MtULong(b)); },
        [](Exact a, Exact b) { return float(a * b); });
}

bool McOSIVirtualMachine::BCLDivide()
{
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    bool numeric =
        (l.type == kOSIInteger || l.type == kOSIFloat) && (r.type == kOSIInteger || r.type == kOSIFloat);
    if (numeric && (r.type == kOSIFloat ? r.AsFloat() == 0.0f : r.Word() == 0)) {
        ++thePC;
        Error("Divide by 0");
    }
    return Arithmetic(
        "/",
        // The quotient of -2147483648 by -1 does not fit: it wraps to -2147483648.
        [](MtLong a, MtLong b) { return b == -1 ? MtLong(0u - MtULong(a)) : a / b; },
        [](Exact a, Exact b) { return float(a / b); });
}

bool McOSIVirtualMachine::BCLPower()
{
    ++thePC;
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    MtULong count = r.Word() < kMaxSquarings ? r.Word() : kMaxSquarings;
    if (l.type == kOSIFloat && r.type == kOSIFloat) {
        PushResult(McOSIVariant::Float(float(std::pow(double(l.AsFloat()), double(r.AsFloat())))));
    } else if (l.type == kOSIInteger && r.type == kOSIFloat) {
        PushResult(McOSIVariant::Float(float(std::pow(double(l.AsInteger()), double(r.AsFloat())))));
    } else if (l.type == kOSIFloat && r.type == kOSIInteger) {
        float base = l.AsFloat();
        for (MtULong i = 0; i < count; ++i)
            base = base * base;
        PushResult(McOSIVariant::Float(base));
    } else {
        if (l.type != kOSIInteger)
            Refuse("^", "lhs", l.type);
        if (r.type != kOSIInteger)
            Refuse("^", "rhs", r.type);
        MtULong base = l.Word();
        for (MtULong i = 0; i < count; ++i)
            base = base * base;
        PushResult({kOSIInteger, base});
    }
    return true;
}

bool McOSIVirtualMachine::BCLModulus()
{
    const McOSIVariant& r = theStack.Peek(1);
    const McOSIVariant& l = theStack.Peek(2);
    if (l.type == kOSIInteger && r.type == kOSIInteger && r.Word() == 0) {
        ++thePC;
        Error("Divide by 0");
    }
    return IntegerOnly("%", [](MtULong a, MtULong b) { return a % b; });
}

bool McOSIVirtualMachine::BCLGreaterOrEqual()
{
    return Ordering(">=", [](auto a, auto b) { return a >= b; });
}

bool McOSIVirtualMachine::BCLLessOrEqual()
{
    return Ordering("<=", [](auto a, auto b) { return a <= b; });
}

bool McOSIVirtualMachine::BCLGreaterThan()
{
    return Ordering(">", [](auto a, auto b) { return a > b; });
}

bool McOSIVirtualMachine::BCLLessThan()
{
    return Ordering("<", [](auto a, auto b) { return a < b; });
}

bool McOSIVirtualMachine::BCLEqualTo()
{
    ++thePC;
    McOSIVariant& r = theStack.Peek(1);
    McOSIVariant& l = theStack.Peek(2);
    auto finish = [&](bool equal) {
        theStack.Pop(true);
        McOSIVariant& left = theStack.Peek(1);
        left.Dispose();
        left = McOSIVariant::Integer(equal ? 1 : 0);
        return true;
    };
    if (l.type == kOSIInteger && r.type == kOSIInteger)
        return finish(l.Word() == r.Word());
    if (l.type == kOSINothing)
        return finish(r.type == kOSINothing);
    if (r.type == kOSINothing)
        return finish(false);
    if (l.type == kOSIObject && r.type == kOSIObject)
        return finish(l.value == r.value);
    if (MrOSIIsGameObject(l.type) && MrOSIIsGameObject(r.type))
        return finish(l.type == r.type && l.value == r.value);
    if (l.type == kOSIConstantString)
        l = ConvertStringIDToDynamicString(l);
    if (r.type == kOSIConstantString)
        r = ConvertStringIDToDynamicString(r);
    if (l.type == kOSIString && r.type == kOSIString)
        return finish(InsensitiveComparison(MrOSIStringText(l), MrOSIStringText(r)) == 0);
    if (l.type == kOSIFloat && r.type == kOSIFloat)
        return finish(double(l.AsFloat()) == double(r.AsFloat()));
    if (l.type == kOSIInteger && r.type == kOSIFloat)
        return finish(double(l.AsInteger()) == double(r.AsFloat()));
    if (l.type == kOSIFloat && r.type == kOSIInteger)
        return finish(double(l.AsFloat()) == double(r.AsInteger()));
    if (l.type != kOSIInteger)
        Refuse("=", "lhs", l.type);
    Refuse("=", "rhs", r.type);
}

bool McOSIVirtualMachine::BCLAnd()
{
    return IntegerOnly("and", [](MtULong a, MtULong b) { return MtULong(a != 0 && b != 0); });
}

bool McOSIVirtualMachine::BCLOr()
{
    return IntegerOnly("or", [](MtULong a, MtULong b) { return MtULong(a != 0 || b != 0); });
}

bool McOSIVirtualMachine::BCLBitwiseAnd()
{
    return IntegerOnly("&", [](MtULong a, MtULong b) { return a & b; });
}

bool McOSIVirtualMachine::BCLBitwiseOr()
{
    return IntegerOnly("|", [](MtULong a, MtULong b) { return a | b; });
}

bool McOSIVirtualMachine::BCLBitwiseXor()
{
    return IntegerOnly("@", [](MtULong a, MtULong b) { return a ^ b; });
}

bool McOSIVirtualMachine::BCLShiftLeft()
{
    return IntegerOnly("<<", [](MtULong a, MtULong b) { return a << (b & 31); });
}

bool McOSIVirtualMachine::BCLShiftRight()
{
    return IntegerOnly(">>", [](MtULong a, MtULong b) { return a >> (b & 31); });
}

bool McOSIVirtualMachine::BCLNot()
{
    ++thePC;
    McOSIVariant& v = theStack.Peek(1);
    if (v.type == kOSINothing)
        v = McOSIVariant::Integer(1);
    else if (v.type == kOSIInteger)
        v = McOSIVariant::Integer(v.Word() == 0 ? 1 : 0);
    else
        Error("Invalid operand to operator 'not' (type:%.2X)", v.type);
    return true;
}

bool McOSIVirtualMachine::BCLBitwiseNot()
{
    ++thePC;
    McOSIVariant& v = theStack.Peek(1);
    if (v.type == kOSINothing)
        v = McOSIVariant::Integer(1);
    else if (v.type == kOSIInteger)
        v = {kOSIInteger, MtULong(~v.Word())};
    else
        Error("Invalid operand to operator '~' (type:%.2X)", v.type);
    return true;
}

// The type is tested, unlike the original: stepping the word of a string, object or array
// would break its ownership.
bool McOSIVirtualMachine::BCLIncrement()
{
    ++thePC;
    McOSIVariant& v = theStack.Peek(1);
    if (v.type != kOSIInteger)
        Error("increment of non-integral type");
    v.value = MtULong(v.Word() + 1);
    return true;
}

bool McOSIVirtualMachine::BCLDecrement()
{
    ++thePC;
    McOSIVariant& v = theStack.Peek(1);
    if (v.type != kOSIInteger)
        Error("decrement of non-integral type");
    v.value = MtULong(v.Word() - 1);
    return true;
}
