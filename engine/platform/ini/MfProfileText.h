#pragma once
// The text of an ini file in the encoding an editor saved it in. A file that begins with a
// byte-order mark holds UTF-8 or UTF-16 text (either byte order), as Windows' profile functions
// read it. A file without one is UTF-16 too when its units read in one byte order as the
// characters U+0001 to U+00FF (every unit of its first line and more than half of all: what tools
// that save "UTF-16LE" write), or when its line ends and "=" signs are units of that order, more
// than half of the bytes that could be one, whatever letters it holds (one-byte text has them as
// bytes beside other bytes; its last byte before a run of zero bytes can make such a unit, so one
// that a zero unit follows does not count).
// Any other file is taken byte for byte. Runs of two or more zero characters are no text: a crash,
// a full disk or a sync tool leaves them in or after a file's text, and no editor writes them; they
// are left out of the text, so that the settings around them read, and a write-back drops them. A
// lone zero character stays (typed into a value). A file in which characters no editor writes
// (control characters but tab and the line ends, a lone zero, each run of zeros) are many, and
// more than one in 16, is no text this reader can take: binary data. The text is handed on as
// UTF-8 without the mark, and is written back in the file's own form (its encoding, its mark or
// none, an odd last byte), so that what a caller leaves alone keeps its bytes and a key added or
// changed leaves the file in the form its editor reads.

#include "base/MfTypes.h"

#include <optional>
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
    // The file begins with a byte-order mark: a UTF-8 file always (without one it is read as
    // bytes), a UTF-16 file when its editor wrote one, a file of bytes never.
    bool mark = true;
    // The last byte of a UTF-16 file of an odd size, half a unit: written back last.
    std::optional<MtUInt8> halfUnit;
    // The bytes of the file in the runs of zero characters left out of the text.
    std::size_t zeroBytes = 0;
};

// UTF-16 text keeps every unit it holds: a surrogate without its partner is carried in UTF-8's
// three-byte form, so that it is written back as it was. Nullopt for a file that is no text.
std::optional<MtProfileText> MrDecodeProfileText(std::span<const MtUInt8> bytes);

// Into UTF-16, a byte that begins no UTF-8 character is written as U+FFFD.
std::vector<MtUInt8> MrEncodeProfileText(const MtProfileText& text);
