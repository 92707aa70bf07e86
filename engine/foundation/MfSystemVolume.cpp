/*
 * Serves a mounted volume from a directory of the host system. Open passes the path to
 * CreateStream, which has BuildNativePath put the root in front and ResolveCase adapt the spelling
 * to the names on disk, then picks a memory or file stream. The opened stream is recorded in the
 * volume's map under its file ID. ResolveCase and MatchComponent edit the path in place, cutting
 * it with temporary NULs that they put back.
 */
#include "foundation/MfSystemVolume.h"

#include "foundation/MfCachedMemoryStream.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfFileStream.h"

#include <cstring>
#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

namespace {
bool Exists(const char* path)
{
    struct stat status;
    return ::stat(path, &status) == 0;
}

// Replaces the component text[start, end) by the entry of its directory that matches it
// without regard to ASCII case; false when there is none.
bool MatchComponent(char* text, std::size_t start, std::size_t end)
{
    const std::size_t length = end - start;
    const char saved = text[start > 0 ? start - 1 : 0];
    DIR* directory;
    if (start == 0) {
        directory = ::opendir(".");
    } else {
        text[start - 1] = 0;
        // For a component directly under the root the cut leaves an empty string, so "/" is named
        // instead.
        directory = ::opendir(start == 1 ? "/" : text);
        text[start - 1] = saved;
    }
    if (!directory)
        return false;
    bool found = false;
    while (const dirent* entry = ::readdir(directory)) {
        // Equal length lets the entry overwrite the component in place. If several entries differ
        // only in case, the first one read wins.
        if (std::strlen(entry->d_name) == length && ::strncasecmp(entry->d_name, text + start, length) == 0) {
            std::memcpy(text + start, entry->d_name, length);
            found = true;
            break;
        }
    }
    ::closedir(directory);
    return found;
}

// Resolves the components of path from index first on that do not exist as written.
void ResolveCase(McFixedString& path, std::size_t first)
{
    char* text = &path[0];
    const std::size_t size = path.size();
    for (std::size_t i = first; i < size; ++i)
        if (text[i] == '\\')
            text[i] = '/';
    // A path that exists as written skips the directory scans.
    if (Exists(text))
        return;
    std::size_t start = first;
    while (start < size) {
        std::size_t end = start;
        while (end < size && text[end] != '/')
            ++end;
        if (end > start) {
            const char saved = text[end];
            text[end] = 0;
            // With "/game/Art/Hud.tga" and first 6, the text is cut to "/game/Art"; if the disk
            // has "art", that is written in and the walk goes on at 10. The corrected part is then
            // the directory searched for "Hud.tga".
            const bool present = Exists(text) || MatchComponent(text, start, end);
            text[end] = saved;
            // The parts already matched keep their disk spelling and the rest stays as written, so
            // the failure shows when the file is opened.
            if (!present)
                return;
        }
        start = end + 1;
    }
}
} // namespace

McSystemVolume::McSystemVolume(const _McBaseString& root)
{
    McFixedStringTemplate<255> copy;
    copy = root;
    for (MtULong i = 0; i < copy.size(); ++i)
        if (copy[i] == '\\')
            copy[i] = '/';
    // A root with a leading slash or a drive colon is kept; any other gets a slash, so "Game\Data"
    // becomes "/Game/Data".
    if (root.c_str()[0] == '/' || (root.size() > 1 && root.c_str()[1] == ':')) {
        mRootPath = copy;
    } else {
        mRootPath = "/";
        mRootPath += copy;
    }
}

void McSystemVolume::BuildNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath) const
{
    McFixedStringTemplate<255> rest;
    GetRest(path, rest);
    nativePath = mRootPath;
    nativePath.append("/");
    // Taken after the separator, so only the part below the root is respelled.
    const MtULong first = nativePath.size();
    nativePath += rest;
    ResolveCase(nativePath, first);
}

void McSystemVolume::ConvertToFullNativePath(McTokenizer& path, McFixedStringTemplate<255>& nativePath)
{
    BuildNativePath(path, nativePath);
}

McFileManagerStream* McSystemVolume::CreateStream(McTokenizer& path, const McIdentifier& fileID,
                                                  MtULong flags)
{
    MtFileInitData init;
    BuildNativePath(path, init.mNativePath);
    if (flags & kHintMemoryStream)
        return new McCachedMemoryStream(fileID, init, flags);
    return new McFileStream(fileID, init, flags);
}

McFileManagerStream* McSystemVolume::Open(McTokenizer& path, const McIdentifier& fileID, MtULong flags)
{
    McFileManagerStream* stream = CreateStream(path, fileID, flags);
    // The map receives the stream only once it is open; one that fails to open is deleted while
    // nothing else refers to it.
    MrGuard([&] { stream->Open(); },
            [&](const McCatchMessage&) {
                delete stream;
                return true;
            });
    mVolumeStreamMultiMap.insert(fileID, stream);
    return stream;
}

void MrMountSystemVolume(const _McBaseString& name, const _McBaseString& root)
{
    auto* volume = new McSystemVolume(root);
    // A refused mount leaves the volume with this function, which must delete it.
    if (!McFileManager::MountVolume(name, volume))
        delete volume;
}
