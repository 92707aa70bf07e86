#pragma once
// Splits the body of an X file (after its 16-byte header, decompressed) into tokens. The text
// and the binary forms give the same token stream; the binary form's integer and float lists
// come out one number at a time. Every read is checked against the bytes; malformed input
// raises McCatchMessage{kFileBad}.

#include "platform/xfile/MfXFileTypes.h"

#include <cstddef>
#include <span>
#include <string>

enum class MeXToken : MtUInt8 {
    kEnd,
    kName,
    kString,
    kInteger,
    kFloat,
    kGuid,
    kOpenBrace,
    kCloseBrace,
    kOpenParen,
    kCloseParen,
    kOpenBracket,
    kCloseBracket,
    kOpenAngle,
    kCloseAngle,
    kDot,
    kComma,
    kSemicolon,
    kTemplate,
    kArray,
    kPrimitive,
};

// The primitive member types of a template.
enum class MeXPrimitive : MtUInt8 { kWord, kDword, kFloat, kDouble, kChar, kUChar, kSWord, kSDword, kString };

struct McXToken {
    MeXToken mKind = MeXToken::kEnd;
    std::string mText;    // kName, kString
    MtULong mInteger = 0; // kInteger
    double mReal = 0.0;   // kFloat (and kInteger, as a number)
    GUID mGuid;           // kGuid
    MeXPrimitive mPrimitive = MeXPrimitive::kDword;
};

class McXTokenizer {
public:
    // bytes: the body after the header; binary selects the tokenised form; doubles selects
    // 64-bit floats in the binary form's float lists and in text numbers.
    McXTokenizer(std::span<const MtUInt8> bytes, bool binary, bool doubles);

    // The next token, consumed.
    McXToken Next();
    // The kind of the next token, not consumed.
    MeXToken PeekKind();
    // Bytes not yet consumed; bounds the counts a file may ask for.
    std::size_t Remaining() const { return mBytes.size() - mPos; }

private:
    void Fill();
    void ReadText(McXToken& token);
    void ReadBinary(McXToken& token);
    void ReadListItem(McXToken& token);
    void SkipTextSpace();
    MtUInt16 ReadWord();
    MtULong ReadDword();
    void Need(std::size_t count) const;

    std::span<const MtUInt8> mBytes;
    std::size_t mPos = 0;
    bool mBinary;
    bool mDoubles;
    bool mHavePeek = false;
    McXToken mPeek;
    // What is left of the binary form's current integer or float list.
    MtULong mListLeft = 0;
    bool mListIsFloat = false;
};
