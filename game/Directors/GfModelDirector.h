#pragma once
// The registry of the scene's models and characters by identifier, as far as input and an
// area's character table reach it.

#include "foundation/MfBaseString.h"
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

    // Makes a character of the type characterID, steered by input kind, for the area, and
    // registers it under instanceID; when that is none on entry the director chooses the
    // identifier (the type's own) and writes it back. False (nothing kept) when the identifier
    // is taken. The character has its move interpreter; its models, move list and AI table
    // come with the characters' own construction.
    static bool AddCharacter(const _McBaseString& name, McIdentifier characterID, McIdentifier areaID,
                             McIdentifier inputKind, McIdentifier& instanceID, const char* path);
    // Marks the registered character as standing in the scene, or no longer.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static bool IsShown(McIdentifier id);
};
