#pragma once
// The save manager: the player's progress kept in memory, the numbered save files that hold a
// copy of it, and the settings file "Quarvine.ini" beside the executable. Everything is static.

#include "base/MfTypes.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfIdentifier.h"

#include <cstdio>
#include <vector>

struct GtConvChar;

// One collected object: its identifier and the area that was current when it was collected.
struct GtSaverData {
    McIdentifier objID = kNoIdentifier;
    McIdentifier areaID = kNoIdentifier;
};

// One recorded time under its key.
struct GtSaverTime {
    McIdentifier timeID = kNoIdentifier;
    float time = 0.0f;
};

// How far the conversations with one character in one area have gone.
struct GtConvMemory {
    McIdentifier areaID = kNoIdentifier;
    McIdentifier charID = kNoIdentifier;
    MtUInt8 convNum = 0;
};

// The save manager's init function: false sets up the save path and resets the record, true
// closes the save file and drops the conversation memory.
void GrInitSaver(bool destroy);

class GcSaver {
public:
    GcSaver() = delete;

    // The record and the save file.

    // Builds the current player's save path, clears the quests and resets the record. Player
    // numbers past 9 have no save file: their path is empty, so nothing is saved, loaded or erased.
    static void InitData();
    // Resets level, area, position, the lists, the conversation memory and the conditions; the
    // hero's state, the quests, the found flags and the ammunition stay.
    static void ResetData();
    static void CleanupData();
    // Selects the player number; the path follows at the next InitData.
    static void SetPlayer(unsigned char player);
    // Writes the whole record to the save file, through a temporary file beside it, so a failed
    // write keeps the previous save. A start or look of none is written, and kept, as 'str0' or
    // 'lok0'. A save file of another version, one whose first byte is 0, or one Load refused for
    // its area, is first moved to a free name beside it ("player0.sav.v7", "player0.sav.damaged",
    // "player0.sav.unknown-area", numbered when taken); one that cannot be moved, cannot be read,
    // or that Load kept for the game's data, is kept and nothing is saved while it is there.
    static void Save();
    // Reads the save file into the record. False, with the record unchanged, when the file is
    // missing, of another version, truncated or damaged, or when no level of the game loads its
    // area (GrFindAreaInAnyLevel), whatever its level number and whichever level is current. One
    // of another version or naming an area no level has is moved aside as by Save; one whose area
    // lies behind data that cannot be read is kept as it is, and the player is told the data's
    // fault and that nothing of the run is saved while the file is there.
    static bool Load();
    // Removes from the current area's loaded objects the pickups already collected there.
    static void CleanupLoad();
    // Deletes the save file of the current path, unless the player number is 0.
    static void EraseGame();

    // The progress record.

    static void SetLevel(unsigned char level);
    static void SetCurrentArea(MtULong area);
    // Stores the destination, saves the game and removes the destination's collected pickups.
    static void SwitchArea(MtULong area, MtULong start, MtULong look);
    // Record the object as collected in the current area; a full list drops the addition.
    static void PickupToken(McIdentifier id);
    static void PickupMask(McIdentifier id);
    static void PickupGlyph(McIdentifier id);
    static void PickupItem(McIdentifier id);
    // Records the cut-scene as seen, once.
    static void FinishCinema(McIdentifier cinema);
    // Sets or clears the mask's bits; setting one of the masks 0x4000, 0x10000 and 0x40000 exactly
    // completes quest 1, 2 or 3 of the current level.
    static void SetCondition(MtULong mask, bool on);
    // Whether every bit of the mask is set.
    static bool IsConditionSet(MtULong mask);
    // Moves the character's conversation memory in the current area on (in play) or by step (in
    // edit mode) and returns its conversation number.
    static unsigned char UpdateConvMemory(const GtConvChar* conversations, McIdentifier character,
                                          bool adjust, short step);
    // The character's conversation number in the current area, 255 when not talked to there.
    static unsigned char GetConvNum(McIdentifier character);
    // Whether the current level's portal speaker has been talked to in the shrine.
    static bool PortalActive();
    static unsigned char GetTokenCount();
    // Whether the object was collected in the current area, or in the given one.
    static bool FindMask(McIdentifier id);
    static bool FindGlyph(McIdentifier id);
    static bool FindItem(McIdentifier id);
    static bool FindMaskA(McIdentifier id, McIdentifier area);
    static bool FindGlyphA(McIdentifier id, McIdentifier area);
    static bool FindItemA(McIdentifier id, McIdentifier area);
    static bool FindCinema(McIdentifier cinema);
    // One time per key; a new key with the list full is dropped.
    static void SetTime(McIdentifier key, float time);
    // The key's time, -1.0 when none.
    static float GetTime(McIdentifier key);
    // Quests 1 to 3 of levels 1 to 6; other values are ignored or answered false.
    static void SetQuest(unsigned char level, unsigned char quest);
    static bool QuestComplete(unsigned char level, unsigned char quest);
    // 15 per level beyond the first and 15 per 100 tokens, in single precision, truncated.
    static MtULong GetPercentComplete();

    // The settings file. No setting is held in memory: every getter reads the file, every setter
    // writes it and then applies the value, even when the write failed.

