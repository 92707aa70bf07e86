// The area director's language: the level's string table and the fluff table in that language,
// read from the language's archive, and the text lookups on them.
#include "Area/GfGameUtils.h"
#include "Area/Save/GfSaver.h"
#include "Directors/GfAreaDirector.h"
#include "foundation/GfStringTableLoader.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

namespace {

// Keeps the level's and the fluff string table in the current language and answers text lookups
// from them. SetLanguage and SetCurrentLevel both load through LoadLanguageTables, which derives
// the paths from sLanguage, makes the language's archive current for the duration and has
// LoadTable fill the slots. The script lookups pass through Text, which turns a missing table, a
// zero key or an empty result into the same placeholder. The code arrays are indexed by the
// language number and must stay in step.
constexpr MtUInt8 kLanguages = 8;
// Used for the archive and the fluff table: language 3 reads "Lang_dan.blk" and "fluff_dan.slb",
// while its level table ends in "_danr.slb".
constexpr const char* kCodes[kLanguages] = {"eng", "frn", "ger", "dan", "dut", "ita", "spa", "swe"};
// The Danish level tables alone carry a longer code.
constexpr const char* kLevelTableCodes[kLanguages] = {"eng", "frn", "ger", "danr",
                                                      "dut", "ita", "spa", "swe"};
constexpr const char* kMissing = "XXX";

// Loads a table into slot, guarded. With keepOnFailure the slot keeps its table until the new
// one is there; otherwise it is emptied first. A table found nowhere reads as none; one that is
// damaged is refused with a line in the release log.
void LoadTable(McAutoRefPtr<GcStringTableLoader>& slot, const McFixedStringTemplate<64>& path,
               bool keepOnFailure)
{
    // Emptied before the path is looked at, so a language without a name also loses the old table.
    if (!keepOnFailure)
        slot = nullptr;
    if (path.empty())
        return;
    const McCatchMessage failure = MrGuard([&] {
        McAutoRefPtr<GcStringTableLoader> table = GcStringTableLoader::GetSLKFile(path.c_str());
        // The strings are prepared before the slot is touched: if this fails, the guard ends the
        // load and the half-made table never becomes visible to lookups.
        if (table)
            table->InitStrings();
        slot = table;
    });
    // A file that cannot be opened is passed over silently; other errors are logged, with the
    // error code written out as an identifier.
    if (failure.mError != _kNoException && failure.mError.mError != kFileOpen.mError)
        __MrDebugMessageRelease("Language table %s refused: error '%s'", path.c_str(),
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
}

McFixedStringTemplate<255> Found(const McFixedStringTemplate<255>& text)
{
    return text.empty() ? McFixedStringTemplate<255>(kMissing) : text;
}

// Runs lookup on the table unless it is missing or a key is 0.
template <class Lookup>
McFixedStringTemplate<255> Text(const GcStringTableLoader* table, MtULong group, MtULong number,
                                Lookup&& lookup)
{
    // Starts empty, so a skipped lookup and one that finds nothing both end as "XXX". The line
    // number is not checked here; a line of 0 still reaches the table.
    McFixedStringTemplate<255> text;
    if (table && group != 0 && number != 0)
        lookup(*table, text);
    return Found(text);
}

} // namespace

void GcAreaDirector::LoadLanguageTables(const char* level, bool fluff, bool keepOnFailure)
{
    // A language without a name has no archive and no tables: its paths stay empty.
    const bool named = sLanguage < kLanguages;
    McFixedStringTemplate<64> archivePath, levelPath, fluffPath;
    if (named) {
        archivePath.Format("Root/Data/Languages/Lang_%s.blk", kCodes[sLanguage]);
        // With level "lev1" and language 0 this gives "Root/Data/Levels/lev1/lev1_eng.slb".
        if (level)
            levelPath.Format("Root/Data/Levels/%.4s/%.4s_%s.slb", level, level, kLevelTableCodes[sLanguage]);
        // The fluff table lies in the lev1 directory whichever level is current.
        fluffPath.Format("Root/Data/Levels/lev1/fluff_%s.slb", kCodes[sLanguage]);
    }
    McBlockFile language;
    const bool loaded = named && language.LoadHeader(archivePath.c_str());
    if (named && !loaded)
        __MrDebugMessageReleaseOnce(
            "Language archive %s cannot be read; its tables are looked for outside it", archivePath.c_str());
    // Declared after the archive, so it ends first and the current block file no longer points at
    // the local archive when that is destroyed. Without a loaded archive it names the block file
    // that is already current, so nothing changes.
    const McCurrentBlockFileScope scope(loaded ? &language : MrGetCurBlockFile());
    if (level)
        LoadTable(sStringTable, levelPath, keepOnFailure);
    if (fluff)
        LoadTable(sFluffStringTable, fluffPath, keepOnFailure);
}

void GcAreaDirector::SetLanguage(MtULong language)
{
    // Only the low 8 bits count: 256 becomes 0, English. A value such as 8 has no name, so the
    // fluff table, and the level's when a level is current, end up empty.
    sLanguage = MtUInt8(language);
    GcSaver::SetLanguage(sLanguage);
    const McFixedStringTemplate<255> level = McMLOSIFoundation::IdentifierToString(sLevelID);
    // Old tables are dropped even if the new ones fail, so texts of the previous language do not
    // linger. With no current level the null name leaves the level table's slot alone.
    LoadLanguageTables(sLevelID != kNoIdentifier ? level.c_str() : nullptr, true, false);
}

void GcAreaDirector::GetString(MtULong group, MtULong number, MtULong line, McFixedStringTemplate<255>& out)
{
    out = GetScriptString(group, number, line);
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptString(MtULong group, MtULong number, MtULong line)
{
    // The lambda captures the arguments by reference, which holds because Text runs it before
    // returning.
    return Text(sStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetString(group, number, line, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptStringFlt(MtULong group, MtULong number, MtULong line,
                                                              float value)
{
    // The value is put in by the table, before the fallback: a missing text reads plain "XXX" and
    // the value is dropped.
    return Text(sStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetStringFloat(group, number, line, value, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptStringUInt(MtULong group, MtULong number, MtULong line,
                                                               MtULong value)
{
    return Text(sStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetStringUInt(group, number, line, value, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptFluffString(MtULong group, MtULong number, MtULong line)
{
    // Changing the level does not reload this table; only SetLanguage does.
    return Text(sFluffStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetString(group, number, line, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptFluffStringFlt(MtULong group, MtULong number,
                                                                   MtULong line, float value)
{
    return Text(sFluffStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetStringFloat(group, number, line, value, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptFluffStringUInt(MtULong group, MtULong number,
                                                                    MtULong line, MtULong value)
{
    return Text(sFluffStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetStringUInt(group, number, line, value, text);
    });
}

McFixedStringTemplate<255> GcAreaDirector::GetScriptFluffStringMax(MtULong group, MtULong number,
                                                                   MtULong line, MtULong width)
{
    // The line breaking happens inside the lookup, so the "XXX" fallback is not subject to the
    // width.
    return Text(sFluffStringTable, group, number, [&](const GcStringTableLoader& table, auto& text) {
        table.GetStringMax(group, number, line, width, text);
    });
}
