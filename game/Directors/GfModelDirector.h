#pragma once
// The registry of the scene's models and characters by identifier, as far as input and an
// area's character table reach it.

#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

class GcCharacter;

class GcModelDirector {
public:
    static constexpr McIdentifier kModelDirector{MrFourCC("mldr")};

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object, or null; no reference is added.
    static MxReferenceCountable* Get(McIdentifier id);
    static void Remove(McIdentifier id);

    // A controller identifier for another character of the kind: the kind itself while it is
    // free, else its first two characters and the first free number from 01 (99 when all are
    // taken).
    static McIdentifier GetUniqueIDForType(McIdentifier kind);
    // Builds a character (a '????' controllerID is first replaced by a unique one and handed
    // back) and registers it; the character's construction errors pass to the caller.
    static bool AddCharacter(const char* name, McIdentifier characterID, McIdentifier areaID,
                             McIdentifier inputState, McIdentifier& controllerID, const char* path);
    // Registers the character under its controller identifier and sets up its collision in its
    // own block archive; false, nothing set up, when the identifier is taken.
    static bool AddCharacter(GcCharacter* character);
    // Marks the registered character as standing in the scene, or no longer.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static bool IsShown(McIdentifier id);
};
