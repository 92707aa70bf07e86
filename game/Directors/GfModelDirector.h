#pragma once
// The registry of the scene's models and characters by identifier, as far as input reaches it.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class GcModelDirector {
public:
    static constexpr McIdentifier kModelDirector{MrFourCC("mldr")};

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object, or null; no reference is added.
    static MxReferenceCountable* Get(McIdentifier id);
    static void Remove(McIdentifier id);
};
