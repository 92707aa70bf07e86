#pragma once
// The save file's bytes: a flat little-endian record that starts with the version byte 6, with
// no padding and no trailer. A record with every list empty takes 49 bytes; the file's length
// is 49 + 8 (tokens + masks + glyphs + items) + 4 cut-scenes + 9 conversations + 8 times.

#include "Area/Save/GfSaver.h"
#include "base/MfError.h"

#include <array>
#include <cstddef>
#include <vector>

// One copy of the progress record, as the save file holds it.
struct GtSaveRecord {
    MtUInt8 level = 0;
    McIdentifier area, pos, look, ruk;
    MtULong mask = kNoIdentifier.mIdentifier;
    MtUInt8 glyph = 0, health = 0, energy = 0;
    std::array<GtSaverData, GcSaver::kMaxTokens> tokens{};
    MtUInt8 tokenCount = 0;
    std::array<GtSaverData, GcSaver::kMaxMasks> masks{};
    MtUInt8 maskCount = 0;
    std::array<GtSaverData, GcSaver::kMaxGlyphs> glyphs{};
    MtUInt8 glyphCount = 0;
    std::array<GtSaverData, GcSaver::kMaxInventory> inventory{};
    MtUInt8 inventoryCount = 0;
    std::array<McIdentifier, GcSaver::kMaxCinemas> cinemas{};
    MtUInt8 cinemaCount = 0;
    MtULong conditions = 0;
    std::vector<GtConvMemory> convMemory;
    std::array<GtSaverTime, GcSaver::kMaxTimes> times{};
    MtUInt8 timeCount = 0;
    std::array<MtUInt8, 6> quests{};
    MtUInt8 maskNums = 0, glyphFound = 0, stoneFound = 0, hookFound = 0;
    MtUInt16 ammo = 0;
};

// The largest file a record can fill: every list at its capacity, 65,535 conversations.
inline constexpr std::size_t kMaxSaveFileSize =
    49 + 8 * (GcSaver::kMaxTokens + GcSaver::kMaxMasks + GcSaver::kMaxGlyphs + GcSaver::kMaxInventory) +
    4 * GcSaver::kMaxCinemas + 9 * 65535 + 8 * GcSaver::kMaxTimes;

// The file's bytes for the record. At most 65,535 conversation entries fit the file's 16-bit
// count; more raise kOutOfRange.
std::vector<MtUInt8> GrWriteSaveRecord(const GtSaveRecord& record);

// The record the bytes hold; bytes after it are not read. A first byte other than the version
// raises kFileBad with the qualifier 'vers'; bytes that end inside the record, or a count beyond
// its list's capacity, raise kFileBad.
GtSaveRecord GrReadSaveRecord(const MtUInt8* bytes, std::size_t size);

inline constexpr McQualifier kSaveVersionQualifier{MrFourCCSigned("vers")};
