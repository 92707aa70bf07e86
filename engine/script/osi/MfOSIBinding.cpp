/*
 * Wraps native values as script values: whole numbers and bool share the integer type, both float
 * kinds become single precision, and text goes into a new script string.
 */
#include "script/osi/MfOSIBinding.h"

McOSIVariant CreateVariant(bool value)
{
    return {kOSIInteger, MtULong(value ? 1 : 0)};
}

McOSIVariant CreateVariant(unsigned char value)
{
    return {kOSIInteger, MtULong(value)};
}

McOSIVariant CreateVariant(MtInt16 value)
{
    return McOSIVariant::Integer(value);
}

McOSIVariant CreateVariant(MtUInt16 value)
{
    return {kOSIInteger, MtULong(value)};
}

McOSIVariant CreateVariant(MtLong value)
{
    return McOSIVariant::Integer(value);
}

McOSIVariant CreateVariant(MtULong value)
{
    return {kOSIInteger, value};
}

McOSIVariant CreateVariant(float value)
{
    return McOSIVariant::Float(value);
}

McOSIVariant CreateVariant(double value)
{
    return McOSIVariant::Float(float(value));
}

McOSIVariant CreateVariant(MtRGBABytes value)
{
    // Red 0x11, green 0x22, blue 0x33, alpha 0x44 give 0x11223344, the byte order MrOSIArgument
    // reads back.
    return {kOSIColor8888, (MtULong(value.mRed) << 24) | (MtULong(value.mGreen) << 16) |
                               (MtULong(value.mBlue) << 8) | MtULong(value.mAlpha)};
}

// Without this overload a text pointer would convert to bool and become an integer.
McOSIVariant CreateVariant(const char* text)
{
    return MrOSINewString(_McBaseString(text));
}

McOSIVariant CreateVariant(const McFixedStringTemplate<255>& text)
{
    return MrOSINewString(text);
}