    // Finds the settings file beside the executable. A missing or blank file is written with the
    // default settings; any other keeps all it holds and gets the keys it lacks, in its own
    // encoding. Each value the getters will not use as written is named once in the log.
    // Numbers: a value reads as the decimal number it begins with, 0 when it begins with none (an
    // empty one, as a missing one, as the key's default). Within the key's range it is used as
    // it is; past it, it is cut to the range (detail, volumes), cut to 8 bits (the byte keys,
    // "Language") or read as the default (sizes, gamma). A number past 32 bits counts at its size.
    static void LoadIni();
    static void GetScreenData(unsigned short& width, unsigned short& height, unsigned char& windowed,
                              unsigned char& bitDepth, unsigned char& svpOther, unsigned char& svpRad,
                              unsigned char& fog);
    // Hands the stored language to the area director.
    static void GetLanguage();
    static void SetLanguage(unsigned char language);
    // The control preset: "ControlOption" of "Misc", 2 when its low 8 bits are 2, otherwise 1.
    static unsigned char GetKeyOption();
    static void SetKeyOption(unsigned char option);
    static void SetFog(bool on);
    static bool GetFog();
    static void SetShadowDetail(unsigned char detail);
    static unsigned char GetShadowDetail();
    // Limited to 100.
    static void SetParticleDetail(unsigned char detail);
    static unsigned char GetParticleDetail();
    static void SetGamma(short gamma);
    static short GetGamma();
    // Limited to 100.
    static void SetSoundVolume(unsigned char volume);
    static unsigned char GetSoundVolume();
    // Limited to 100; reaches the music player while the game has one.
    static void SetMusicVolume(unsigned char volume);
    static unsigned char GetMusicVolume();

    // The cheat switches, read from the file at every call: Cheat is on when "Cheat" of the
    // section "Cheat" holds access code A, or "Cheat" of "Misc" holds access code B;
    // CheatDebug (the game's debug switch) only by the first; CheatMenu when "CheatMenu" of
    // "Misc" holds code B; BadCheat when "Urinate" of "Cheat" holds code C. The codes are build
    // settings.
    static bool Cheat();
    static bool CheatDebug();
    static bool CheatMenu();
    static bool BadCheat();

    // The save file while Load reads it.
    inline static std::FILE* sSaveFile = nullptr;

    inline static MtUInt8 sLevel = 0;
    inline static McIdentifier sArea = kNoIdentifier;
    // The start position and look at which the hero entered the current area.
    inline static McIdentifier sPos = kNoIdentifier;
    inline static McIdentifier sLook = kNoIdentifier;
    inline static McIdentifier sSaveRuk = kNoIdentifier;
    inline static MtULong sSaveMask = kNoIdentifier.mIdentifier;
    inline static MtUInt8 sSaveGlyph = 0;
    inline static MtUInt8 sSaveHealth = 0;
    inline static MtUInt8 sSaveEnergy = 0;
    inline static MtUInt8 sPlayerNum = 0;
    static constexpr MtUInt8 kVersionNum = 6;
    inline static MtUInt8 sMaskNums = 0;
    inline static MtUInt8 sGlyphFound = 0;
    inline static MtUInt8 sStoneFound = 0;
    inline static MtUInt8 sHookFound = 0;
    // The hero's elemental ammunition left.
    inline static MtUInt16 sAmmoCount = 0;

    static constexpr int kMaxTokens = 100;
    static constexpr int kMaxMasks = 3;
    static constexpr int kMaxGlyphs = 4;
    static constexpr int kMaxInventory = 10;
    static constexpr int kMaxCinemas = 10;
    static constexpr int kMaxTimes = 10;
    inline static GtSaverData sTokens[kMaxTokens];
    inline static MtUInt8 sTokenCount = 0;
    inline static GtSaverData sMasks[kMaxMasks];
    inline static MtUInt8 sMaskCount = 0;
    inline static GtSaverData sGlyphs[kMaxGlyphs];
    inline static MtUInt8 sGlyphCount = 0;
    inline static GtSaverData sInventory[kMaxInventory];
    inline static MtUInt8 sInventoryCount = 0;
    inline static McIdentifier sCinemas[kMaxCinemas] = {
        kNoIdentifier, kNoIdentifier, kNoIdentifier, kNoIdentifier, kNoIdentifier,
        kNoIdentifier, kNoIdentifier, kNoIdentifier, kNoIdentifier, kNoIdentifier};
    inline static MtUInt8 sCinemaCount = 0;
    inline static GtSaverTime sTimes[kMaxTimes];
    inline static MtUInt8 sTimeCount = 0;

    inline static std::vector<GtConvMemory> sConvMemory;
    inline static MtULong sConvConditions = 0;
    // Bits 0 to 2 of element level - 1: quests 1 to 3 of levels 1 to 6 complete.
    inline static MtUInt8 sQuests[6] = {};

    // The speaker of each level 1 to 6 whose conversation in the shrine 'shrn' opens that
    // level's portal; content of the shrine's conversation table, none until it is known.
    inline static McIdentifier sPortalSpeakers[6] = {kNoIdentifier, kNoIdentifier, kNoIdentifier,
                                                     kNoIdentifier, kNoIdentifier, kNoIdentifier};

    // The current player's save file; empty until InitData has built it, and left empty when
    // the executable's folder is too long for it.
    inline static McFixedStringTemplate<255> sPathString;
    // The settings file's full path; empty until LoadIni has run.
    static char sIniString[255];
};
