#pragma once
// The text of an ini file in the encoding an editor saved it in. A file that begins with a
// byte-order mark holds UTF-8 or UTF-16 text (either byte order), as Windows' profile functions
// read it. A file without one is UTF-16 too when its units read as the characters U+0001 to
// U+00FF in one byte order (a zero byte beside each other byte: what tools that save "UTF-16LE"
// write): every unit of its first line and more than half of all of them. Any other file is taken
// byte for byte, unless zero bytes stand two places apart or closer in it, as they do in UTF-16
// and most binary data but in no one-byte text: such a file is no text this reader can take. The
// text is handed on as UTF-8 without the mark, and is written back in the file's own form (its
// encoding, its mark or none, an odd last byte), so that what a caller leaves alone keeps its
// bytes and a key added or changed leaves the file in the form its editor reads.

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
};

// UTF-16 text keeps every unit it holds: a surrogate without its partner is carried in UTF-8's
// three-byte form, so that it is written back as it was. Nullopt for a file that is no text.
std::optional<MtProfileText> MrDecodeProfileText(std::span<const MtUInt8> bytes);

// Into UTF-16, a byte that begins no UTF-8 character is written as U+FFFD.
std::vector<MtUInt8> MrEncodeProfileText(const MtProfileText& text);
