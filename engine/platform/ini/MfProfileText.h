#pragma once
// The text of an ini file in the encoding an editor saved it in. A file that begins with a
// byte-order mark holds UTF-8 or UTF-16 text (either byte order), as Windows' profile functions
// read it; any other file is taken byte for byte. The text is handed on as UTF-8 without the
// mark, and is written back in the file's own encoding with its mark, so that a key added or
// changed leaves the file in the form its editor reads.

#include "base/MfTypes.h"

#include <span>
#include <string>
#include <vector>

enum class MeProfileEncoding {
    kBytes,
    kUtf8,
    kUtf16LittleEndian,
    kUtf16BigEndian,
};

struct MtProfileText {
    MeProfileEncoding encoding = MeProfileEncoding::kBytes;
    std::string text;
};

// UTF-16 text keeps every unit it holds: a surrogate without its partner is carried in UTF-8's
// three-byte form, so that it is written back as it was. A last odd byte, half a unit, is dropped.
MtProfileText MrDecodeProfileText(std::span<const MtUInt8> bytes);

// Into UTF-16, a byte that begins no UTF-8 character is written as U+FFFD.
std::vector<MtUInt8> MrEncodeProfileText(const MtProfileText& text);
