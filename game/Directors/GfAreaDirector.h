#pragma once
// The area director: the registry of the loaded areas' loaders and objects by identifier, and
// the game's language.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

inline constexpr McIdentifier kAreaDirector{MrFourCC("ardr")};

class GcAreaDirector {
public:
    GcAreaDirector() = delete;

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object registered under the identifier, or null; no reference is added. Under an
    // area's identifier it is that area's loader.
    static MxReferenceCountable* Get(McIdentifier id);
    static void Remove(McIdentifier id);

    // Makes the language (its low 8 bits; 0 to 7: eng, frn, ger, dan, dut, ita, spa, swe)
    // current and stores it in the settings file.
    static void SetLanguage(MtULong language);
    inline static MtUInt8 sLanguage = 0;
};
