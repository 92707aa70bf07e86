/*
 * Cuts, converts and searches text for scripts, and loads string tables. Each native turns its
 * argument words into texts and integers, calls the static method of the same name and wraps the
 * result in a variant. Mid, Left and Right all end in Copy and differ only in the position and
 * count they pass; ToUpper and ToLower share Convert. Text results are fixed strings, so they are
 * bound by that type's capacity.
 */
#include "script/osi/extensions/MfMLOSIStringFuncs.h"

#include "foundation/MfBlockFileLoad.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIStringTable.h"
#include "script/osi/extensions/MfOSILibrary.h"

#include <vector>

namespace {

// Up to n characters of s from pos; a position past the end raises kOutOfRange.
McFixedStringTemplate<255> Copy(const _McBaseString& s, MtULong n, MtULong pos)
{
    // The extra byte keeps the buffer from being empty when the text is.
    std::vector<char> buffer(s.length() + 1);
    // The count returned may be smaller than n, and Init must use it so that no unused buffer
    // bytes end up in the result.
    MtULong copied = s.copy(buffer.data(), n, pos);
    McFixedStringTemplate<255> result;
    result.Init(buffer.data(), copied);
    return result;
}

template <class Change> McFixedStringTemplate<255> Convert(const _McBaseString& s, Change change)
{
    McFixedStringTemplate<255> result;
    // Runs by length and not up to a NUL, appending one changed character at a time.
    for (MtULong i = 0; i < s.length(); ++i)
        result.insert(result.length(), 1, change(s.c_str()[i]));
    return result;
}

} // namespace

// Positions start at 0: "abcdef" with 2 and 3 gives "cde". A negative count turns into a huge
// unsigned one and so takes the rest of the text, while a negative start lies past the end and
// raises kOutOfRange.
McFixedStringTemplate<255> McMLOSIStringFuncs::Mid(_McBaseString s, MtLong start, MtLong count)
{
    return Copy(s, MtULong(count), MtULong(start));
}

// A count above the length, or a negative one, gives the whole text.
McFixedStringTemplate<255> McMLOSIStringFuncs::Left(_McBaseString s, MtLong count)
{
    return Copy(s, MtULong(count), 0);
}

// "abcdef" with 2 starts at 4 and gives "ef". The count must be from 0 to the length: the
// subtraction is unsigned, so any other count gives a position past the end, and Copy raises
// kOutOfRange.
McFixedStringTemplate<255> McMLOSIStringFuncs::Right(_McBaseString s, MtLong count)
{
    return Copy(s, MtULong(count), s.length() - MtULong(count));
}

McFixedStringTemplate<255> McMLOSIStringFuncs::ToUpper(_McBaseString s)
{
    // Changes the letters a to z alone, whatever the locale: 'a' is 97 and becomes 65, 'A'.
    // Accented letters and other bytes stay as they are.
    return Convert(s, [](char c) { return c >= 'a' && c <= 'z' ? char(c - 32) : c; });
}

McFixedStringTemplate<255> McMLOSIStringFuncs::ToLower(_McBaseString s)
{
    return Convert(s, [](char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; });
}

MtLong McMLOSIStringFuncs::Find(_McBaseString s, _McBaseString sub)
{
    // Gives the position of the first match, counted from 0; without a match the result is npos
    // converted to MtLong. Passing the length makes NULs inside sub count as part of it.
    return MtLong(s.find(sub.c_str(), 0, sub.length()));
}

MtLong McMLOSIStringFuncs::FindRev(_McBaseString s, _McBaseString sub)
{
    // Starting at npos searches back from the end for the last match: "bc" in "abcabc" gives 4,
    // where Find gives 1.
    return MtLong(s.rfind(sub.c_str(), _McBaseString::npos, sub.length()));
}

MtLong McMLOSIStringFuncs::Length(_McBaseString s)
{
    return MtLong(s.length());
}

McOSIVariant McMLOSIStringFuncs::GetStringTable(_McBaseString name)
{
    // Starts as null so that the test after the load can tell that nothing was loaded.
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(name.c_str(), &data, &size);
    if (!data)
        MrOSIError("String table %s not found", name.c_str());
    return MrOSIMakeStringTable(data, size);
}

// The ## joins the number to the letter a, so OSI_TEXT(0) reads a0 as text.
#define OSI_TEXT(n) MrOSIArgument<_McBaseString>(a##n)
// Goes through MtULong and then to the signed type, so that negative counts and positions keep
// their sign.
#define OSI_INT(n) MtLong(MtULong(a##n))
// Call is written without its class because the macro adds the scope; its arguments are expanded
// inside the native, where a0 to a9 are known.
#define OSI_STRING_NATIVE(Method, Call)                                                                      \
    OSI_NATIVE(McMLOSIStringFuncs, Method)                                                                   \
    {                                                                                                        \
        (void)a0, (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9;  \
        return CreateVariant(McMLOSIStringFuncs::Call);                                                      \
    }

OSI_STRING_NATIVE(Mid, Mid(OSI_TEXT(0), OSI_INT(1), OSI_INT(2)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, Mid, 3, 3, 0x16, 0x10, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);
OSI_STRING_NATIVE(Left, Left(OSI_TEXT(0), OSI_INT(1)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, Left, 2, 2, 0x16, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);
OSI_STRING_NATIVE(Right, Right(OSI_TEXT(0), OSI_INT(1)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, Right, 2, 2, 0x16, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);
OSI_STRING_NATIVE(ToUpper, ToUpper(OSI_TEXT(0)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, ToUpper, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);
OSI_STRING_NATIVE(ToLower, ToLower(OSI_TEXT(0)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, ToLower, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);
OSI_STRING_NATIVE(Find, Find(OSI_TEXT(0), OSI_TEXT(1)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, Find, 2, 2, 0x16, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);
OSI_STRING_NATIVE(FindRev, FindRev(OSI_TEXT(0), OSI_TEXT(1)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, FindRev, 2, 2, 0x16, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);
OSI_STRING_NATIVE(Length, Length(OSI_TEXT(0)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, Length, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_STRING_NATIVE(GetStringTable, GetStringTable(OSI_TEXT(0)))
OSI_AUTO_REGISTER(McMLOSIStringFuncs, GetStringTable, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F);

// Empty; a reference to it links this file in, so that its natives are registered.
void MrOSILinkStringFuncs() {}
