/*
 * Converts numbers to and from text whatever the process locale: the integer reader and the
 * formatter consult no locale, and the strtod call is given an explicit "C" one.
 */
#include "script/osi/MfOSINumberText.h"

#include <charconv>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace {

bool IsSpace(char c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

locale_t CLocale()
{
    static locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return c;
}

} // namespace

MtLong MrOSITextToInteger(const char* text)
{
    while (IsSpace(*text))
        ++text;
    bool negative = *text == '-';
    if (*text == '-' || *text == '+')
        ++text;
    MtInt64 value = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        value = value * 10 + (*text - '0');
        // Stopping at 2147483648, one past the positive limit, keeps -2147483648 reachable and the
        // value far from 64-bit overflow.
        if (value > MtInt64(0x80000000))
            value = MtInt64(0x80000000);
    }
    if (negative)
        value = -value;
    if (value > 0x7FFFFFFF)
        value = 0x7FFFFFFF;
    return MtLong(value);
}

double MrOSITextToDouble(const char* text)
{
    return strtod_l(text, nullptr, CLocale());
}

MtLong MrOSIFloatToInteger(float value)
{
    double d = value;
    // Written as a negated test so that NaN, which fails both comparisons, also gives 0.
    if (!(d > -9223372036854775808.0 && d < 9223372036854775808.0))
        return 0;
    return MtLong(MtULong(MtUInt64(MtInt64(d))));
}

MtULong MrOSIFormatFloat(float value, char* buffer, MtULong size)
{
    // One byte is held back for the closing zero.
    auto result = std::to_chars(buffer, buffer + size - 1, double(value), std::chars_format::fixed, 6);
    *result.ptr = 0;
    return MtULong(result.ptr - buffer);
}
