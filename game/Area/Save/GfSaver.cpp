#include "Area/Save/GfSaver.h"

#include "Area/GfGameUtils.h"
#include "Area/Loading/GfAreaLoader.h"
#include "Area/Loading/GfAreaSource.h"
#include "Area/Save/GfSaveRecord.h"
#include "Area/Save/GfStoreFailure.h"
#include "Directors/GfAreaDirector.h"
#include "base/MfError.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfInitFunc.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfMoveAside.h"
#include "platform/file/MfWholeFile.h"
#include "platform/win32/MfModule.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

const McInitFunc sRegisterSaver(GrInitSaver);

constexpr McIdentifier kDefaultStart{MrFourCC("str0")};
constexpr McIdentifier kDefaultLook{MrFourCC("lok0")};

GtSaveRecord CurrentRecord()
{
    GtSaveRecord record;
    record.level = GcSaver::sLevel;
    record.area = GcSaver::sArea;
    record.pos = GcSaver::sPos;
    record.look = GcSaver::sLook;
    record.ruk = GcSaver::sSaveRuk;
    record.mask = GcSaver::sSaveMask;
    record.glyph = GcSaver::sSaveGlyph;
    record.health = GcSaver::sSaveHealth;
    record.energy = GcSaver::sSaveEnergy;
    std::copy_n(GcSaver::sTokens, GcSaver::kMaxTokens, record.tokens.begin());
    record.tokenCount = GcSaver::sTokenCount;
    std::copy_n(GcSaver::sMasks, GcSaver::kMaxMasks, record.masks.begin());
    record.maskCount = GcSaver::sMaskCount;
    std::copy_n(GcSaver::sGlyphs, GcSaver::kMaxGlyphs, record.glyphs.begin());
    record.glyphCount = GcSaver::sGlyphCount;
    std::copy_n(GcSaver::sInventory, GcSaver::kMaxInventory, record.inventory.begin());
    record.inventoryCount = GcSaver::sInventoryCount;
    std::copy_n(GcSaver::sCinemas, GcSaver::kMaxCinemas, record.cinemas.begin());
    record.cinemaCount = GcSaver::sCinemaCount;
    record.conditions = GcSaver::sConvConditions;
    record.convMemory = GcSaver::sConvMemory;
    std::copy_n(GcSaver::sTimes, GcSaver::kMaxTimes, record.times.begin());
    record.timeCount = GcSaver::sTimeCount;
    std::copy_n(GcSaver::sQuests, 6, record.quests.begin());
    record.maskNums = GcSaver::sMaskNums;
    record.glyphFound = GcSaver::sGlyphFound;
    record.stoneFound = GcSaver::sStoneFound;
    record.hookFound = GcSaver::sHookFound;
    record.ammo = GcSaver::sAmmoCount;
    return record;
}

// The list entries past a count keep what they held, as they would had the file been read into
// them in place.
void Restore(const GtSaveRecord& record)
{
    GcSaver::sLevel = record.level;
    GcSaver::sArea = record.area;
    GcSaver::sPos = record.pos;
    GcSaver::sLook = record.look;
    GcSaver::sSaveRuk = record.ruk;
    GcSaver::sSaveMask = record.mask;
    GcSaver::sSaveGlyph = record.glyph;
    GcSaver::sSaveHealth = record.health;
    GcSaver::sSaveEnergy = record.energy;
    std::copy_n(record.tokens.begin(), record.tokenCount, GcSaver::sTokens);
    GcSaver::sTokenCount = record.tokenCount;
    std::copy_n(record.masks.begin(), record.maskCount, GcSaver::sMasks);
    GcSaver::sMaskCount = record.maskCount;
    std::copy_n(record.glyphs.begin(), record.glyphCount, GcSaver::sGlyphs);
    GcSaver::sGlyphCount = record.glyphCount;
    std::copy_n(record.inventory.begin(), record.inventoryCount, GcSaver::sInventory);
    GcSaver::sInventoryCount = record.inventoryCount;
    std::copy_n(record.cinemas.begin(), record.cinemaCount, GcSaver::sCinemas);
    GcSaver::sCinemaCount = record.cinemaCount;
    GcSaver::sConvConditions = record.conditions;
    GcSaver::sConvMemory = record.convMemory;
    std::copy_n(record.times.begin(), record.timeCount, GcSaver::sTimes);
    GcSaver::sTimeCount = record.timeCount;
    std::copy_n(record.quests.begin(), 6, GcSaver::sQuests);
    GcSaver::sMaskNums = record.maskNums;
    GcSaver::sGlyphFound = record.glyphFound;
    GcSaver::sStoneFound = record.stoneFound;
    GcSaver::sHookFound = record.hookFound;
    GcSaver::sAmmoCount = record.ammo;
}

