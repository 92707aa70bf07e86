#pragma once
// Strings with a fixed inline capacity; they never allocate. A capacity breach raises
// kOutOfRange (construction, assignment, positions) or kLenTooLong (growth), and leaves
// the string unchanged. Format cuts silently instead.

#include "base/MfError.h"
#include "foundation/MfBaseString.h"

class McFixedString : public _McBaseString {
public:
    McFixedString(const McFixedString&) = delete;

    MtULong max_size() const { return mMaxSize; }

    void Init();
    // Takes n characters of s (npos: all of it); n >= capacity raises kOutOfRange.
    void Init(const char* s, MtULong n = npos);

    // Accept up to the full capacity; beyond it raise kOutOfRange.
    McFixedString& operator=(const McFixedString& s);
    McFixedString& operator=(const _McBaseString& s);
    McFixedString& operator=(const char* s);

    // Growth to the capacity or beyond raises kLenTooLong.
    McFixedString& append(const char* s, MtULong n);
    McFixedString& append(const char* s);
    McFixedString& append(MtULong n, char c);
    McFixedString& operator+=(const McFixedString& s);
    McFixedString& assign(MtULong n, char c);
    McFixedString& insert(MtULong pos, const char* s, MtULong n);
    McFixedString& insert(MtULong pos, MtULong n, char c);
    McFixedString& erase(MtULong pos = 0, MtULong n = npos);
    McFixedString& replace(MtULong pos, MtULong count, const char* s, MtULong textCount);

    // printf-style, in the "C" locale whatever the process locale; keeps at most
    // capacity - 1 characters.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));

    char& operator[](MtULong i) { return Text()[i]; }
    char operator[](MtULong i) const { return mStr[i]; }

protected:
    // buffer holds capacity + 1 characters and belongs to the derived object.
    McFixedString(char* buffer, MtULong capacity) : _McBaseString(buffer, 0), mMaxSize(capacity) {}
    ~McFixedString() = default;

private:
    char* Text() { return const_cast<char*>(mStr); }
    void SetText(const char* s, MtULong n);
    void CheckGrowth(MtULong size, MtULong added) const;

    MtULong mMaxSize;
};

template <MtULong N> class McFixedStringTemplate : public McFixedString {
    static_assert(N > 0, "a fixed string needs room for one character");

public:
    McFixedStringTemplate() : McFixedString(mData, N) { mData[0] = 0; }
    McFixedStringTemplate(const char* s) : McFixedStringTemplate() { Init(s); }
    McFixedStringTemplate(const _McBaseString& s) : McFixedStringTemplate() { Init(s.c_str()); }
    // A copy holds whatever the source holds; the buffer is our own, never the source's.
    McFixedStringTemplate(const McFixedStringTemplate& o) : McFixedStringTemplate() { *this = o; }
    McFixedStringTemplate(const McFixedStringTemplate& o, MtULong pos, MtULong n = npos)
        : McFixedStringTemplate()
    {
        if (pos > o.size())
            MrThrow(kOutOfRange);
        MtULong rest = o.size() - pos;
        Init(o.c_str() + pos, n > rest ? rest : n);
    }

    McFixedStringTemplate& operator=(const McFixedStringTemplate& s)
    {
        McFixedString::operator=(s);
        return *this;
    }
    McFixedStringTemplate& operator=(const _McBaseString& s)
    {
        McFixedString::operator=(s);
        return *this;
    }
    McFixedStringTemplate& operator=(const char* s)
    {
        McFixedString::operator=(s);
        return *this;
    }

private:
    char mData[N + 1];
};
