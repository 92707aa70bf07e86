#pragma once
// The area director: the registry of the loaded areas' loaders and their objects by identifier,
// the area groups under the game's area group, the current level and area with their block
// archives, and the game's language.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfRenderNodeGroup.h"

#include <vector>

class GcHive;
class GcMaterialTable;
class GcMoveableObj;
class GcSpecTextureLoader;
class GcStringTableLoader;

inline constexpr McIdentifier kAreaDirector{MrFourCC("ardr")};

class GcAreaDirector {
public:
    GcAreaDirector() = delete;

    // Keeps a counted reference; false (nothing stored) when the identifier is taken.
    static bool Add(MxReferenceCountable* object, McIdentifier id);
    // The object registered under the identifier, or null; no reference is added. Under an
    // area's identifier it is that area's loader.
    static MxReferenceCountable* Get(McIdentifier id);
    static void Remove(McIdentifier id);

    // Makes the area-light, area and nearest groups and hangs them under the game's area group.
    static void Init();
    // Withdraws the shown objects from the object group, then empties the groups and the
    // registry; the identifiers and archives stay.
    static void ResetNodes();

    // Makes a level current: removes the current area first, then forgets both archives'
    // directories and loads the level archive's, the level's material, special-texture and string
    // tables (the last from the language's archive). Records the level's digit with the save
    // manager.
    static void SetCurrentLevel(const _McBaseString& level);
    // Makes an area of the current level current and loads it.
    static void SetCurrentArea(const _McBaseString& area);
    // Creates a loader, loads the area with it and registers it under the area's identifier.
    static void LoadArea(const _McBaseString& area, bool show);
    static void ShowArea(McIdentifier area);
    static void HideArea(McIdentifier area);
    // Cleans the area up through its loader, unregisters it and forgets both archives.
    static void RemoveArea(McIdentifier area);
    // Tells the script (event 20 with the old area), removes the current area, then makes area
    // current and loads it.
    static void SwitchCurrentArea(McIdentifier area);
    // The collision-physics group's immediate switch, with the hero placed at startID facing
    // lookID.
    static void SwitchAreas(McIdentifier area, McIdentifier startID, McIdentifier lookID);

    // The level's archive "Root/Data/Levels/<level>/<level>.blk" (loaded once) becomes the second
    // block archive, or the current one.
    static void LoadLevelBlockHeader(bool asSecond);
    // The current area's archive "Root/Data/Levels/<level>/<area>.blk" (loaded once) becomes the
    // current block archive.
    static void LoadAreaBlockHeader();
    // The shared character-texture archive "Root/Data/Characters/textures.blk" (loaded once)
    // becomes the second block archive, or the current one.
    static void LoadCharTexBlockHeader(bool asSecond);