void CloseSaveFile()
{
    if (GcSaver::sSaveFile) {
        std::fclose(GcSaver::sSaveFile);
        GcSaver::sSaveFile = nullptr;
    }
}

void DropConversationMemory()
{
    std::vector<GtConvMemory>().swap(GcSaver::sConvMemory);
}

// A save file this game cannot use, kept or moved aside: what it is in the log's words and in the
// player's, and the end of the name it is moved to (none when it cannot be read).
struct McUnusableSave {
    std::string logged;
    std::string told;
    std::string suffix;
};

// A save file whose first byte is version. No version is numbered 0: such a file was damaged.
McUnusableSave OfVersion(int version)
{
    if (version == 0)
        return {"is damaged (its first byte is 0)", "is damaged", "damaged"};
    const std::string versions =
        " (" + std::to_string(version) + "; this game's is " + std::to_string(GcSaver::kVersionNum) + ")";
    return {"is of another version" + versions, "is of another version of the game" + versions,
            "v" + std::to_string(version)};
}

// An identifier as the player reads it: its four characters in quotes, or its value where one
// of them is not printable.
std::string Named(McIdentifier id)
{
    const McFixedStringTemplate<5> text = MrAsString(id);
    const bool printable = text.length() == 4 && std::all_of(text.c_str(), text.c_str() + 4,
                                                             [](char c) { return c >= ' ' && c <= '~'; });
    char value[16];
    std::snprintf(value, sizeof value, "0x%08X", unsigned(id.mIdentifier));
    return printable ? "\"" + std::string(text.c_str()) + "\"" : value;
}

// A save that Load could not use and could not move aside, and why: it is kept as it is, and
// every save refuses to replace it while it is there.
struct McUnmovedSave {
    std::string path;
    McUnusableSave why;
};
McUnmovedSave sUnmovedSave;

// Why the save file at path may not be replaced; nothing logged when it may: it is missing, or
// a plain file of this version that Load did not refuse. One that cannot be read, or cannot be
// used, may hold progress that this game cannot see, so it is kept or moved aside.
McUnusableSave WhyTheSaveIsKept(const char* path)
{
    std::FILE* file = MrOpenFileForReading(path);
    if (!file)
        return {errno == ENOENT ? std::string()
                                : std::string("cannot be read (") + MrFileErrorText(path, errno) + ")",
                "", ""};
    const int first = std::fgetc(file);
    const bool failed = std::ferror(file) != 0;
    const int error = errno;
    std::fclose(file);
    if (failed)
        return {std::string("cannot be read (") + std::strerror(error) + ")", "", ""};
    if (first != EOF && first != GcSaver::kVersionNum)
        return OfVersion(first);
    if (first != EOF && sUnmovedSave.path == path)
        return sUnmovedSave.why;
    return {};
}

// A save file this game cannot use would refuse every save of the run, or be saved over: it is
// moved to a free name beside it that says why, so that its progress stays on disk and this game
// saves in its place (now, or at the next change of area when a load met it), and the player is
// told where it went. The new name; empty, errno set, when it cannot be moved.
std::string MoveSaveAside(const McUnusableSave& unusable, bool savedNow)
{
    const char* path = GcSaver::sPathString.c_str();
    std::string movedTo;
    if (MrMoveAside(path, unusable.suffix, movedTo))
        GrTellSaveMovedAside(path, unusable.told, movedTo, savedNow);
    return movedTo;
}

// Load's part with a save it cannot use: moved aside, or else kept and so refused by every save.
void SetAsideOnLoad(const McUnusableSave& unusable)
{
    const char* path = GcSaver::sPathString.c_str();
    const std::string movedTo = MoveSaveAside(unusable, false);
    if (movedTo.empty()) {
        __MrDebugMessageRelease("The save file \"%s\" %s and was not loaded; it is kept as it is, since it "
                                "cannot be moved aside (%s)",
                                path, unusable.logged.c_str(), std::strerror(errno));
        sUnmovedSave = {path, unusable};
    } else
        __MrDebugMessageRelease("The save file \"%s\" %s and was not loaded; it was moved to \"%s\"", path,
                                unusable.logged.c_str(), movedTo.c_str());
}

