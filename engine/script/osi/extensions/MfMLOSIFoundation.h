#pragma once
// Four-character identifiers from text and back, text hashing and the real-time clock, for
// scripts and for the game's own code.

#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"

class McMLOSIFoundation {
public:
    // The text up to its first NUL as an identifier, first character in the high byte; any
    // length but 4 gives 0xFFFFFFFF. A text of 255 characters or more raises kOutOfRange.
    static McIdentifier StringToIdentifier(_McBaseString text);
    // h = h * 131 + byte over the text up to its first NUL; case-sensitive.
    static McIdentifier HashString(_McBaseString text);
    // The four bytes of id, high byte first, cut short at the first zero byte.
    static const McFixedStringTemplate<255> IdentifierToString(McIdentifier id);
    // The system's millisecond clock in seconds, not the game time.
    static double GetSeconds();
};
