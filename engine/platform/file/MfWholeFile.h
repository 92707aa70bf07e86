#pragma once
// Reading and writing a file in one piece. A write goes to a temporary file beside the file
// (beside a symbolic link's target, so the link stays a link), which is flushed to disk and
// renamed over the file only once it is complete, and the folder is flushed after the rename:
// a failed write or a power cut leaves the previous file as it was. A file that exists but
// may not be read or written (read-only, no read permission, not a plain file) is never
// replaced, and a replaced file keeps its permissions.

#include "base/MfTypes.h"

#include <cstdio>
#include <span>
#include <string>
#include <vector>

// False, with nothing changed and no temporary left behind, when any step fails; errno then
// tells why (EACCES for a file that may not be read or written, EROFS for one on a read-only
// file system).
bool MrWriteWholeFile(const char* path, std::span<const MtUInt8> bytes);

// Removes the temporary file that a write of path ended before its rename (a killed run, a power
// cut) left beside the file path leads to: only a plain file, never a link or a folder. True when
// one was removed; temporary is then its path.
bool MrRemoveStaleTemporary(const char* path, std::string& temporary);

// Opens a plain file for reading in binary mode without waiting on it. Null, errno set, when it
// cannot be opened or is not a plain file: EISDIR for a folder, EACCES for anything else (a FIFO,
// a device, a socket).
std::FILE* MrOpenFileForReading(const char* path);

// The whole file into bytes. False when it cannot be opened or read; errno then tells why
// (ENOENT: there is no such file).
bool MrReadWholeFile(const char* path, std::vector<MtUInt8>& bytes);

// Whether the file can be opened and its first byte read (an empty file can); errno tells why not.
bool MrFileReadable(const char* path);

// Why a read or write of path failed with error, for a message: "not a regular file" for the
// FIFO, device or socket that the calls above refuse with EACCES, otherwise the system's text.
const char* MrFileErrorText(const char* path, int error);
