#include "platform/ini/MfProfileText.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool BeginsWithMark(std::span<const MtUInt8> bytes, std::initializer_list<MtUInt8> mark)
{
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

char32_t Utf16Unit(std::span<const MtUInt8> bytes, std::size_t at, bool bigEndian)
{
    const char32_t first = bytes[at], second = bytes[at + 1];
    return bigEndian ? first << 8 | second : second << 8 | first;
}

bool HighSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit < 0xDC00;
}

bool LowSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit < 0xE000;
}

void AppendUtf8(std::string& text, char32_t code)
{
    if (code < 0x80) {
        text += char(code);
        return;
    }
    const int tail = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    // The lead byte's high bits count the bytes of the character.
    constexpr char32_t kLead[] = {0xC0, 0xE0, 0xF0};
    text += char(kLead[tail - 1] | (code >> 6 * tail));
    for (int shift = 6 * (tail - 1); shift >= 0; shift -= 6)
        text += char(0x80 | ((code >> shift) & 0x3F));
}

std::string FromUtf16(std::span<const MtUInt8> bytes, bool bigEndian)
{
    std::string text;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        char32_t code = Utf16Unit(bytes, at, bigEndian);
        if (HighSurrogate(code) && at + 3 < bytes.size()) {
            const char32_t low = Utf16Unit(bytes, at + 2, bigEndian);
            if (LowSurrogate(low)) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                at += 2;
            }
        }
        AppendUtf8(text, code);
    }
    return text;
}

// The character of the UTF-8 sequence at text[at] and the bytes it takes; a byte that begins no
// sequence is U+FFFD and takes itself.
std::pair<char32_t, std::size_t> Utf8Character(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return char32_t(MtUInt8(text[i])); };
    const char32_t lead = byte(at);
    if (lead < 0x80)
        return {lead, 1};
    const std::size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length < 2 || at + length > text.size())
        return {kReplacement, 1};
    char32_t code = lead & (0x7F >> length);
    for (std::size_t i = at + 1; i < at + length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return {kReplacement, 1};
        code = code << 6 | (byte(i) & 0x3F);
    }
    // A character written longer than it needs, or past the last one, is no UTF-8.
    constexpr char32_t kLeast[] = {0x80, 0x800, 0x10000};
    if (code < kLeast[length - 2] || code > 0x10FFFF)
        return {kReplacement, 1};
    return {code, length};
}

void AppendUtf16Unit(std::vector<MtUInt8>& bytes, char32_t unit, bool bigEndian)
{
    const MtUInt8 high = MtUInt8(unit >> 8), low = MtUInt8(unit);
    bytes.push_back(bigEndian ? high : low);
    bytes.push_back(bigEndian ? low : high);
}

std::vector<MtUInt8> ToUtf16(std::string_view text, bool bigEndian, bool mark)
{
    std::vector<MtUInt8> bytes;
    if (mark)
        AppendUtf16Unit(bytes, 0xFEFF, bigEndian);
    for (std::size_t at = 0; at < text.size();) {
        const auto [code, length] = Utf8Character(text, at);
        at += length;
        if (code < 0x10000) {
            AppendUtf16Unit(bytes, code, bigEndian);
            continue;
        }
        AppendUtf16Unit(bytes, 0xD800 + ((code - 0x10000) >> 10), bigEndian);
        AppendUtf16Unit(bytes, 0xDC00 + ((code - 0x10000) & 0x3FF), bigEndian);
    }
    return bytes;
}

// Every unit of the first line (its end included) and more than half of all read as U+0001 to
// U+00FF in this byte order. One-byte text has no zero bytes beside its characters, so it never
// passes; UTF-16 in the other byte order has its zero bytes in the other place.
bool NarrowUtf16(std::span<const MtUInt8> bytes, bool bigEndian)
{
    const std::size_t units = bytes.size() / 2;
    std::size_t narrow = 0;
    bool firstLine = true;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const char32_t unit = Utf16Unit(bytes, at, bigEndian);
        const bool isNarrow = unit != 0 && unit < 0x100;
        if (firstLine && !isNarrow)
            return false;
        if (unit == '\n')
            firstLine = false;
        narrow += isNarrow;
    }
    return narrow * 2 > units;
}

// Line ends and "=" signs as units of this byte order are more than half of the bytes that could
// be one. One-byte text has them as bytes beside other bytes; only its last before a run of zero
// bytes can make such a unit, so a unit that a zero unit follows counts on neither side.
bool StructuredUtf16(std::span<const MtUInt8> bytes, bool bigEndian)
{
    const auto structure = [](char32_t c) { return c == '\n' || c == '='; };
    std::size_t structureBytes = std::size_t(std::count_if(bytes.begin(), bytes.end(), structure));
    std::size_t structureUnits = 0;
    for (std::size_t at = 0; at + 1 < bytes.size(); at += 2) {
        if (!structure(Utf16Unit(bytes, at, bigEndian)))
            continue;
        const bool zeroFollows =
            at + 2 < bytes.size() && bytes[at + 2] == 0 && (at + 3 == bytes.size() || bytes[at + 3] == 0);
        if (zeroFollows)
            --structureBytes;
        else
            ++structureUnits;
    }
    return structureUnits > 0 && structureUnits * 2 > structureBytes;
}

