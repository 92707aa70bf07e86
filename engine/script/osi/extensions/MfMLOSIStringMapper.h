#pragma once
// Script class "McMLOSIStringMapper": translates between identifiers and texts through a
// string map table that the script names. Every mapper holds its own copy of the table.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"
#include "script/osi/extensions/MfMLOSIStringMap.h"

class McMLOSIStringMapper : public MxReferenceCountable {
public:
    // Loads the table: kFileOpen when it is found nowhere.
    explicit McMLOSIStringMapper(const char* name);

    McFixedStringTemplate<255> GetString(McIdentifier id) const { return mStringMap->GetString(id); }
    McIdentifier GetID(const _McBaseString& text) const { return mStringMap->GetID(text); }

private:
    McAutoRefPtr<McMLOSIStringMap> mStringMap;
};

OSI_SCRIPT_CLASS(McMLOSIStringMapper);
