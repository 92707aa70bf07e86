#include "Area/Loading/GfAreaSource.h"

#include "Area/Loading/GfObjectLoader.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

std::string Native(const char* path)
{
    McFixedStringTemplate<255> native;
    McFileManager::ConvertToFullNativePath(path, native);
    return native.c_str();
}

// Why the folder at a native path cannot be listed, as "<what> "<folder>" cannot be read
// (<reason>)"; nothing when it can or is missing.
std::string FolderFault(const char* what, const std::string& folder, const std::error_code& error)
{
    if (!error || error == std::errc::no_such_file_or_directory)
        return {};
    return std::string(what) + " \"" + folder + "\" cannot be read (" + error.message() + ")";
}

std::string LevelFolderFault(const char* level)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/Levels/%.4s", level);
    const std::string folder = Native(path.c_str());
    std::error_code error;
    const std::filesystem::directory_iterator listing(folder, error);
    return FolderFault("the level folder", folder, error);
}

// Why an archive without a header, there, was not loaded; nothing when it is missing.
std::string ArchiveFault(const McBlockFile& archive, const char* kind, const McFixedStringTemplate<64>& path)
{
    if (archive.IsHeaderLoaded())
        return {};
    const std::string native = Native(path.c_str());
    const McBlockFile::McHeaderFault fault = McBlockFile::WhyHeaderFailed(native.c_str());
    const std::string named = "the " + std::string(kind) + " archive \"" + native + "\"";
    if (fault.mDamaged)
        return named + " is damaged (its header or directory)";
    if (fault.mError == ENOENT)
        return {};
    return named + " cannot be read (" + fault.mReason + ")";
}

// The level folders of the game, in name order. An entry whose kind cannot be told (a link to
// itself) may be a level that cannot be read; one that is no folder, or leads nowhere, is none.
// fault receives why the folder of levels cannot be listed, when it is there.
std::vector<std::string> LevelFolders(std::string& fault)
{
    const std::string native = Native("Root/Data/Levels");
    std::vector<std::string> levels;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(native, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        std::error_code kind;
        const bool folder = entry->is_directory(kind);
        if (name.size() == 4 && (folder || (kind && kind != std::errc::no_such_file_or_directory)))
            levels.push_back(name);
    }
    std::sort(levels.begin(), levels.end());
    fault = FolderFault("the folder of levels", native, error);
    return levels;
}

} // namespace

McFixedStringTemplate<64> GrArchivePath(const char* level, const char* name)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/Levels/%.4s/%.4s.blk", level, name);
    return path;
}

McAreaSource GrFindArea(const char* level, const char* area, McBlockFile& levelArchive,
                        McBlockFile& areaArchive)
{
    // The volumes take either slash as a separator: such a name reaches into another folder.
    if (std::strpbrk(area, "/\\"))
        return {McAreaSource::kNotAFileName, {}};
    McFixedStringTemplate<64> objects;
    objects.Format(GcObjectLoader::kFileNameFormat, level, area, area);
    McBlockFile* const current = MrGetCurBlockFile();
    McBlockFile* const second = MrGetCurSecondBlockFile();
    MrSetCurSecondBlockFile(&levelArchive);
    MrSetCurBlockFile(&areaArchive);
    const bool found = MrBlockFileExists(objects.c_str());
    MrSetCurBlockFile(current);
    MrSetCurSecondBlockFile(second);
    if (found)
        return {McAreaSource::kLoads, {}};
    for (const std::string& fault :
         {LevelFolderFault(level), ArchiveFault(areaArchive, "area", GrArchivePath(level, area)),
          ArchiveFault(levelArchive, "level", GrArchivePath(level, level))})
        if (!fault.empty())
            return {McAreaSource::kUnreadable, fault};
    return {McAreaSource::kAbsent, {}};
}

McAreaSource GrFindArea(const char* level, const char* area)
{
    McBlockFile levelArchive, areaArchive;
    if (!std::strpbrk(area, "/\\")) {
        levelArchive.LoadHeader(GrArchivePath(level, level).c_str());
        areaArchive.LoadHeader(GrArchivePath(level, area).c_str());
    }
    return GrFindArea(level, area, levelArchive, areaArchive);
}

McAreaSource GrFindAreaInAnyLevel(const char* area)
{
    std::string fault;
    for (const std::string& level : LevelFolders(fault)) {
        McAreaSource source = GrFindArea(level.c_str(), area);
        if (source.mFound == McAreaSource::kLoads || source.mFound == McAreaSource::kNotAFileName)
            return source;
        if (source.mFound == McAreaSource::kUnreadable && fault.empty())
            fault = source.mFault;
    }
    if (!fault.empty())
        return {McAreaSource::kUnreadable, fault};
    return {McAreaSource::kAbsent, {}};
}
