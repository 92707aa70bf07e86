#pragma once
// The model director: the registry of the hero, the characters, the bosses and the vines by
// identifier, and the groups they are drawn in. Shown characters are held apart; each frame the
// nearest of them are chosen and drawn, followed by the hero's group and the vines' group.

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
class GcRukCombatCollisionEventHandler;
class GcVine;

class GcModelDirector {
public:
    static constexpr McIdentifier kModelDirector{MrFourCC("mldr")};
    // The table type under which vines are numbered and tracked.
    static constexpr McIdentifier kVineType{MrFourCC("vine")};

    // Makes the holding group (hung nowhere) and the drawn group with the hero's and the vines'
    // groups in it, under the game's main group.
    static void Init();

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Insert(MxReferenceCountable* object, McIdentifier id);
    // The object, or null; no reference is added.
    static MxReferenceCountable* Get(McIdentifier id);
    // Untracks, cleans up and hides the object, then unregisters it and tells the script (event
    // 43) unless it is the hero. Nothing for an identifier that names nothing.
    static void Remove(McIdentifier id, McIdentifier area = kNoIdentifier);
    // Queues the removal for the start of the next selection.
    static void RemoveWhenSafe(McIdentifier id);
    // Empties the drawn, vine and holding groups, the removal queue, the shown characters' list
    // and the trackers; the registry stays.
    static void ResetNodes();

    // Chooses at most sMaxCharacters shown characters closer than sMaxCharacterDist to point
    // (every one in the cut-scene camera mode), nearest first, equal distances in the order they
    // were shown, and draws them before the hero's and the vines' groups. A character dying for
    // half its time or more and met while there is room is not drawn but takes a place. A
    // newcomer whose fade switch is on fades in (not in the cut-scene mode).
    static void GetNearest(const McPoint3d& point);
    // The first drawn character, nearest first, that the segment hits, else the first shown
    // tethered vine: its hit point in hit and its identifier in hitID when given. Never the hero.
    static bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit, McIdentifier* hitID);
    // The registered character's input state; nothing for an identifier that names no character.
    static void SetInputState(McIdentifier id, McIdentifier area, McIdentifier state);
    // The registered characters, the hero and bosses included, in identifier order.
    static std::vector<GcCharacter*> Characters();
    // The number of registered objects, vines included.
    static MtULong Size();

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
    // An identifier for another instance of the type: the type itself while none is tracked,
    // else its first two characters and a number from the count of tracked instances up to the
    // first that names no registered object (99 when all up to it are taken).
    static McIdentifier GetUniqueIDForType(McIdentifier type);
    // Builds a character (a '????' controllerID is first replaced by a unique one and handed
    // back) and registers it; the character's construction errors pass to the caller.
    static bool AddCharacter(const char* name, McIdentifier characterID, McIdentifier areaID,
                             McIdentifier inputState, McIdentifier& controllerID, const char* path);
    // Registers the character under its controller identifier and sets up its collision in its
    // own block archive; false, nothing set up, when the identifier is taken.
    static bool AddCharacter(GcCharacter* character);
    // Shows the registered object: the hero in its group, a character held for the selection
    // (collider, sprite shadow), a vine in the vines' group; characters and tethered vines are
    // targets. Hide undoes it; a character leaves the drawn group at once. The area is handed
    // to the targets only. Showing before Init sets the director up.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static bool IsShown(McIdentifier id);
    // Makes a vine under a new identifier of the vine type ('vine', then 'vi01', 'vi02'...),
    // returned in id, tracks and registers it; false when the identifier was taken (the
    // tracking stays).
    static bool AddVine(McIdentifier& id, bool tethered, bool swinging, float rate);
    // The vine registered under id, or null.
    static GcVine* GetVine(McIdentifier id);
    // The pre-process of every shown vine, in group order.
    static void PreProcessVines(double time, double step);
    // Offers the hand to the shown vines in group order: the first catch's answer, with the
    // vine in vine; 0 when none caught it.
    static float GrabVine(const McPoint3d& hand, const McVector& forward, McIdentifier& vine);

    inline static McAutoRefPtr<McRenderNodeGroup> sMainGuyNode;
    inline static McAutoRefPtr<McRenderNodeGroup> sNearestNode;
    inline static McAutoRefPtr<McRenderNodeGroup> sRukNode;
    // Makes the hero flinch at blows and projectile hits; registered again by every AddRuk.
    static GcRukCombatCollisionEventHandler sRukCombatCollisionHandler;
    inline static McAutoRefPtr<McRenderNodeGroup> sVineNode;
    // The shown characters but the hero, in the order first shown: the selection's candidates.
    inline static std::vector<McIdentifier> sCharacterIDs;
    inline static std::vector<McIdentifier> sSafeRemoveIDs;
    inline static MtUInt8 sMaxCharacters = 5;
    inline static float sMaxCharacterDist = 300.0f;
    // Kept for the scripts; nothing reads it.
    inline static float sAccelerationGravity = -9.8f;

    // Builds the hero of the name (its kind the name's first four characters), frames the game
    // camera for it and notes its kind for the save file, registers it under 'cnt1', sets up its
    // body, publishes it in GcGame::sRuk and selects its block of the sound table; false, nothing
    // registered or published, when 'cnt1' is taken. The hero's construction errors pass to the
    // caller.
    static bool AddRuk(const _McBaseString& name, const char* directory);
    // Builds the boss of the identifier ('imon', 'hydr', 'wind' or 'drag') and registers it
    // under that identifier, its animation events and collision set up in the current area,
    // every attack sphere active; false, nothing built, for any other identifier or one that is
    // taken. The boss's construction errors pass to the caller.
    static bool AddBoss(McIdentifier bossID);
    // Every character but the hero that its AI drives (not a hive's creature) goes back to where
    // it started.
    static void ResetCharacters();
    // The AI of every tracked character of the type (0: of every type) switched to its default
    // behaviour, reacting and turning happy unless benign; or switched off: no turn pending, the
    // first state, its timer reset.
    static void AIAllEnableDefault(McIdentifier type);
    static void AIAllDisableDefault(McIdentifier type);
    // Every tracked creature of the plain character class (bosses are passed over) with an AI
    // ignores the hero (benign; one moving to attack or attacking goes idle), or notices it again.
    static void AIAllIgnoreRuk(bool ignore);
    // Forgets every tracked type (their animation events stay loaded).
    static void ClearTrackers();

private:
    // The character's special textures from "Root/Data/characters/<kind>/textures.slb", kind
    // the text's first four characters; a character without a readable table has none.
    static void LoadSpecialTextures(const char* kind, GcCharacter* character);
    // The characters tracked under the type (0: under every type), type by type.
    static std::vector<McIdentifier> TrackedCharacters(McIdentifier type);
    static void ShowVine(McIdentifier id, McIdentifier area);
    static void HideVine(McIdentifier id);
    // A shown hero is drawn and processed in the hero group, registered with the collision
    // group, a candidate target and run by the object group. Showing it again changes nothing;
    // hiding always takes it out of the two groups, and out of the targets when it was shown.
    static void ShowRuk(McIdentifier id, McIdentifier area);
    static void HideRuk(McIdentifier id);
    // Any other shown character is held for the selection and registered with the collision
    // group.
    static void ShowCharacter(McIdentifier id, McIdentifier area);
    static void HideCharacter(McIdentifier id);
};

// With stop true, tears the director down: the groups released, the hero unpublished, the
// shown characters, the trackers and the registry emptied; the limits stay.
void GrInitModelDirector(bool stop);
