// Colour-channel opcodes on colours 8888.
#include "script/osi/MfOSIVirtualMachine.h"

// Both operands lie on the stack, the new channel value above the colour. The colour is reached by
// reference and changed in place, so only the value is popped.
bool McOSIVirtualMachine::SetChannel(int shift, const char* channel)
{
    ++thePC;
    McOSIVariant value = theStack.Peek(1);
    McOSIVariant& color = theStack.Peek(2);
    if (color.type != kOSIColor8888)
        Error("cant access %s value of anything but a color", channel);
    if (value.type != kOSIInteger)
        Error("cant set %s to a non-integral value", channel);
    // Anything above 255 becomes 255, so the OR below cannot spill into the neighbouring channel.
    MtULong v = value.Word() > 255 ? 255 : value.Word();
    // The channel's byte is cleared before the new one goes in. With shift 16 and value 300,
    // 0x11223344 becomes 0x11FF3344.
    color.value = (color.Word() & ~(0xFFu << shift)) | (v << shift);
    theStack.Pop(true);
    return true;
}

bool McOSIVirtualMachine::GetChannel(int shift, const char* channel)
{
    ++thePC;
    McOSIVariant& color = theStack.Peek(1);
    if (color.type != kOSIColor8888)
        Error("cant access %s value of anything but a color", channel);
    // The channel replaces the colour in the same cell, so the stack depth stays the same.
    color = McOSIVariant::Integer(MtLong((color.Word() >> shift) & 0xFF));
    return true;
}

bool McOSIVirtualMachine::BCLSetRedValue()
{
    return SetChannel(24, "red");
}

bool McOSIVirtualMachine::BCLSetGreenValue()
{
    return SetChannel(16, "green");
}

bool McOSIVirtualMachine::BCLSetBlueValue()
{
    return SetChannel(8, "blue");
}

bool McOSIVirtualMachine::BCLSetAlphaValue()
{
    return SetChannel(0, "alpha");
}

bool McOSIVirtualMachine::BCLGetRedValue()
{
    return GetChannel(24, "red");
}

bool McOSIVirtualMachine::BCLGetGreenValue()
{
    return GetChannel(16, "green");
}

bool McOSIVirtualMachine::BCLGetBlueValue()
{
    return GetChannel(8, "blue");
}

bool McOSIVirtualMachine::BCLGetAlphaValue()
{
    return GetChannel(0, "alpha");
}
