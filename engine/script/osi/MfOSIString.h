#pragma once
// Dynamic strings of scripts: heap fixed strings of 255 characters owned by one value.

#include "foundation/MfFixedString.h"
#include "script/osi/MfOSIVariant.h"

using McOSIString = McFixedStringTemplate<255>;

// A new dynamic string holding length bytes of text; 255 or more raise kOutOfRange.
McOSIVariant MrOSINewString(const char* text, MtULong length);
McOSIVariant MrOSINewString(const _McBaseString& text);

// The text of a dynamic string (a null string reads as empty).
_McBaseString MrOSIStringText(const McOSIVariant& value);
