/*
 * Spells a 32-bit identifier as four characters and hashes text to a 32-bit number.
 */
#include "foundation/MfIdentifier.h"

void McIdentifier::GetText(char (&text)[5]) const
{
    for (int i = 0; i < 4; ++i)
        text[i] = char(mIdentifier >> (24 - 8 * i));
    text[4] = 0;
}

MtULong MrHashString(const _McBaseString& text)
{
    // For "ab" the result is 97 * 131 + 98 = 12805.
    MtULong hash = 0;
    for (const char* c = text.c_str(); *c; ++c)
        hash = hash * 131 + MtUInt8(*c); // bytes count as unsigned
    return hash;
}
