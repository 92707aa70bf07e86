/*
 * Copying, searching and comparing for a view held as a pointer and a length. A null C string is
 * treated as empty text. Searches answer npos for an empty pattern, while copy and the ranged
 * compare throw kOutOfRange for a position past the end.
 */
#include "foundation/MfBaseString.h"

#include "base/MfError.h"

#include <algorithm>
#include <cstring>

const char _McBaseString::mNullStr[1] = {0};

namespace {

MtULong TextLength(const char* s)
{
    return s ? MtULong(std::strlen(s)) : 0;
}

MtLong CompareBytes(const char* a, MtULong aSize, const char* b, MtULong bSize)
{
    int result = std::memcmp(a, b, std::min(aSize, bSize));
    if (result != 0)
        return result < 0 ? -1 : 1;
    // The unsigned difference wraps and the cast makes it negative: sizes 2 and 5 give -3. Callers
    // may rely on the sign only, not on -1 or 1.
    return MtLong(aSize - bSize);
}

} // namespace

_McBaseString::_McBaseString(const char* s) : mStr(s ? s : mNullStr), mStrSize(TextLength(s)) {}

// A position past the end gives empty text. mStr is declared before mStrSize and so is set first;
// the length is then counted from the moved pointer: "abcdef" from 4 is "ef", size 2.
_McBaseString::_McBaseString(const _McBaseString& s, MtULong pos)
    : mStr(s.mStr + std::min(pos, s.mStrSize)), mStrSize(TextLength(mStr))
{
}

MtULong _McBaseString::copy(char* dest, MtULong n, MtULong pos) const
{
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    n = std::min(n, mStrSize - pos);
    std::memmove(dest, mStr + pos, n);
    return n;
}

MtULong _McBaseString::find(const char* s, MtULong pos, MtULong n) const
{
    if (n == 0 || mStrSize == 0 || pos > mStrSize || mStrSize - pos < n)
        return npos;
    const char* cursor = mStr + pos;
    // The last offset at which n characters still fit: size 5 and n 2 give 3. The memcmp below
    // therefore stays inside the text.
    const char* lastStart = mStr + (mStrSize - n);
    while (cursor <= lastStart) {
        const void* hit = std::memchr(cursor, s[0], size_t(lastStart - cursor) + 1);
        if (!hit)
            return npos;
        cursor = static_cast<const char*>(hit);
        if (std::memcmp(cursor, s, n) == 0)
            return MtULong(cursor - mStr);
        ++cursor;
    }
    return npos;
}

MtULong _McBaseString::find(const char* s, MtULong pos) const
{
    return find(s, pos, TextLength(s));
}

MtULong _McBaseString::find(char c, MtULong pos) const
{
    if (pos > mStrSize)
        return npos;
    const void* hit = std::memchr(mStr + pos, c, mStrSize - pos);
    return hit ? MtULong(static_cast<const char*>(hit) - mStr) : npos;
}

MtULong _McBaseString::rfind(const char* s, MtULong pos, MtULong n) const
{
    if (n == 0 || n > mStrSize)
        return npos;
    // The index starts one too high and is lowered before each use, so offset 0 is tested without
    // the unsigned index wrapping. With size 5 and n 2 the first offset tried is 3.
    for (MtULong i = std::min(pos, mStrSize - n) + 1; i-- > 0;) {
        if (mStr[i] == s[0] && std::memcmp(mStr + i, s, n) == 0)
            return i;
    }
    return npos;
}

MtULong _McBaseString::rfind(const char* s, MtULong pos) const
{
    return rfind(s, pos, TextLength(s));
}

MtLong _McBaseString::compare(const _McBaseString& o) const
{
    return CompareBytes(mStr, mStrSize, o.mStr, o.mStrSize);
}

MtLong _McBaseString::compare(const char* s) const
{
    return CompareBytes(mStr, mStrSize, s ? s : mNullStr, TextLength(s));
}

MtLong _McBaseString::compare(MtULong pos, MtULong count, const char* s, MtULong textCount) const
{
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    MtULong a = std::min(count, mStrSize - pos);
    MtULong b = std::min(textCount, TextLength(s));
    return CompareBytes(mStr + pos, a, s ? s : mNullStr, b);
}
