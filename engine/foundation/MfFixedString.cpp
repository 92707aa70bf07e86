/*
 * Edits text in place inside a buffer supplied by the derived template. Each change checks its
 * size first, then moves bytes, then sets mStrSize and the closing NUL, so a raised error leaves
 * the old text whole. Two limits apply: assignment may fill the whole capacity, while Init and
 * growth stop one character short of it. Format is the exception, cutting its output to fit.
 */
#include "foundation/MfFixedString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace {

MtULong TextLength(const char* s)
{
    return s ? MtULong(std::strlen(s)) : 0;
}

// The "C" locale, made once and never freed, so numbers format the same for every user.
locale_t ClassicLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

} // namespace

void McFixedString::Init()
{
    Text()[0] = 0;
    mStrSize = 0;
}

// A null s gives an empty string whatever n is. With capacity 255 this takes at most 254
// characters, whereas assignment takes 255.
void McFixedString::Init(const char* s, MtULong n)
{
    if (!s) {
        Init();
        return;
    }
    if (n == npos)
        n = TextLength(s);
    if (n >= mMaxSize)
        MrThrow(kOutOfRange);
    SetText(s, n);
}

McFixedString& McFixedString::operator=(const McFixedString& s)
{
    return operator=(static_cast<const _McBaseString&>(s));
}

McFixedString& McFixedString::operator=(const _McBaseString& s)
{
    if (s.size() > mMaxSize)
        MrThrow(kOutOfRange);
    SetText(s.c_str(), s.size());
    return *this;
}

McFixedString& McFixedString::operator=(const char* s)
{
    MtULong n = TextLength(s);
    if (n > mMaxSize)
        MrThrow(kOutOfRange);
    // mNullStr stands in for a null s, so memmove gets a real pointer even for zero bytes.
    SetText(s ? s : mNullStr, n);
    return *this;
}

McFixedString& McFixedString::append(const char* s, MtULong n)
{
    CheckGrowth(mStrSize, n);
    std::memmove(Text() + mStrSize, s, n);
    mStrSize += n;
    Text()[mStrSize] = 0;
    return *this;
}

McFixedString& McFixedString::append(const char* s)
{
    return append(s ? s : mNullStr, TextLength(s));
}

McFixedString& McFixedString::append(MtULong n, char c)
{
    CheckGrowth(mStrSize, n);
    std::memset(Text() + mStrSize, c, n);
    mStrSize += n;
    Text()[mStrSize] = 0;
    return *this;
}

// Appending a string to itself works: the length is read before the copy overwrites the old NUL,
// so "ab" becomes "abab".
McFixedString& McFixedString::operator+=(const McFixedString& s)
{
    return append(s.c_str(), s.size());
}

McFixedString& McFixedString::assign(MtULong n, char c)
{
    CheckGrowth(0, n);
    std::memset(Text(), c, n);
    mStrSize = n;
    Text()[n] = 0;
    return *this;
}

McFixedString& McFixedString::insert(MtULong pos, const char* s, MtULong n)
{
    // Comes before the position check, so inserting nothing succeeds even at a position past the
    // end.
    if (n == 0 || !s)
        return *this;
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    CheckGrowth(mStrSize, n);
    // The tail moves first, or the new text would overwrite it. Inserting "XY" at 1 in "abcd"
    // shifts "bcd" to index 3 and gives "aXYbcd".
    std::memmove(Text() + pos + n, mStr + pos, mStrSize - pos);
    std::memmove(Text() + pos, s, n);
    mStrSize += n;
    Text()[mStrSize] = 0;
    return *this;
}

McFixedString& McFixedString::insert(MtULong pos, MtULong n, char c)
{
    if (n == 0)
        return *this;
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    CheckGrowth(mStrSize, n);
    std::memmove(Text() + pos + n, mStr + pos, mStrSize - pos);
    std::memset(Text() + pos, c, n);
    mStrSize += n;
    Text()[mStrSize] = 0;
    return *this;
}

McFixedString& McFixedString::erase(MtULong pos, MtULong n)
{
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    // Compared by subtraction because pos + n could wrap when n is npos. Erasing 2 at 1 from
    // "abcdef" moves "def" down and leaves "adef".
    if (n > mStrSize - pos)
        n = mStrSize - pos;
    if (n > 0) {
        std::memmove(Text() + pos, mStr + pos + n, mStrSize - pos - n);
        mStrSize -= n;
        Text()[mStrSize] = 0;
    }
    return *this;
}

// Inserts before it erases, so a replacement near full capacity can fail even when the
// final text would fit.
McFixedString& McFixedString::replace(MtULong pos, MtULong count, const char* s, MtULong textCount)
{
    if (pos > mStrSize)
        MrThrow(kOutOfRange);
    if (count > mStrSize - pos)
        count = mStrSize - pos;
    // Checks the final size; insert then checks the larger temporary one. With capacity 10 and 9
    // characters, swapping 3 for 3 passes here (9) but raises in insert (12), before any change.
    CheckGrowth(mStrSize - count, textCount);
    insert(pos, s, textCount);
    erase(pos + textCount, count);
    return *this;
}

void McFixedString::Format(const char* format, ...)
{
    // uselocale changes the calling thread only, and the previous locale is put back below.
    locale_t previous = uselocale(ClassicLocale());
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(Text(), mMaxSize, format, arguments);
    va_end(arguments);
    uselocale(previous);
    if (written < 0)
        Text()[0] = 0;
    // Measured, not taken from written, which counts the uncut text: ten characters formatted into
    // capacity 8 return 10 but leave 7.
    mStrSize = TextLength(mStr);
}

// Does no checking: callers make sure n is at most the capacity, and the buffer's extra character
// then holds the NUL. memmove allows s to lie in this same buffer.
void McFixedString::SetText(const char* s, MtULong n)
{
    std::memmove(Text(), s, n);
    Text()[n] = 0;
    mStrSize = n;
}

void McFixedString::CheckGrowth(MtULong size, MtULong added) const
{
    // Added in 64 bits because a 32-bit sum could wrap: 5 + 0xFFFFFFFF would come out as 4 and
    // pass.
    if (MtUInt64(size) + added >= mMaxSize)
        MrThrow(kLenTooLong);
}
