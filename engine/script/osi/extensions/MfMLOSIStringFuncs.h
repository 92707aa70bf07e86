#pragma once
// String operations for scripts; the case conversions serve native callers too.

#include "foundation/MfFixedString.h"
#include "script/osi/MfOSIVariant.h"

class McMLOSIStringFuncs {
public:
    static McFixedStringTemplate<255> Mid(_McBaseString s, MtLong start, MtLong count);
    static McFixedStringTemplate<255> Left(_McBaseString s, MtLong count);
    static McFixedStringTemplate<255> Right(_McBaseString s, MtLong count);
    static McFixedStringTemplate<255> ToUpper(_McBaseString s);
    static McFixedStringTemplate<255> ToLower(_McBaseString s);
    // Position of sub in s, -1 when absent or when sub is empty.
    static MtLong Find(_McBaseString s, _McBaseString sub);
    static MtLong FindRev(_McBaseString s, _McBaseString sub);
    static MtLong Length(_McBaseString s);
    // The whole string-table file as a table value (type 0x13) of its own copy; a file found
    // nowhere, or whose entries run past its end, is the script error.
    static McOSIVariant GetStringTable(_McBaseString name);
};