MtProfileText Utf16Text(std::span<const MtUInt8> bytes, bool bigEndian, bool mark)
{
    MtProfileText text{bigEndian ? MeProfileEncoding::kUtf16BigEndian : MeProfileEncoding::kUtf16LittleEndian,
                       FromUtf16(bytes, bigEndian), mark, std::nullopt, 0};
    if (bytes.size() % 2 != 0)
        text.halfUnit = bytes.back();
    return text;
}

MtProfileText DecodedText(std::span<const MtUInt8> bytes)
{
    if (BeginsWithMark(bytes, {0xFF, 0xFE}))
        return Utf16Text(bytes.subspan(2), false, true);
    if (BeginsWithMark(bytes, {0xFE, 0xFF}))
        return Utf16Text(bytes.subspan(2), true, true);
    if (BeginsWithMark(bytes, {0xEF, 0xBB, 0xBF}))
        return MtProfileText{MeProfileEncoding::kUtf8, std::string(bytes.begin() + 3, bytes.end()), true,
                             std::nullopt, 0};
    for (const bool bigEndian : {false, true})
        if (NarrowUtf16(bytes, bigEndian) || StructuredUtf16(bytes, bigEndian))
            return Utf16Text(bytes, bigEndian, false);
    return MtProfileText{MeProfileEncoding::kBytes, std::string(bytes.begin(), bytes.end()), false,
                         std::nullopt, 0};
}

// Takes the runs of two or more zero characters out of the text; how many runs there were.
std::size_t TakeOutZeroRuns(MtProfileText& text)
{
    const std::size_t bytesEach = text.encoding == MeProfileEncoding::kUtf16LittleEndian ||
                                          text.encoding == MeProfileEncoding::kUtf16BigEndian
                                      ? 2
                                      : 1;
    std::string kept;
    std::size_t runs = 0;
    const std::string_view all = text.text;
    for (std::size_t at = 0; at < all.size();) {
        const std::size_t zeros = std::min(all.find_first_not_of('\0', at), all.size()) - at;
        if (zeros >= 2) {
            ++runs;
            text.zeroBytes += zeros * bytesEach;
        } else if (zeros == 1) {
            kept += '\0';
        }
        at += zeros;
        const std::size_t next = std::min(all.find('\0', at), all.size());
        kept += all.substr(at, next - at);
        at = next;
    }
    text.text = std::move(kept);
    return runs;
}

// Characters no editor writes into text are many and more than one in kControlShare: binary data.
// A few are what typing or an old editor leaves (a control character or a NUL typed into a value,
// the end-of-file mark of DOS editors). Each run of zeros taken out counts once, and a lone zero
// twice: beside characters it is what UTF-16 read as bytes shows.
constexpr std::size_t kFewControls = 4;
constexpr std::size_t kControlShare = 16;

bool Binary(std::string_view text, std::size_t zeroRuns)
{
    std::size_t controls = zeroRuns;
    for (const char c : text) {
        const auto byte = MtUInt8(c);
        if (byte == 0)
            controls += 2;
        else
            controls += (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r') || byte == 0x7F;
    }
    return controls >= kFewControls && controls * kControlShare > text.size();
}

} // namespace

std::optional<MtProfileText> MrDecodeProfileText(std::span<const MtUInt8> bytes)
{
    MtProfileText text = DecodedText(bytes);
    const std::size_t zeroRuns = TakeOutZeroRuns(text);
    if (Binary(text.text, zeroRuns))
        return std::nullopt;
    return text;
}

std::vector<MtUInt8> MrEncodeProfileText(const MtProfileText& text)
{
    switch (text.encoding) {
    case MeProfileEncoding::kUtf8: {
        std::vector<MtUInt8> bytes = {0xEF, 0xBB, 0xBF};
        bytes.insert(bytes.end(), text.text.begin(), text.text.end());
        return bytes;
    }
    case MeProfileEncoding::kUtf16LittleEndian:
    case MeProfileEncoding::kUtf16BigEndian: {
        std::vector<MtUInt8> bytes =
            ToUtf16(text.text, text.encoding == MeProfileEncoding::kUtf16BigEndian, text.mark);
        if (text.halfUnit)
            bytes.push_back(*text.halfUnit);
        return bytes;
    }
    case MeProfileEncoding::kBytes:
        break;
    }
    return {text.text.begin(), text.text.end()};
}