// Load's part with a save whose area the game's data that cannot be read might hold: the save is
// not the fault, so it stays as it is, and this run's saves, which start afresh, never replace it
// while it is there, even once the data reads again: the player mends the data to play that save.
void KeepForTheData(McIdentifier area, const std::string& fault)
{
    const char* path = GcSaver::sPathString.c_str();
    const std::string why = "names the area " + Named(area) + ", which the game's data cannot show: " + fault;
    __MrDebugMessageRelease("The save file \"%s\" %s; it was not loaded and is kept as it is", path,
                            why.c_str());
    sUnmovedSave = {path, {why, "", ""}};
    GrTellSaveKeptForTheData(path, fault);
}

} // namespace

void GrInitSaver(bool destroy)
{
    if (destroy)
        GcSaver::CleanupData();
    else
        GcSaver::InitData();
}

void GcSaver::InitData()
{
    std::fill(std::begin(sQuests), std::end(sQuests), MtUInt8(0));
    ResetData();
    // The file is named by one digit: a player number past 9 has no save file, and the path of
    // the player before must not stay to be saved over, loaded or erased in its name.
    if (sPlayerNum > 9) {
        sPathString.erase();
        __MrDebugMessageRelease("Player number %u has no save file; the game will not be saved",
                                unsigned(sPlayerNum));
        return;
    }
    char module[256] = "";
    GetModuleFileNameA(nullptr, module, 255);
    McFixedStringTemplate<255> path;
    const McCatchMessage status = MrGuard([&] {
        path = module;
        path.erase(path.rfind("/"));
        path.append("/Data/player");
        path.append(1, char('0' + sPlayerNum));
        path.append(".sav");
    });
    if (status.mError == _kNoException) {
        sPathString = path;
        std::string stale;
        if (MrRemoveStaleTemporary(sPathString.c_str(), stale))
            __MrDebugMessageRelease("A partly written save file \"%s\" left by an earlier run was removed",
                                    stale.c_str());
    } else {
        sPathString.erase();
        __MrDebugMessageRelease(
            "The game's folder \"%s\" is too long for its save files (at most 237 characters); "
            "the game will not be saved",
            module);
    }
}

void GcSaver::ResetData()
{
    sLevel = 0;
    sArea = sPos = sLook = kNoIdentifier;
    sTokenCount = sMaskCount = sGlyphCount = sInventoryCount = sCinemaCount = sTimeCount = 0;
    DropConversationMemory();
    sConvConditions = 0;
}

void GcSaver::CleanupData()
{
    CloseSaveFile();
    DropConversationMemory();
}

void GcSaver::SetPlayer(unsigned char player)
{
    if (player == sPlayerNum)
        return;
    CloseSaveFile();
    sPlayerNum = player;
}

void GcSaver::Save()
{
    if (sPos == kNoIdentifier)
        sPos = kDefaultStart;
    if (sLook == kNoIdentifier)
        sLook = kDefaultLook;
    if (sPathString.empty()) {
        __MrDebugMessageRelease("The game was not saved: it has no save file path");
        return;
    }
    CloseSaveFile();
    const McUnusableSave kept = WhyTheSaveIsKept(sPathString.c_str());
    if (!kept.logged.empty()) {
        const std::string movedTo = kept.suffix.empty() ? std::string() : MoveSaveAside(kept, true);
        if (movedTo.empty()) {
            const std::string unmoved =
                kept.suffix.empty()
                    ? ""
                    : std::string(", since it cannot be moved aside (") + std::strerror(errno) + ")";
            __MrDebugMessageRelease("The game was not saved: the save file \"%s\" %s and is kept as it is%s",
                                    sPathString.c_str(), kept.logged.c_str(), unmoved.c_str());
            if (!kept.suffix.empty())
                GrTellSaveKept(sPathString.c_str(), kept.told);
            return;
        }
        __MrDebugMessageRelease(
            "The save file \"%s\" %s; it was moved to \"%s\" and the game is saved in its place",
            sPathString.c_str(), kept.logged.c_str(), movedTo.c_str());
    }
    // Gone or emptied, the kept save holds nothing to keep.
    if (sUnmovedSave.path == sPathString.c_str())
        sUnmovedSave = {};
    std::vector<MtUInt8> bytes;
    MrGuard([&] { bytes = GrWriteSaveRecord(CurrentRecord()); });
    if (bytes.empty())
        __MrDebugMessageRelease("The game could not be saved to \"%s\"; the previous save is kept",
                                sPathString.c_str());
    else if (!MrWriteWholeFile(sPathString.c_str(), bytes)) {
        const int error = errno;
        __MrDebugMessageRelease("The game could not be saved to \"%s\" (%s); the previous save is kept",
                                sPathString.c_str(), MrFileErrorText(sPathString.c_str(), error));
        GrTellStoreFailure(sPathString.c_str(), error);
    }
}

