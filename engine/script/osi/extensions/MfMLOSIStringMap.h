#pragma once
// A string map table (".slb"): a vector of 132-byte records, each a text of up to 128
// characters (ended by a zero byte within them, or by the 128th) and a 32-bit identifier.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfSLKFile.h"

class McMLOSIStringMap : public McSLKFile {
public:
    using McSLKFile::McSLKFile;

    // Loads the table anew: kFileOpen when it is found nowhere, kFileBad when it is damaged.
    static McAutoRefPtr<McMLOSIStringMap> GetSLKFile(const char* name);

    // The text of the first record with that identifier; empty when none has it.
    McFixedStringTemplate<255> GetString(McIdentifier id) const;
    // The identifier of the first record whose text equals text exactly; 0x3F3F3F3F when none.
    McIdentifier GetID(const _McBaseString& text) const;
};
