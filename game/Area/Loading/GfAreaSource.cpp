#include "Area/Loading/GfAreaSource.h"

#include "Area/Loading/GfObjectLoader.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "platform/file/MfWholeFile.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>

namespace {

McFixedStringTemplate<64> ArchivePath(const char* level, const char* name)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/Levels/%.4s/%.4s.blk", level, name);
    return path;
}

std::string Native(const char* path)
{
    McFixedStringTemplate<255> native;
    McFileManager::ConvertToFullNativePath(path, native);
    return native.c_str();
}

// Why the level's folder, there, cannot be listed; nothing when it can or is missing.
std::string FolderFault(const char* level)
{
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/Levels/%.4s", level);
    const std::string folder = Native(path.c_str());
    if (DIR* listing = ::opendir(folder.c_str())) {
        ::closedir(listing);
        return {};
    }
    if (errno == ENOENT)
        return {};
    return "the level folder \"" + folder + "\" cannot be read (" + std::strerror(errno) + ")";
}

// Why an archive without a header, there, was not loaded; nothing when it is missing.
std::string ArchiveFault(const McBlockFile& archive, const char* kind, const McFixedStringTemplate<64>& path)
{
    if (archive.IsHeaderLoaded())
        return {};
    const std::string native = Native(path.c_str());
    if (MrFileReadable(native.c_str()))
        return "the " + std::string(kind) + " archive \"" + native +
               "\" is damaged (its header or directory)";
    if (errno == ENOENT)
        return {};
    return "the " + std::string(kind) + " archive \"" + native + "\" cannot be read (" +
           MrFileErrorText(native.c_str(), errno) + ")";
}

} // namespace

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
         {FolderFault(level), ArchiveFault(areaArchive, "area", ArchivePath(level, area)),
          ArchiveFault(levelArchive, "level", ArchivePath(level, level))})
        if (!fault.empty())
            return {McAreaSource::kUnreadable, fault};
    return {McAreaSource::kAbsent, {}};
}

McAreaSource GrFindArea(const char* level, const char* area)
{
    McBlockFile levelArchive, areaArchive;
    if (!std::strpbrk(area, "/\\")) {
        levelArchive.LoadHeader(ArchivePath(level, level).c_str());
        areaArchive.LoadHeader(ArchivePath(level, area).c_str());
    }
    return GrFindArea(level, area, levelArchive, areaArchive);
}
