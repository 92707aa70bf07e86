#pragma once
// The registry of the scene's models and characters by identifier, as far as input and an
// area's character table reach it.

#include "Directors/GfAnimationMultiTriggerTracker.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "foundation/MfVector.h"
#include "render/MfRenderNodeGroup.h"
#include "script/osi/MfOSIString.h"

#include <vector>

class GcCharacter;
class GcRuk;
class GcVine;

class GcModelDirector {
public:
    static constexpr McIdentifier kModelDirector{MrFourCC("mldr")};

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object, or null; no reference is added.
    static MxReferenceCountable* Get(McIdentifier id);
    // A shown vine is taken out of the vine group first.
    static void Remove(McIdentifier id);
    // The registered characters, the hero and bosses included, in identifier order.
    static std::vector<GcCharacter*> Characters();

    // The trackers of a type (the header first) in trackers: 0 when the type is tracked, 1
    // (trackers untouched) when it is not.
    static MtULong GetTrackersOfType(McIdentifier type, std::vector<AnimationMultiTriggerTracker>** trackers);
    // Follows the character's animation events of the type: 1 when the type is new (its
    // events are to be loaded), 0 when it was tracked already.
    static MtLong TrackUniqueBySlkType(McIdentifier unique, McIdentifier type);
    // Stops following the character; with the type's last character the type goes, and with
    // it the triggers filed under the type. 0 when the character was tracked, 1 when not.
    static MtLong UnTrackUniqueBySlkType(McIdentifier unique, McIdentifier type);
    // One trigger per row of the character kind's "animevents.slb" (in directory/<kind>/, or
    // Root/Data/characters/<kind>/ without one, looked for in the character's block archive
    // first), processed in every context of the character's controller identifier. A kind
    // without a readable table has none. A path too long for 64 characters raises the fixed
    // string's error.
    static void InitializeAnimationEvents(const char* directory, GcCharacter* character, McIdentifier owner);
    // Releases every trigger tree of the provider.
    static void UnitializeAnimationEvents(McIdentifier provider);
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
    // Marks the registered object as standing in the scene, or no longer; a vine also goes into
    // the vine group once and out of it again. The area plays no part.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static bool IsShown(McIdentifier id);
    // Makes a vine under a new identifier "vi" and two digits, returned in id, and registers
    // it; false when that failed.
    static bool AddVine(McIdentifier& id, bool tethered, bool swinging, float rate);
    // The vine registered under id, or null.
    static GcVine* GetVine(McIdentifier id);
    // The pre-process of every shown vine, in group order.
    static void PreProcessVines(double time, double step);
    // Offers the hand to the shown vines in group order: the first catch's answer, with the
    // vine in vine; 0 when none caught it.
    static float GrabVine(const McPoint3d& hand, const McVector& forward, McIdentifier& vine);
    // Empties the vine group between two areas.
    static void ResetVines();
    // Empties and drops the vine group, at the game's clean-up: no vine outlives the services
    // it registered with.
    static void ReleaseVines();

    // The shown vines; made with the first one shown, under the game's main group.
    inline static McAutoRefPtr<McRenderNodeGroup> sVineNode;

    // Builds the hero of the name (its kind the name's first four characters), frames the game
    // camera for it and notes its kind for the save file, registers it under 'cnt1', sets up its
    // body, publishes it in GcGame::sRuk and selects its block of the sound table; false, nothing
    // registered or published, when 'cnt1' is taken. The hero's construction errors pass to the
    // caller.
    static bool AddRuk(const _McBaseString& name, const char* directory);
    // Hides the hero and lets it go, at the game's clean-up.
    static void ReleaseRuk();
    // The shown hero; made with the hero shown first, under the game's main group.
    inline static McAutoRefPtr<McRenderNodeGroup> sRukNode;
    // Empties and drops the characters' group, at the game's clean-up.
    static void ReleaseCharacters();
    // The shown characters but the hero; made with the first one shown, under the game's main
    // group.
    inline static McAutoRefPtr<McRenderNodeGroup> sCharacterNode;

private:
    static void ShowVine(McIdentifier id);
    static void HideVine(McIdentifier id);
    // A shown hero is drawn and processed in the hero group, registered with the collision
    // group, a candidate target and run by the object group. Showing it again changes nothing;
    // hiding always takes it out of the two groups, and out of the targets when it was shown.
    static void ShowRuk(McIdentifier id);
    static void HideRuk(McIdentifier id);
    // Any other shown character is drawn and processed in the characters' group and registered
    // with the collision group.
    static void ShowCharacter(McIdentifier id);
    static void HideCharacter(McIdentifier id);
};
