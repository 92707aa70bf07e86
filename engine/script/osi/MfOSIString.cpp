/*
 * Builds heap strings for script values and reads their text back.
 */
#include "script/osi/MfOSIString.h"

#include <memory>

McOSIVariant MrOSINewString(const char* text, MtULong length)
{
    // Init raises an error on text that is too long; the unique_ptr then frees the string, and
    // otherwise release hands it to the value.
    auto string = std::make_unique<McOSIString>();
    string->Init(text, length);
    return McOSIVariant::Pointer(kOSIString, string.release());
}

McOSIVariant MrOSINewString(const _McBaseString& text)
{
    return MrOSINewString(text.c_str(), text.size());
}

_McBaseString MrOSIStringText(const McOSIVariant& value)
{
    const McOSIString* string = value.AsPointer<McOSIString>();
    return string ? _McBaseString(*string) : _McBaseString();
}
