/*
 * Reads localized texts straight from a loaded table image, where 16-byte entries lead to lists of
 * text offsets. AfterConstruction checks the offsets as stored, InitStrings then moves them past
 * the marker byte, and Lookup reads the moved ones, so the three have to run in that order. Every
 * getter goes through Lookup, which also cleans the escape sequences; number filling and line
 * wrapping therefore work on cleaned text.
 */
#include "foundation/GfStringTableLoader.h"

#include <cstring>
#include <string>

namespace {
constexpr char kEscape = 0x1B;
// Group at 0, item at 4, then the strings vector at 8: its count, followed by the link to its
// offset list.
constexpr MtULong kEntrySize = 16;
constexpr int kLineSlots = 5;

// The entries vector at the image's start; each entry: group, item, then its strings vector.
McSLKVector<McSLKRecord> Entries(const McSLKRecord& root)
{
    return McSLKVector<McSLKRecord>(root, kEntrySize);
}

// The byte of ESC N <selector> <base>, or 0 when the base letter is not in the table.
MtUInt8 Accented(char selector, char base)
{
    static constexpr char kBases[] = "AEIOUaeiou";
    static constexpr MtUInt8 kCodes[4][10] = {
        {0xA0, 0xA8, 0xAC, 0xB2, 0xB8, 0xC1, 0xC9, 0xCD, 0xD3, 0xD9},
        {0xA1, 0xA9, 0xAD, 0xB3, 0xB9, 0xC2, 0xCA, 0xCE, 0xD4, 0xDA},
        {0xA2, 0xAA, 0xAE, 0xB4, 0xBA, 0xC3, 0xCB, 0xCF, 0xD5, 0xDB},
        {0xA4, 0xAB, 0xAF, 0xB6, 0xBC, 0xC5, 0xCC, 0xD0, 0xD7, 0xDD},
    };
    // Sequence passes only A, B, C or H, so the last row belongs to H.
    const int row = selector == 'A' ? 0 : selector == 'B' ? 1 : selector == 'C' ? 2 : 3;
    // Stops after the ten letters, so the NUL that ends kBases never matches. Selector 'B' with
    // base 'e' finds column 6 of row 1, 0xCA.
    for (int column = 0; column < 10; ++column)
        if (base == kBases[column])
            return kCodes[row][column];
    return 0;
}

// The byte of ESC N <c>, or 0 when c is not in the table.
MtUInt8 Special(char c)
{
    switch (c) {
    case '{':
        return 0xBF;
    case 'y':
        return 0xB8;
    case 'q':
        return 0xA7;
    case 'a':
        return 0xC8;
    case 'J':
        return 0xA6;
    case 'n':
        return 0xD2;
    case 'N':
        return 0xB1;
    case '!':
        return 0xE0;
    case '?':
        return 0xDF;
    default:
        return 0;
    }
}

// The replacement of the sequence at text[at] (an ESC): its length and its text, or false.
// The terminating NUL takes part in the comparison like any other byte.
bool Sequence(const char* text, MtULong& length, std::string& replacement)
{
    const char a = text[1];
    // Each byte is read only once the one before it is known not to be the terminator, so an ESC
    // at the very end reads nothing past the text.
    const char b = a ? text[2] : 0;
    if (a == '(' && b == '5') {
        length = 3;
        replacement = "...";
    } else if (a == ')' && (b == '1' || b == '2')) {
        length = 3;
        replacement = "'";
    } else if (a == ')' && (b == '6' || b == '7')) {
        length = 3;
        replacement = "-";
    } else if (a == 'N' && (b == 'A' || b == 'B' || b == 'C' || b == 'H')) {
        // This branch has to precede the general 'N' one, which would take three bytes of a
        // four-byte sequence and leave the base letter behind. text[3] is at worst the terminator,
        // for which Accented gives 0.
        const MtUInt8 code = Accented(b, text[3]);
        length = 4;
        replacement = code ? std::string(1, char(code)) : "X";
    } else if (a == 'N') {
        const MtUInt8 code = Special(b);
        length = 3;
        replacement = code ? std::string(1, char(code)) : "X";
    } else {
        // length and replacement are not set here, so the caller may use them only after true.
        return false;
    }
    return true;
}
} // namespace

McAutoRefPtr<GcStringTableLoader> GcStringTableLoader::GetSLKFile(const char* name)
{
    return McSLKManager::GetSLKFile<GcStringTableLoader>(name);
}

void GcStringTableLoader::AfterConstruction() const
{
    const auto entries = Entries(Root());
    for (MtULong e = 0; e < entries.Count(); ++e) {
        const McSLKRecord strings = entries[e].Record(8);
        const McSLKRecord pointers = strings.Follow(4);
        for (MtULong s = 0, count = strings.U32(0); s < count; ++s) {
            const MtULong at = pointers.U32(4 * s);
            // The range test comes first because the subtraction would wrap for an offset past the
            // end. The search starts behind the marker byte: in a table of 100 bytes, offset 90
            // needs a NUL within bytes 91 to 99, and offset 99 always fails.
            if (at >= GetDataSize() || !std::memchr(GetImage() + at + 1, 0, GetDataSize() - at - 1))
                MrThrow(kFileBad, kNoQualifier);
        }
    }
}

