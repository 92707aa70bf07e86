/*
 * Turns the bytes of an X file body into a stream of tokens, read from either the text or the
 * binary form. Both public calls go through Fill, which reads one token into the single slot
 * mPeek; PeekKind leaves it there and Next moves it out. ReadText and ReadBinary share the
 * position mPos, which only moves forward and never passes the end of the bytes. The binary form
 * keeps extra state, mListLeft and mListIsFloat, so that one list can be handed out over many
 * calls. Malformed input throws through Bad, and nothing here resumes after it.
 */
#include "platform/xfile/MfXTokenizer.h"

#include "base/MfError.h"

#include <charconv>
#include <cstring>

namespace {

[[noreturn]] void Bad()
{
    throw McCatchMessage{kFileBad, kNoQualifier};
}

// Token numbers of the binary form.
enum : MtUInt16 {
    // These values are matched against the 16-bit codes in the file, so they can't be renumbered.
    // The primitive types from kBinWord to kBinCString also index a table in ReadBinary by their
    // distance from kBinWord.
    kBinName = 1,
    kBinString = 2,
    kBinInteger = 3,
    kBinGuid = 5,
    kBinIntegerList = 6,
    kBinFloatList = 7,
    kBinOpenBrace = 10,
    kBinCloseBrace = 11,
    kBinOpenParen = 12,
    kBinCloseParen = 13,
    kBinOpenBracket = 14,
    kBinCloseBracket = 15,
    kBinOpenAngle = 16,
    kBinCloseAngle = 17,
    kBinDot = 18,
    kBinComma = 19,
    kBinSemicolon = 20,
    kBinTemplate = 31,
    kBinWord = 40,
    kBinDword = 41,
    kBinFloat = 42,
    kBinDouble = 43,
    kBinChar = 44,
    kBinUChar = 45,
    kBinSWord = 46,
    kBinSDword = 47,
    kBinLpstr = 49,
    kBinUnicode = 50,
    kBinCString = 51,
    kBinArray = 52,
};

// Plain ASCII ranges, so the result does not depend on the locale.
bool IsNameStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

// Digits and '-' count only after the first character. "Mesh-1" is therefore one name, while "-1"
// starts a number.
bool IsNameChar(char c)
{
    return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-';
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for a character that is not a hex digit, which ParseHex turns into an error.
int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads `digits` hex digits at text, most significant first.
MtULong ParseHex(const char* text, int digits)
{
    // Each digit moves the earlier ones up four bits: "1F" gives 1, then 1 * 16 + 15 = 31. The
    // caller must have checked that the digits lie inside the input.
    MtULong value = 0;
    for (int i = 0; i < digits; ++i) {
        const int digit = HexValue(text[i]);
        if (digit < 0)
            Bad();
        value = (value << 4) | MtULong(digit);
    }
    return value;
}

// "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", exactly 36 characters.
GUID ParseGuidText(const char* text)
{
    // The caller has made sure of 36 readable characters. With hyphens at 8, 13, 18 and 23, the
    // digit groups start at 0, 9, 14, 19 and 24.
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-')
        Bad();
    GUID guid;
    guid.Data1 = ParseHex(text, 8);
    guid.Data2 = MtUInt16(ParseHex(text + 9, 4));
    guid.Data3 = MtUInt16(ParseHex(text + 14, 4));
    guid.Data4[0] = MtUInt8(ParseHex(text + 19, 2));
    guid.Data4[1] = MtUInt8(ParseHex(text + 21, 2));
    // The last twelve digits are six bytes in written order; the final pair is at 34 and 35.
    for (int i = 0; i < 6; ++i)
        guid.Data4[2 + i] = MtUInt8(ParseHex(text + 24 + 2 * i, 2));
    return guid;
}

// Keywords and type names are matched without regard to letter case, as exporters vary.
bool SameLetters(const std::string& text, const char* keyword)
{
    // Both sides are raised to upper case one letter at a time, leaving text itself unchanged.
    std::size_t i = 0;
    for (; keyword[i] != '\0'; ++i) {
        if (i == text.size())
            return false;
        char c = text[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        char k = keyword[i];
        if (k >= 'a' && k <= 'z')
            k = char(k - 'a' + 'A');
        if (c != k)
            return false;
    }
    // The keyword has ended, so text must end here too; otherwise "arrays" would match "array".
    return i == text.size();
}

// The primitive field has meaning only where kind is kPrimitive; the template and array rows just
// fill it in.
struct Keyword {
    const char* text;
    MeXToken kind;
    MeXPrimitive primitive;
};

// Several spellings share one primitive: BYTE reads as UCHAR, and the four string types all become
// kString. Only the text form uses this table, since the binary form has a code for each keyword.
constexpr Keyword kKeywords[] = {
    {"template", MeXToken::kTemplate, MeXPrimitive::kDword},
    {"array", MeXToken::kArray, MeXPrimitive::kDword},
    {"WORD", MeXToken::kPrimitive, MeXPrimitive::kWord},
    {"DWORD", MeXToken::kPrimitive, MeXPrimitive::kDword},
    {"FLOAT", MeXToken::kPrimitive, MeXPrimitive::kFloat},
    {"DOUBLE", MeXToken::kPrimitive, MeXPrimitive::kDouble},
    {"CHAR", MeXToken::kPrimitive, MeXPrimitive::kChar},
    {"UCHAR", MeXToken::kPrimitive, MeXPrimitive::kUChar},
    {"BYTE", MeXToken::kPrimitive, MeXPrimitive::kUChar},
    {"SWORD", MeXToken::kPrimitive, MeXPrimitive::kSWord},
    {"SDWORD", MeXToken::kPrimitive, MeXPrimitive::kSDword},
    {"STRING", MeXToken::kPrimitive, MeXPrimitive::kString},
    {"LPSTR", MeXToken::kPrimitive, MeXPrimitive::kString},
    {"CSTRING", MeXToken::kPrimitive, MeXPrimitive::kString},
    {"UNICODE", MeXToken::kPrimitive, MeXPrimitive::kString},
};

} // namespace

McXTokenizer::McXTokenizer(std::span<const MtUInt8> bytes, bool binary, bool doubles)
    : mBytes(bytes), mBinary(binary), mDoubles(doubles)
{
}

// Moving out of mPeek leaves it in no useful state. That is fine because mHavePeek is cleared, and
// Fill resets the slot before it reads again.
McXToken McXTokenizer::Next()
{
    Fill();
    mHavePeek = false;
    return std::move(mPeek);
}

// Peeking does the real read, so it can throw just as Next can. Repeated calls return the same
// kind until Next is called.
MeXToken McXTokenizer::PeekKind()
{
    Fill();
    return mPeek.mKind;
}

void McXTokenizer::Fill()
{
    // A token still waiting in the slot must not be overwritten, or it would be lost. Its bytes
    // are already behind mPos, so Remaining does not count them.
    if (mHavePeek)
        return;
    // The readers set only the fields their kind of token uses, so a fresh token keeps text or
    // numbers of the previous one from showing through.
    mPeek = McXToken{};
    if (mBinary)
        ReadBinary(mPeek);
    else
        ReadText(mPeek);
    // Set only after the read has succeeded; a read that throws leaves the slot marked empty.
    mHavePeek = true;
}

void McXTokenizer::Need(std::size_t count) const
{
    // Compares with what is left rather than adding count to mPos, where a huge count could wrap
    // round. With 10 bytes and mPos at 8, a count of 2 passes and 3 throws.
    if (count > mBytes.size() - mPos)
        Bad();
}

MtUInt16 McXTokenizer::ReadWord()
{
    Need(2);
    // Low byte first: the bytes 1F 00 give 31, the code of kBinTemplate.
    const MtUInt16 value = MtUInt16(mBytes[mPos] | (mBytes[mPos + 1] << 8));
    mPos += 2;
    return value;
}

MtULong McXTokenizer::ReadDword()
{
    Need(4);
    // Each byte is widened before its shift, so a top byte of 0x80 or more does not land in the
    // sign bit of an int.
    const MtULong value = MtULong(mBytes[mPos]) | (MtULong(mBytes[mPos + 1]) << 8) |
                          (MtULong(mBytes[mPos + 2]) << 16) | (MtULong(mBytes[mPos + 3]) << 24);
    mPos += 4;
    return value;
}

void McXTokenizer::ReadListItem(McXToken& token)
{
    // Called only while mListLeft is above zero; at zero this would wrap to a huge count.
    --mListLeft;
    if (!mListIsFloat) {
        token.mKind = MeXToken::kInteger;
        token.mInteger = ReadDword();
        // An integer also fills mReal, so a caller that wants a number can take either kind from
        // one field.
        token.mReal = token.mInteger;
        return;
    }
    token.mKind = MeXToken::kFloat;
    if (mDoubles) {
        // The low half comes first in the file. Reading it in a statement of its own fixes the
        // order of the two reads.
        const MtUInt64 low = ReadDword();
        const MtUInt64 bits = low | (MtUInt64(ReadDword()) << 32);
        double value;
        std::memcpy(&value, &bits, sizeof value);
        token.mReal = value;
    } else {
        const MtULong bits = ReadDword();
        float value;
        // Copies the bit pattern instead of converting the number: 0x3F800000 becomes 1.0.
        std::memcpy(&value, &bits, sizeof value);
        token.mReal = value;
    }
}

void McXTokenizer::ReadBinary(McXToken& token)
{
    MtUInt16 code = 0;
    for (;;) {
        // A list that has been started comes before anything else, because mPos then stands on its
        // numbers and not on a token code.
        if (mListLeft > 0) {
            ReadListItem(token);
            return;
        }
        // The input may end only between tokens. A single byte left over makes ReadWord throw.
        if (mPos == mBytes.size()) {
            token.mKind = MeXToken::kEnd;
            return;
        }
        code = ReadWord();
        if (code != kBinIntegerList && code != kBinFloatList)
            break;
        // A list's numbers come out one by one; an empty list yields nothing.
        const MtULong count = ReadDword();
        // The doubles flag widens only float lists; integers stay at 4 bytes. A count of 3 needs
        // 12 bytes, or 24 for doubles.
        const std::size_t size = code == kBinFloatList && mDoubles ? 8 : 4;
        // The whole list must be present before its first number is given out, so a false count
        // fails here and not halfway through.
        Need(std::size_t(count) * size);
        mListLeft = count;
        mListIsFloat = code == kBinFloatList;
    }
    switch (code) {
    case kBinName:
    case kBinString: {
        // The length is in bytes and no terminator is expected. The bytes are copied as they
        // stand, and a name is not compared with the keywords.
        const MtULong length = ReadDword();
        Need(length);
        token.mKind = code == kBinName ? MeXToken::kName : MeXToken::kString;
        token.mText.assign(reinterpret_cast<const char*>(mBytes.data() + mPos), length);
        mPos += length;
        // A string is followed by its own comma or semicolon token, read as a separator.
        return;
    }
    case kBinInteger:
        token.mKind = MeXToken::kInteger;
        token.mInteger = ReadDword();
        token.mReal = token.mInteger;
        return;
    case kBinGuid:
        token.mKind = MeXToken::kGuid;
        // The first three fields are stored low byte first and go through the integer readers; the
        // last eight bytes are copied in file order.
        token.mGuid.Data1 = ReadDword();
        token.mGuid.Data2 = ReadWord();
        token.mGuid.Data3 = ReadWord();
        Need(8);
        std::memcpy(token.mGuid.Data4, mBytes.data() + mPos, 8);
        mPos += 8;
        return;
    case kBinOpenBrace:
        token.mKind = MeXToken::kOpenBrace;
        return;
    case kBinCloseBrace:
        token.mKind = MeXToken::kCloseBrace;
        return;
    case kBinOpenParen:
        token.mKind = MeXToken::kOpenParen;
        return;
    case kBinCloseParen:
        token.mKind = MeXToken::kCloseParen;
        return;
    case kBinOpenBracket:
        token.mKind = MeXToken::kOpenBracket;
        return;
    case kBinCloseBracket:
        token.mKind = MeXToken::kCloseBracket;
        return;
    // Angle brackets are tokens of their own only in the binary form. ReadText takes them in as
    // part of a GUID.
    case kBinOpenAngle:
        token.mKind = MeXToken::kOpenAngle;
        return;
    case kBinCloseAngle:
        token.mKind = MeXToken::kCloseAngle;
        return;
    case kBinDot:
        token.mKind = MeXToken::kDot;
        return;
    case kBinComma:
        token.mKind = MeXToken::kComma;
        return;
    case kBinSemicolon:
        token.mKind = MeXToken::kSemicolon;
        return;
    case kBinTemplate:
        token.mKind = MeXToken::kTemplate;
        return;
    case kBinArray:
        token.mKind = MeXToken::kArray;
        return;
    case kBinWord:
    case kBinDword:
    case kBinFloat:
    case kBinDouble:
    case kBinChar:
    case kBinUChar:
    case kBinSWord:
    case kBinSDword:
    case kBinLpstr:
    case kBinUnicode:
    case kBinCString: {
        // Indexed by code - kBinWord, so kBinFloat gives 42 - 40 = 2, kFloat. Entry 8 stands for
        // code 48, which has no case label and so ends in the default; it is there to keep the
        // later entries in step.
        static constexpr MeXPrimitive kByCode[] = {
            MeXPrimitive::kWord,  MeXPrimitive::kDword,  MeXPrimitive::kFloat,  MeXPrimitive::kDouble,
            MeXPrimitive::kChar,  MeXPrimitive::kUChar,  MeXPrimitive::kSWord,  MeXPrimitive::kSDword,
            MeXPrimitive::kDword, MeXPrimitive::kString, MeXPrimitive::kString, MeXPrimitive::kString,
        };
        token.mKind = MeXToken::kPrimitive;
        token.mPrimitive = kByCode[code - kBinWord];
        return;
    }
    default:
        Bad();
    }
}

void McXTokenizer::SkipTextSpace()
{
    while (mPos < mBytes.size()) {
        const char c = char(mBytes[mPos]);
        // Zero bytes count as space, so zero padding after the text reads as the end of the file.
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v' || c == '\0') {
            ++mPos;
        } else if (c == '#' || (c == '/' && mPos + 1 < mBytes.size() && mBytes[mPos + 1] == '/')) {
            // Stops on the newline without taking it; the next turn of the outer loop skips it as
            // space. A comment may also run to the end of the input.
            while (mPos < mBytes.size() && mBytes[mPos] != '\n')
                ++mPos;
        } else {
            return;
        }
    }
}

void McXTokenizer::ReadText(McXToken& token)
{
    SkipTextSpace();
    if (mPos == mBytes.size()) {
        token.mKind = MeXToken::kEnd;
        return;
    }
    // The bytes have no terminator, so each look past the current character needs its own check
    // against the size.
    const char* text = reinterpret_cast<const char*>(mBytes.data());
    const char c = text[mPos];
    switch (c) {
    case '{':
        ++mPos;
        token.mKind = MeXToken::kOpenBrace;
        return;
    case '}':
        ++mPos;
        token.mKind = MeXToken::kCloseBrace;
        return;
    case '(':
        ++mPos;
        token.mKind = MeXToken::kOpenParen;
        return;
    case ')':
        ++mPos;
        token.mKind = MeXToken::kCloseParen;
        return;
    case '[':
        ++mPos;
        token.mKind = MeXToken::kOpenBracket;
        return;
    case ']':
        ++mPos;
        token.mKind = MeXToken::kCloseBracket;
        return;
    case ',':
        ++mPos;
        token.mKind = MeXToken::kComma;
        return;
    case ';':
        ++mPos;
        token.mKind = MeXToken::kSemicolon;
        return;
    case '<': {
        // A GUID in angle brackets, spaces allowed inside the brackets.
        ++mPos;
        SkipTextSpace();
        // ParseGuidText reads 36 characters without checking for the end, so the check has to come
        // first.
        Need(36);
        token.mGuid = ParseGuidText(text + mPos);
        mPos += 36;
        SkipTextSpace();
        Need(1);
        if (text[mPos] != '>')
            Bad();
        ++mPos;
        token.mKind = MeXToken::kGuid;
        return;
    }
    case '"': {
        // The text starts after the quote. There are no escapes, so the next quote ends the
        // string, and line breaks inside it are kept.
        const std::size_t start = ++mPos;
        while (mPos < mBytes.size() && text[mPos] != '"')
            ++mPos;
        // If the loop ran to the end without a closing quote, no byte is left and this throws.
        Need(1);
        token.mKind = MeXToken::kString;
        token.mText.assign(text + start, mPos - start);
        ++mPos;
        return;
    }
    default:
        break;
    }
    // A dot is a token unless a digit follows: "..." gives three kDot tokens, while ".5" goes on
    // to be read as a number.
    if (c == '.' && !(mPos + 1 < mBytes.size() && IsDigit(text[mPos + 1]))) {
        ++mPos;
        token.mKind = MeXToken::kDot;
        return;
    }
    if (IsDigit(c) || c == '-' || c == '+' || c == '.') {
        const std::size_t start = mPos;
        if (c == '-' || c == '+')
            ++mPos;
        bool isReal = false;
        // Collects the longest run that looks like a number and leaves its checking to from_chars.
        // A sign is taken only at the start or right after an exponent letter, so "1-2" gives 1
        // and then -2.
        while (mPos < mBytes.size()) {
            const char d = text[mPos];
            if (IsDigit(d)) {
                ++mPos;
            } else if (d == '.') {
                isReal = true;
                ++mPos;
            } else if (d == 'e' || d == 'E') {
                isReal = true;
                ++mPos;
                if (mPos < mBytes.size() && (text[mPos] == '-' || text[mPos] == '+'))
                    ++mPos;
            } else {
                break;
            }
        }
        // from_chars does not accept a leading '+', so it is stepped over here.
        const char* first = text + start + (c == '+' ? 1 : 0);
        const char* last = text + mPos;
        if (isReal) {
            token.mKind = MeXToken::kFloat;
            if (mDoubles) {
                // The whole run must be used up: "1.2.3" stops after "1.2" and "1e" after "1", and
                // both throw.
                if (std::from_chars(first, last, token.mReal).ptr != last)
                    Bad();
            } else {
                // Without doubles the text is rounded to a 32-bit float first, giving the
                // precision of the binary form's float lists.
                float value = 0.0f;
                if (std::from_chars(first, last, value).ptr != last)
                    Bad();
                token.mReal = value;
            }
        } else {
            token.mKind = MeXToken::kInteger;
            // A sign may end the file: nothing follows it to read.
            const bool negative = first < last && *first == '-';
            MtULong magnitude = 0;
            const char* digits = first + (negative ? 1 : 0);
            // The magnitude is unsigned, so the minus sign is taken off beforehand. Both tests are
            // needed: a lone sign leaves ptr equal to last and shows only in ec, as does a number
            // too large for MtULong.
            const auto result = std::from_chars(digits, last, magnitude);
            if (result.ptr != last || result.ec != std::errc())
                Bad();
            // A negative number wraps round in mInteger, so -1 has all its bits set, while mReal
            // keeps -1.0.
            token.mInteger = negative ? MtULong(0u - magnitude) : magnitude;
            token.mReal = negative ? -double(magnitude) : double(magnitude);
        }
        return;
    }
    if (IsNameStart(c)) {
        const std::size_t start = mPos;
        while (mPos < mBytes.size() && IsNameChar(text[mPos]))
            ++mPos;
        token.mText.assign(text + start, mPos - start);
        // Compared only once the full name is read, so "arraySize" stays a name. A name spelled
        // like a keyword in any letter case becomes that keyword, with its spelling kept in mText.
        for (const Keyword& keyword : kKeywords) {
            if (SameLetters(token.mText, keyword.text)) {
                token.mKind = keyword.kind;
                token.mPrimitive = keyword.primitive;
                return;
            }
        }
        token.mKind = MeXToken::kName;
        return;
    }
    // Reached by characters that start no token, such as a lone '/' or a '>' without its '<'.
    Bad();
}
