#pragma once
// Whole files kept in memory behind numeric handles, for the script library's file input and
// output. A handle is an index into a table, checked on every call: an unknown handle reads,
// writes and closes nothing. Values move in the machine's order (little-endian), or
// byte-reversed when the handle was made with swap set.

#include "base/MfTypes.h"

// A buffer for writing, growing up to 52,428,800 bytes; the name is used by Close_File.
inline constexpr MtULong kFileBufferCapacity = 52428800;
MtULong Create_File(const char* name, bool swap);
// A buffer over the file's bytes as MrBlockFileLoad finds them (empty when it finds nothing).
MtULong Load_File(const char* name, bool swap);

void Read_Byte(MtULong handle, MtUInt8* destination, MtULong count);
void Read_Word(MtULong handle, MtUInt16* destination, MtULong count);
void Read_Long(MtULong handle, MtULong* destination, MtULong count);
// Each write appends all count values, or nothing when the handle is unknown or was loaded
// for reading or when they would not all fit: then it returns false.
bool Write_Byte(MtULong handle, const MtUInt8* source, MtULong count);
bool Write_Word(MtULong handle, const MtUInt16* source, MtULong count);
bool Write_Long(MtULong handle, const MtULong* source, MtULong count);
bool At_Eof(MtULong handle);

// Whether Close_File would accept name as the place of a written file (the rules below).
bool MrIsWritableFileName(const char* name);

// Writes a created buffer to the file named by name below the "Root" volume, then releases the
// handle. The name must contain "Root"; what follows it is taken as a path inside the volume
// and refused (logged, nothing written) when it is empty, climbs with "..", or names a drive.
// The file is written whole to a temporary name and renamed, so it is never left half-written.
// Returns true when the file was written.
bool Close_File(MtULong handle, const char* name);
