#pragma once
// The registry of the scene's models and characters by identifier, as far as input reaches it.

#include "Directors/GfAnimationMultiTriggerTracker.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"

#include <vector>

class GcModelDirector {
public:
    static constexpr McIdentifier kModelDirector{MrFourCC("mldr")};

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object, or null; no reference is added.
    static MxReferenceCountable* Get(McIdentifier id);
    static void Remove(McIdentifier id);

    // The trackers of a type (the header first) in trackers: 0 when the type is tracked, 1
    // (trackers untouched) when it is not.
    static MtULong GetTrackersOfType(McIdentifier type, std::vector<AnimationMultiTriggerTracker>** trackers);
    // Follows the character's animation events of the type.
    static void TrackUniqueBySlkType(McIdentifier unique, McIdentifier type);
    // Stops following the character; with the type's last character the type goes, and with
    // it the triggers filed under the type.
    static void UnTrackUniqueBySlkType(McIdentifier unique, McIdentifier type);
};
