/*
 * Cuts tokens out of a private copy of the text by writing a terminator over the delimiter that
 * ends each one. mPosition carries the place between calls, so each call may use other delimiters.
 */
#include "foundation/MfTokenizer.h"

#include <bitset>

McTokenizer::McTokenizer(const _McBaseString& text) : mText(text) {}

void McTokenizer::GetNextToken(const _McBaseString& delimiters, McFixedString& token)
{
    // Indexed by unsigned byte, so characters above 127 stay within the 256 bits.
    std::bitset<256> isDelimiter;
    for (const char* d = delimiters.c_str(); *d; ++d)
        isDelimiter.set(MtUInt8(*d));

    if (mPosition == _McBaseString::npos) {
        token.Init();
        return;
    }
    MtULong start = mPosition;
    while (mText[start] && isDelimiter.test(MtUInt8(mText[start])))
        ++start;
    if (!mText[start]) {
        mPosition = _McBaseString::npos;
        token.Init();
        return;
    }
    MtULong end = start;
    while (mText[end] && !isDelimiter.test(MtUInt8(mText[end])))
        ++end;
    if (mText[end]) {
        mText[end] = 0; // the working copy is cut in place
        // With "ab/c" and "/", the cut falls on index 2 and the next call begins at 3.
        mPosition = end + 1;
    } else {
        mPosition = _McBaseString::npos;
    }
    token = mText.c_str() + start;
}

void McTokenizer::GetNextToken(char delimiter, McIdentifier& id)
{
    const char delimiters[2] = {delimiter, 0};
    McFixedStringTemplate<255> token;
    GetNextToken(delimiters, token);
    id = MrHashString(token);
}