void GcStringTableLoader::InitStrings()
{
    const auto entries = Entries(Root());
    for (MtULong e = 0; e < entries.Count(); ++e) {
        const McSLKRecord strings = entries[e].Record(8);
        const McSLKRecord pointers = strings.Follow(4);
        // Changes the image itself: a stored 40 becomes 41. A second run would make it 42 and cut
        // off the text's first character.
        for (MtULong s = 0, count = strings.U32(0); s < count; ++s)
            pointers.SetU32(4 * s, pointers.U32(4 * s) + 1);
    }
}

bool GcStringTableLoader::Lookup(MtULong groupID, MtULong itemID, MtULong index,
                                 McFixedStringTemplate<255>& out) const
{
    const auto entries = Entries(Root());
    for (MtULong e = 0; e < entries.Count(); ++e) {
        const McSLKRecord entry = entries[e];
        // Both keys must match, and the first such entry wins.
        if (entry.U32(0) != groupID || entry.U32(4) != itemID)
            continue;
        const McSLKRecord strings = entry.Record(8);
        // An index past the list gives an empty text but still returns true; false is kept for
        // keys that no entry has.
        if (index < strings.U32(0))
            out = strings.Follow(4).Text(4 * index);
        else
            out = "";
        CleanString(out);
        return true;
    }
    out = "";
    return false;
}

void GcStringTableLoader::GetString(MtULong groupID, MtULong itemID, MtULong index,
                                    McFixedStringTemplate<255>& out) const
{
    // The result can be ignored because Lookup sets out in every case.
    Lookup(groupID, itemID, index, out);
}

void GcStringTableLoader::GetStringFloat(MtULong groupID, MtULong itemID, MtULong index, float value,
                                         McFixedStringTemplate<255>& out) const
{
    if (Lookup(groupID, itemID, index, out))
        ReplaceStringFlt(value, out);
}

void GcStringTableLoader::GetStringUInt(MtULong groupID, MtULong itemID, MtULong index, MtULong value,
                                        McFixedStringTemplate<255>& out) const
{
    if (Lookup(groupID, itemID, index, out))
        ReplaceStringUInt(value, out);
}

void GcStringTableLoader::GetStringMax(MtULong groupID, MtULong itemID, MtULong index, MtULong maxLineLength,
                                       McFixedStringTemplate<255>& out) const
{
    if (!Lookup(groupID, itemID, index, out))
        return;
    // Works on a copy, since out is overwritten at the end. The escapes are already single bytes,
    // so they count as one character each.
    std::string rest = out.c_str();
    std::string slots[kLineSlots];
    for (std::string& slot : slots) {
        if (rest.size() > maxLineLength) {
            // The search includes position maxLineLength itself, so a line may fill its full
            // width. "one two three" at 7 breaks at the space at 7 into "one two" and "three"; at
            // 6 it breaks at 3 and gives three lines.
            const std::size_t space = rest.find_last_of(' ', maxLineLength);
            if (space == std::string::npos) {
                // No space to break at: the line breaks at its full length.
                slot = rest.substr(0, maxLineLength) + '\n';
                rest.erase(0, maxLineLength);
            } else {
                slot = rest.substr(0, space) + '\n';
                // The space at the break is dropped, as the newline takes its place.
                rest.erase(0, space + 1);
            }
        } else {
            slot = rest;
            rest.clear();
        }
    }
    // Unused slots are empty and add nothing; what remains in rest after the fifth slot is not
    // written. The texts are passed as arguments, so a percent sign in them is not read as a
    // format.
    out.Format("%s%s%s%s%s", slots[0].c_str(), slots[1].c_str(), slots[2].c_str(), slots[3].c_str(),
               slots[4].c_str());
}

void GcStringTableLoader::FillPlaceholder(const McFixedString& number, McFixedStringTemplate<255>& text)
{
    const MtULong at = text.find('#');
    // Two characters go, the "#" and its follower: "#d left" with 12 becomes "12 left". A text
    // without "#" stays as it is.
    if (at != _McBaseString::npos)
        text.replace(at, 2, number.c_str(), number.size());
}

void GcStringTableLoader::ReplaceStringFlt(float value, McFixedStringTemplate<255>& text)
{
    McFixedStringTemplate<32> number;
    number.Format("%.2f", double(value));
    FillPlaceholder(number, text);
}

void GcStringTableLoader::ReplaceStringUInt(MtULong value, McFixedStringTemplate<255>& text)
{
    McFixedStringTemplate<32> number;
    // At most ten digits (4294967295), well within the 32 characters.
    number.Format("%u", value);
    FillPlaceholder(number, text);
}

void GcStringTableLoader::CleanString(McFixedStringTemplate<255>& text)
{
    MtULong escapes = 0;
    // The count lets the loop below stop as soon as every escape has been replaced.
    for (MtULong i = 0; i < text.size(); ++i)
        escapes += text[i] == kEscape;
    MtULong replaced = 0;
    // Runs from the end to the start, so a replacement of another length does not shift the
    // positions still to be visited.
    for (MtULong at = text.size(); at-- > 0 && replaced < escapes;) {
        if (text[at] != kEscape)
            continue;
        MtULong length;
        std::string replacement;
        // An unknown sequence stays in the text and is not counted as replaced.
        if (!Sequence(text.c_str() + at, length, replacement))
            continue;
        // A sequence cut short by the end is replaced as far as it goes.
        text.replace(at, length, replacement.data(), MtULong(replacement.size()));
        ++replaced;
    }
}
