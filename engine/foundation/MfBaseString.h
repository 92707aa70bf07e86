#pragma once
// A view on NUL-terminated text that owns nothing. Positions and counts are 32-bit;
// npos means "no position" or, as a count, "everything to the end".

#include "base/MfTypes.h"

class _McBaseString {
public:
    static constexpr MtULong npos = 0xFFFFFFFF;
    static const char mNullStr[1];

    _McBaseString(const char* s = nullptr);
    _McBaseString(const _McBaseString& s, MtULong pos);
    _McBaseString(const _McBaseString&) = default;
    _McBaseString& operator=(const _McBaseString&) = default;
    ~_McBaseString() = default;

    MtULong size() const { return mStrSize; }
    MtULong length() const { return mStrSize; }
    bool empty() const { return mStrSize == 0; }
    const char* c_str() const { return mStr; }
    operator const char*() const { return mStr; }

    // Copies up to n characters from pos, without a terminator; returns the count copied.
    MtULong copy(char* dest, MtULong n, MtULong pos = 0) const;

    MtULong find(const char* s, MtULong pos, MtULong n) const;
    MtULong find(const char* s, MtULong pos = 0) const;
    MtULong find(char c, MtULong pos = 0) const;
    MtULong rfind(const char* s, MtULong pos, MtULong n) const;
    MtULong rfind(const char* s, MtULong pos = npos) const;

    // Bytes compare as unsigned; equal prefixes compare by length difference.
    MtLong compare(const _McBaseString& o) const;
    MtLong compare(const char* s) const;
    MtLong compare(MtULong pos, MtULong count, const char* s, MtULong textCount = npos) const;

protected:
    _McBaseString(const char* s, MtULong size) : mStr(s), mStrSize(size) {}

    const char* mStr;
    MtULong mStrSize;
};

// Text equality, never pointer equality.
inline bool operator==(const _McBaseString& a, const _McBaseString& b)
{
    return a.compare(b) == 0;
}
inline bool operator==(const _McBaseString& a, const char* b)
{
    return a.compare(b) == 0;
}
