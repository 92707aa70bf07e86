#pragma once
// KERNEL32's private-profile (ini file) functions, with the Windows behaviour the game's
// settings rely on: sections ("[name]") and keys ("key=value") are found without regard to
// letter case; names and values are trimmed of blanks; a value in matching quotes loses
// them; a missing file, section or key gives the default. Writing creates the file, the
// section (at the end of the file) or the key (after the section's last key) when missing,
// and replaces an existing key's value; a null value removes the key, a null key the whole
// section; a replaced key keeps its spelling. Files are written whole through a temporary file
// (MrWriteWholeFile: through links, durable, read-only files kept), and a write changes only the
// lines it must: every other line keeps its bytes and its own end, LF or CR LF, and a line added
// takes the file's end (MfProfileLines). A file in UTF-8 with a byte-order mark or in UTF-16 is
// read as the text it holds and written back in that form (MfProfileText); its text reaches these
// functions as UTF-8. Runs of zero bytes that a crash or a full disk left in or after the text are
// no part of it: the settings around them read, and a write drops them. A file that exists but
// cannot be read, or is no text (binary data), reads as empty and is not written.
// Backslashes in the path are taken as folder separators. What a file answers is kept from one
// read until the file changes (its place, size or times), so a lookup costs no file read however
// large the file is; a large file that keeps changing is read again about once a tenth of a second.

#include "platform/win32/MfWin32Types.h"

#include <span>
#include <string>

// The number the key's value begins with, decimal with an optional sign (0 when the value does
// not begin with one), as a 32-bit unsigned value; the default when the key is missing or its
// value empty, as Windows answers.
UINT GetPrivateProfileIntA(const char* section, const char* key, int defaultValue, const char* fileName);

// Copies the key's value (or the default, without trailing blanks) into buffer, cut to
// size - 1 characters and terminated; returns the characters copied, a NUL inside the value
// counted with the rest, so that a caller can tell a value that a NUL cuts short.
DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultValue, char* buffer,
                               DWORD size, const char* fileName);

// FALSE when the file cannot be read or written (errno tells why; EILSEQ: it is no text) or section
// is null.
BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                const char* fileName);

struct MtProfileEntry {
    const char* section;
    const char* key;
    std::string value;
};

// Sets every key to its value as WritePrivateProfileStringA does, in one write of the file: a run
// killed part way leaves the file as it was or with them all. FALSE as that function, and for an
// entry without a section, with nothing written.
BOOL MrWritePrivateProfileStrings(std::span<const MtProfileEntry> entries, const char* fileName);
