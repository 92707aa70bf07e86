#pragma once
// Whole-file loading by name for every content loader: from the current, second or art block
// archive, or from the file system when no current archive is set.

#include "foundation/MfBlockFile.h"

// The current and second block archives (not owned); loaders save, set and restore them.
void MrSetCurBlockFile(McBlockFile* archive);
McBlockFile* MrGetCurBlockFile();
void MrSetCurSecondBlockFile(McBlockFile* archive);
McBlockFile* MrGetCurSecondBlockFile();
// The game's art archive, searched whenever its directory is loaded (not owned).
void MrSetArtBlockFile(McBlockFile* archive);
McBlockFile* MrGetArtBlockFile();

// With a current archive: the current, second and art archives, never the disk. Without one:
// the art archive, then the file system. data receives the bytes (the caller releases them
// with MrBlockFileRelease) or null; size receives the decoded size as soon as an entry is
// found. Never raises.
void MrBlockFileLoad(const char* name, void** data, MtULong* size);
void MrBlockFileRelease(void* data);
// Whether MrBlockFileLoad would find name, searching directories only.
bool MrBlockFileExists(const char* name);

// Whether the file opens for reading through the file manager; errors other than kFileOpen
// and kFileNotFound are raised again.
bool FileExists(const char* name);
void FileRelease(void* data);