bool GcSaver::Load()
{
    CloseSaveFile();
    if (sPathString.empty())
        return false;
    sSaveFile = MrOpenFileForReading(sPathString.c_str());
    if (!sSaveFile) {
        if (errno != ENOENT)
            __MrDebugMessageRelease("The save file \"%s\" cannot be read (%s) and was not loaded; it is kept "
                                    "as it is",
                                    sPathString.c_str(), MrFileErrorText(sPathString.c_str(), errno));
        return false;
    }
    // Bytes after the largest record are never read. Read in steps, so that a small file does
    // not cost a buffer of the largest record's size.
    std::vector<MtUInt8> bytes;
    MtUInt8 chunk[4096];
    for (;;) {
        const std::size_t wanted = std::min(sizeof chunk, kMaxSaveFileSize - bytes.size());
        const std::size_t got = std::fread(chunk, 1, wanted, sSaveFile);
        bytes.insert(bytes.end(), chunk, chunk + got);
        if (got < wanted || bytes.size() == kMaxSaveFileSize)
            break;
    }
    const bool readError = std::ferror(sSaveFile) != 0;
    const int error = errno;
    CloseSaveFile();
    GtSaveRecord record;
    const McCatchMessage status = MrGuard([&] {
        if (readError)
            MrThrow(kFileRead);
        record = GrReadSaveRecord(bytes.data(), bytes.size());
    });
    if (status.mError == _kNoException) {
        // Only an area that no level of the game loads is certain never to play: the save's level
        // number cannot say which level the script will play it in.
        const McAreaSource source = GrFindAreaInAnyLevel(MrAsString(record.area).c_str());
        if (source.mFound == McAreaSource::kUnreadable) {
            KeepForTheData(record.area, source.mFault);
            return false;
        }
        if (source.mFound != McAreaSource::kLoads) {
            const std::string why = "names an area the game lacks (" + Named(record.area) + ")";
            SetAsideOnLoad({why, why, "unknown-area"});
            return false;
        }
        sUnmovedSave = {};
        Restore(record);
        return true;
    }
    if (readError)
        __MrDebugMessageRelease("The save file \"%s\" cannot be read (%s) and was not loaded; it is kept "
                                "as it is",
                                sPathString.c_str(), std::strerror(error));
    else if (status.mQualifier == kSaveVersionQualifier && !bytes.empty())
        SetAsideOnLoad(OfVersion(bytes[0]));
    else
        __MrDebugMessageRelease("The save file \"%s\" is truncated or damaged and was not loaded",
                                sPathString.c_str());
    return false;
}

void GcSaver::CleanupLoad()
{
    McAutoRefPtr<GcAreaLoader> loader = dynamic_cast<GcAreaLoader*>(GcAreaDirector::Get(sArea));
    if (!loader)
        return;
    for (int i = 0; i < sTokenCount; ++i) {
        if (sTokens[i].areaID == sArea) {
            loader->RemoveObject(sTokens[i].objID);
            loader->RemoveObject(sTokens[i].objID);
        }
    }
    for (const auto& [list, count] : {std::pair{sMasks, sMaskCount}, std::pair{sGlyphs, sGlyphCount},
                                      std::pair{sInventory, sInventoryCount}}) {
        for (int i = 0; i < count; ++i) {
            if (list[i].areaID == sArea)
                loader->RemoveObject(list[i].objID);
        }
    }
}

void GcSaver::EraseGame()
{
    CloseSaveFile();
    if (sPlayerNum != 0 && !sPathString.empty())
        std::remove(sPathString.c_str());
}
