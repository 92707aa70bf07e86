/*
 * Finds data by name across up to three archives and the file manager. While a current archive is
 * set, the order is current, second, art, and the file manager is not asked; otherwise it is art,
 * then the file manager. The setters store plain pointers and nothing here deletes an archive, so
 * a slot must be changed before its archive is destroyed.
 */
#include "foundation/MfBlockFileLoad.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfMemory.h"

namespace {
McBlockFile* gCurBlockFile = nullptr;
McBlockFile* gCurSecondBlockFile = nullptr;
McBlockFile* gArtBlockFile = nullptr;

bool ArtLoaded()
{
    return gArtBlockFile && gArtBlockFile->IsHeaderLoaded();
}

void* LoadFrom(McBlockFile* archive, const char* name, MtULong* size)
{
    void* data = nullptr;
    // If the load throws, data stays null, so an exception looks like a missing block and the
    // caller goes on to the next archive.
    MrGuard([&] { data = archive->LoadDiskBlock(name, size); });
    return data;
}
} // namespace

void MrSetCurBlockFile(McBlockFile* archive)
{
    gCurBlockFile = archive;
}

McBlockFile* MrGetCurBlockFile()
{
    return gCurBlockFile;
}

void MrSetCurSecondBlockFile(McBlockFile* archive)
{
    gCurSecondBlockFile = archive;
}

McBlockFile* MrGetCurSecondBlockFile()
{
    return gCurSecondBlockFile;
}

void MrSetArtBlockFile(McBlockFile* archive)
{
    gArtBlockFile = archive;
}

McBlockFile* MrGetArtBlockFile()
{
    return gArtBlockFile;
}

void MrBlockFileLoad(const char* name, void** data, MtULong* size)
{
    *data = nullptr;
    // The test is for the pointer only: a current archive without a loaded header finds nothing,
    // yet still keeps the file manager from being asked.
    if (gCurBlockFile) {
        *data = LoadFrom(gCurBlockFile, name, size);
        if (!*data && gCurSecondBlockFile)
            *data = LoadFrom(gCurSecondBlockFile, name, size);
        if (!*data && ArtLoaded())
            *data = LoadFrom(gArtBlockFile, name, size);
        return;
    }
    if (ArtLoaded())
        *data = LoadFrom(gArtBlockFile, name, size);
    if (*data)
        return;
    void* bytes = nullptr;
    MtULong length = 0;
    const McCatchMessage status = MrGuard([&] { McFileManager::GetFileData(name, bytes, length); });
    if (status.mError != _kNoException) {
        // GetFileData may have set bytes before it failed, so they are freed here and the caller
        // keeps the null set at the start.
        MrFree(bytes);
        return;
    }
    *data = bytes;
    if (size)
        *size = length;
}

void MrBlockFileRelease(void* data)
{
    MrFree(data);
}

bool MrBlockFileExists(const char* name)
{
    // The answer comes from the directories alone. A block that is listed but damaged exists here
    // and still fails to load.
    if (ArtLoaded() && gArtBlockFile->Find(name) >= 0)
        return true;
    if (gCurBlockFile) {
        if (gCurBlockFile->Find(name) >= 0)
            return true;
        return gCurSecondBlockFile && gCurSecondBlockFile->Find(name) >= 0;
    }
    return FileExists(name);
}

bool FileExists(const char* name)
{
    bool found = false;
    MrGuard(
        [&] {
            McFileManager::Close(McFileManager::Open(name, kReadAccess | kOpenExisting));
            // Reached only when both Open and Close return normally; an exception from either
            // leaves the answer false.
            found = true;
        },
        [](const McCatchMessage& status) {
            return status.mError != kFileOpen && status.mError != kFileNotFound;
        });
    return found;
}

void FileRelease(void* data)
{
    MrFree(data);
}