    // Creates an area model, remembers it as the main area and registers it under id.
    static bool AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos, const char* directory,
                            McIdentifier area, bool show);
    // Creates a visual object of the model "<directory>/Xs/<name>", gives its node the identifier
    // id and registers it under id; false (nothing kept) when id is taken.
    static bool AddVisualObjectInstance(const char* directory, const char* name, McIdentifier id,
                                        McIdentifier area);
    // Builds a moveable object of the model name from dir with the current area's block archive
    // current, under id or, while that is taken, its first two characters and a count from 00
    // (newID receives it), and registers it; false when no free identifier was found.
    static bool AddMoveableObj(const char* name, McIdentifier id, McIdentifier area, const char* dir,
                               McIdentifier& newID);
    // Registers the hive under its node identifier; false (nothing kept) when that is taken.
    static bool AddHive(GcHive* hive);
    // Starts every hive of the area over (by exact type): first those among the objects, then
    // those hanging in the area group, so a hive in both starts over twice.
    static void ResetHives();
    // A moveable object, or a hive with life (both by exact type), becomes a candidate for the
    // nearest set, a candidate target and a collider; anything else (area models, visual
    // objects, the invisible spawner hive) hangs in the area group (once) and is drawn every
    // frame. Hide undoes either at once (a near object leaves the nearest group too); Remove
    // also unregisters, after a moveable object's clean-up. Identifiers that name nothing are
    // ignored. Hiding an area built with a collision octree releases both of the octree
    // director's octrees, shown or not.
    static void Show(McIdentifier id, McIdentifier area);
    static void Hide(McIdentifier id, McIdentifier area);
    static void Remove(McIdentifier id, McIdentifier area);

    // Rebuilds the nearest set around point: at most sMaxObjects candidates closer than
    // sMaxObjectDist (any distance in the cut-scene camera mode), nearest first, equal distances
    // in the order they were shown. The set is drawn and handed to the object group for the
    // frame (not in the cut-scene mode, nor on the first frame of a new area), and a newcomer
    // whose fade switch is on fades in.
    static void GetNearest(const McPoint3d& point);
    // The first member of the nearest set, nearest first, that the segment hits: its hit point
    // in hit and its identifier in hitID when given. Hives only with withHives.
    static bool CastRay(const McPoint3d& from, const McPoint3d& to, McPoint3d& hit, McIdentifier* hitID,
                        bool withHives);
    // Every candidate, near or not, is drawn with alpha, its fade stopped and its fade switch off.
    static void SetAllObjectsAlpha(float alpha);
    // Sets every candidate's fade switch; one turned on while it is near fades in at once.
    static void SetAllObjectsADFade(bool on);

    // The candidates in the order they were shown.
    inline static std::vector<McIdentifier> sObjIDs;
    // Removed at the start of the next selection.
    inline static std::vector<McIdentifier> sSafeRemoveIDs;
    inline static MtUInt8 sMaxObjects = 4;
    inline static float sMaxObjectDist = 300.0f;

    // A started emitter of the particle class at the point, and the handle the scripts keep for
    // it; kOutOfRange for a class beyond the particle system's pools.
    static MtULong CreateEmitter(MtULong emitterClass, float x, float y, float z);
    // Clears the emitter the handle names and gives it back to its pool; a handle that names no
    // emitter (any longer) is passed over. The first argument is not used.
    static void ReleaseEmitter(MtULong unused, MtULong handle);

    // Stores the fog in the graphics options, its distances negated.
    static void SetFog(MtULong colour, float start, float end, float density);

    // Makes the language (its low 8 bits; 0 to 7: eng, frn, ger, dan, dut, ita, spa, swe)
    // current, stores it in the settings file and reloads the level's string table (when a level
    // is current) and the fluff table from the language's archive. A table that cannot be loaded
    // leaves its lookups reading "XXX".
    static void SetLanguage(MtULong language);
    static MtULong GetLanguage() { return sLanguage; }
    inline static MtUInt8 sLanguage = 0;

    // Texts of the level's string table and of the fluff table by group, number and line: "XXX"
    // when the table is not loaded, a key is 0 or the text is missing or empty. The Flt and UInt
    // forms put the value in place of the first "#" and the character after it; Max breaks the
    // text into at most five lines of the width.
    static void GetString(MtULong group, MtULong number, MtULong line, McFixedStringTemplate<255>& out);
    static McFixedStringTemplate<255> GetScriptString(MtULong group, MtULong number, MtULong line);
    static McFixedStringTemplate<255> GetScriptStringFlt(MtULong group, MtULong number, MtULong line,
                                                         float value);
    static McFixedStringTemplate<255> GetScriptStringUInt(MtULong group, MtULong number, MtULong line,
                                                          MtULong value);
    static McFixedStringTemplate<255> GetScriptFluffString(MtULong group, MtULong number, MtULong line);
    static McFixedStringTemplate<255> GetScriptFluffStringFlt(MtULong group, MtULong number, MtULong line,
                                                              float value);
    static McFixedStringTemplate<255> GetScriptFluffStringUInt(MtULong group, MtULong number, MtULong line,
                                                               MtULong value);
    static McFixedStringTemplate<255> GetScriptFluffStringMax(MtULong group, MtULong number, MtULong line,
                                                              MtULong width);
    static McAutoRefPtr<GcStringTableLoader> sStringTable;
    static McAutoRefPtr<GcStringTableLoader> sFluffStringTable;

    inline static McIdentifier sCurAreaID = kNoIdentifier;
    inline static McIdentifier sLevelID = kNoIdentifier;
    inline static McIdentifier sMainAreaID = kNoIdentifier;
    inline static bool sIsNewArea = false;
    inline static McBlockFile sAreaBlock;
    inline static McBlockFile sLevelBlock;
    inline static McBlockFile sCharTexBlock;
    inline static McAutoRefPtr<McRenderNodeGroup> sAreaNode;
    inline static McAutoRefPtr<McRenderNodeGroup> sAreaLightNode;
    inline static McAutoRefPtr<McRenderNodeGroup> sNearestNode;

    // The current level's surface materials; a level without a readable table keeps the
    // previous one.
    static McAutoRefPtr<GcMaterialTable> sMaterialTable;
    // The current level's special textures, applied to the areas and moveable objects made
    // while it is current; none while the level has no readable table.
    static McAutoRefPtr<GcSpecTextureLoader> sSpecialTextures;

private:
    // With the language's archive current: the string table of level (when given) and, with
    // fluff, the fluff table. With keepOnFailure a table that does not load leaves the one
    // before in place; otherwise its slot is emptied.
    static void LoadLanguageTables(const char* level, bool fluff, bool keepOnFailure);
};

// With stop true, releases the three groups and empties the registry.
void GrInitAreaDirector(bool stop);
