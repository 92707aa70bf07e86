#pragma once
// Value records of script object files: one record per value, a 16-bit type code followed
// by the value's bytes (strings end with a zero byte, arrays hold their elements' records,
// objects their class name and their named properties' records), big- or little-endian.

#include "script/osi/MfOSIVariant.h"

#include <span>
#include <vector>

class McOSIVirtualMachine;

// The record of value. Values that cannot be stored (game objects, string tables and the
// like) become "nothing" records. A value that contains itself, one nested too deeply, or
// one whose records would pass the file buffer's capacity is the script error.
std::vector<MtUInt8> MrOSIWriteValueRecord(McOSIVirtualMachine& machine, const McOSIVariant& value,
                                           bool bigEndian);

// The value of the first record of bytes; classes and properties are found by name in the
// machine's image. Reading stops cleanly wherever the bytes end: a missing record reads as
// nothing, a cut payload as zero bytes, counts are bounded by the bytes left, and an unknown
// type code ends the reading. A text of more than 254 characters raises kLenTooLong.
McOSIVariant MrOSIReadValueRecord(McOSIVirtualMachine& machine, std::span<const MtUInt8> bytes,
                                  bool bigEndian);
