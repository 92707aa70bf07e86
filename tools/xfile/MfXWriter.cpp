/*
 * Builds an X file's body from a sequence of calls that is the same for text and binary. In
 * binary, numbers gather in mList until something else is written, and Flush then puts them out as
 * one counted list; code that writes tokens must flush first or the numbers land after them. In
 * text, mDepth and mLineStart keep the indentation. Finish flushes what is left, puts the header
 * in front and compresses the body for the zip forms.
 */
#include "tools/xfile/MfXWriter.h"

#include "tools/xfile/MfXMsZipWriter.h"

#include "base/MfError.h"

#include <charconv>
#include <cstdio>
#include <cstring>

namespace {

// The binary form's 16-bit token codes, fixed by the file format. Codes of the primitive types are
// counted from kBinWord.
enum : MtUInt16 {
    kBinName = 1,
    kBinString = 2,
    kBinInteger = 3,
    kBinGuid = 5,
    kBinIntegerList = 6,
    kBinFloatList = 7,
    kBinOpenBrace = 10,
    kBinCloseBrace = 11,
    kBinOpenBracket = 14,
    kBinCloseBracket = 15,
    kBinDot = 18,
    kBinComma = 19,
    kBinSemicolon = 20,
    kBinTemplate = 31,
    kBinWord = 40,
    kBinArray = 52,
};

// The codes do not run on evenly: SDWORD is 47 but STRING is 49, so they cannot be had by adding
// the enum's value to kBinWord. A value outside the cases is written as DWORD.
MtUInt16 PrimitiveToken(MeXPrimitive type)
{
    switch (type) {
    case MeXPrimitive::kWord:
        return kBinWord;
    case MeXPrimitive::kDword:
        return kBinWord + 1;
    case MeXPrimitive::kFloat:
        return kBinWord + 2;
    case MeXPrimitive::kDouble:
        return kBinWord + 3;
    case MeXPrimitive::kChar:
        return kBinWord + 4;
    case MeXPrimitive::kUChar:
        return kBinWord + 5;
    case MeXPrimitive::kSWord:
        return kBinWord + 6;
    case MeXPrimitive::kSDword:
        return kBinWord + 7;
    case MeXPrimitive::kString:
        return kBinWord + 9;
    }
    return kBinWord + 1;
}

const char* PrimitiveText(MeXPrimitive type)
{
    // Indexed by the enum's value, so the names must stay in the order of MeXPrimitive.
    static constexpr const char* kNames[] = {"WORD",  "DWORD", "FLOAT",  "DOUBLE", "CHAR",
                                             "UCHAR", "SWORD", "SDWORD", "STRING"};
    return kNames[int(type)];
}

std::string GuidText(const GUID& guid)
{
    // The text takes 36 characters and a terminator.
    char text[40];
    std::snprintf(text, sizeof text, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", unsigned(guid.Data1),
                  unsigned(guid.Data2), unsigned(guid.Data3), guid.Data4[0], guid.Data4[1], guid.Data4[2],
                  guid.Data4[3], guid.Data4[4], guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return text;
}

// Low byte first on any host: 0x1234 in 2 bytes gives 34 12.
void AppendLE(std::vector<MtUInt8>& out, MtUInt64 value, int size)
{
    for (int i = 0; i < size; ++i)
        out.push_back(MtUInt8(value >> (8 * i)));
}

} // namespace

McXWriter::McXWriter(MeXFileForm form, bool doubles) : mForm(form), mDoubles(doubles) {}

// Does not flush by itself: Flush calls it while the list is still pending, so flushing here would
// recurse without end.
void McXWriter::Token(MtUInt16 code)
{
    AppendLE(mBody, code, 2);
}

void McXWriter::Dword(MtULong value)
{
    AppendLE(mBody, value, 4);
}

// The length is stated in bytes and no terminator follows.
void McXWriter::Name(std::string_view name)
{
    Token(kBinName);
    Dword(MtULong(name.size()));
    mBody.insert(mBody.end(), name.begin(), name.end());
}

void McXWriter::Text(std::string_view text)
{
    mBody.insert(mBody.end(), text.begin(), text.end());
    // Tells Indent and the brace writers whether the last text ended its line.
    mLineStart = !text.empty() && text.back() == '\n';
}

// One space for each open object, put in just at the start of a line, so later values on the same
// line follow without a gap.
void McXWriter::Indent()
{
    if (mLineStart)
        Text(std::string(std::size_t(mDepth), ' '));
}

// The list's count comes before its values, which is why they wait in mList. It counts numbers,
// not bytes: three doubles state 3 and take 24 bytes. With nothing pending it writes nothing, so
// callers need not check.
void McXWriter::Flush()
{
    if (mListCount == 0)
        return;
    Token(mListIsFloat ? kBinFloatList : kBinIntegerList);
    Dword(mListCount);
    mBody.insert(mBody.end(), mList.begin(), mList.end());
    mList.clear();
    mListCount = 0;
}

void McXWriter::DeclareTemplate(const McXTemplate& declared)
{
    if (Binary()) {
        Flush();
        Token(kBinTemplate);
        Name(declared.mName);
        Token(kBinOpenBrace);
        Token(kBinGuid);
        // The first three GUID fields are little-endian numbers; Data4 is copied byte by byte in
        // its own order.
        Dword(declared.mGuid.Data1);
        AppendLE(mBody, declared.mGuid.Data2, 2);
        AppendLE(mBody, declared.mGuid.Data3, 2);
        mBody.insert(mBody.end(), declared.mGuid.Data4, declared.mGuid.Data4 + 8);
        for (const McXMember& member : declared.mMembers) {
            // The array token goes before the element type, as in the text form's "array DWORD
            // vertexIndices[nWeights];".
            if (!member.mDimensions.empty())
                Token(kBinArray);
            if (member.mIsPrimitive)
                Token(PrimitiveToken(member.mPrimitive));
            else
                Name(member.mTypeName);
            Name(member.mName);
            for (const McXDimension& dimension : member.mDimensions) {
                Token(kBinOpenBracket);
                // An empty mMember means a fixed size, taken from mCount; otherwise the size is
                // read from the member named.
                if (dimension.mMember.empty()) {
                    Token(kBinInteger);
                    Dword(dimension.mCount);
                } else {
                    Name(dimension.mMember);
                }
                Token(kBinCloseBracket);
            }
            Token(kBinSemicolon);
        }
        // An open template ends with [...], spelled as three dot tokens, and a restricted one with
        // its list of allowed types. Any other restriction writes no brackets.
        if (declared.mRestriction == MeXRestriction::kOpen) {
            Token(kBinOpenBracket);
            for (int i = 0; i < 3; ++i)
                Token(kBinDot);
            Token(kBinCloseBracket);
        } else if (declared.mRestriction == MeXRestriction::kRestricted) {
            Token(kBinOpenBracket);
            for (std::size_t i = 0; i < declared.mAllowed.size(); ++i) {
                if (i > 0)
                    Token(kBinComma);
                Name(declared.mAllowed[i]);
            }
            Token(kBinCloseBracket);
        }
        Token(kBinCloseBrace);
        return;
    }
    Indent();
    Text("template " + declared.mName + " {\n <" + GuidText(declared.mGuid) + ">\n");
    for (const McXMember& member : declared.mMembers) {
        std::string line = member.mDimensions.empty() ? " " : " array ";
        line += member.mIsPrimitive ? PrimitiveText(member.mPrimitive) : member.mTypeName;
        line += " " + member.mName;
        for (const McXDimension& dimension : member.mDimensions)
            line += "[" + (dimension.mMember.empty() ? std::to_string(dimension.mCount) : dimension.mMember) +
                    "]";
        Text(line + ";\n");
    }
    if (declared.mRestriction == MeXRestriction::kOpen) {
        Text(" [...]\n");
    } else if (declared.mRestriction == MeXRestriction::kRestricted) {
        std::string line = " [";
        for (std::size_t i = 0; i < declared.mAllowed.size(); ++i)
            line += (i > 0 ? ", " : "") + declared.mAllowed[i];
        Text(line + "]\n");
    }
    Text("}\n\n");
}

// An object without a name has no name token in binary and no extra space in text. Depth is
// counted in text alone, where it sets the indentation.
void McXWriter::Open(std::string_view type, std::string_view name)
{
    if (Binary()) {
        Flush();
        Name(type);
        if (!name.empty())
            Name(name);
        Token(kBinOpenBrace);
        return;
    }
    // Values may have left a line unfinished; the object starts on its own line.
    if (!mLineStart)
        Text("\n");
    Indent();
    Text(std::string(type) + (name.empty() ? "" : " ") + std::string(name) + " {\n");
    ++mDepth;
}

void McXWriter::Close()
{
    if (Binary()) {
        // Numbers still pending belong to this object and must go out before its closing brace.
        Flush();
        Token(kBinCloseBrace);
        return;
    }
    // Lowered before Indent, so the brace lines up with the line that opened the object. Each
    // Close needs an earlier Open.
    --mDepth;
    if (!mLineStart)
        Text("\n");
    Indent();
    Text("}\n");
}

// Both braces are written at once, so the depth stays as it is and no Close follows.
void McXWriter::Reference(std::string_view name)
{
    if (Binary()) {
        Flush();
        Token(kBinOpenBrace);
        Name(name);
        Token(kBinCloseBrace);
        return;
    }
    if (!mLineStart)
        Text("\n");
    Indent();
    Text("{ " + std::string(name) + " }\n");
}

// Runs of integers share a list even across members: the face count 1, corner count 3 and indices
// 0, 1, 2 become one list of five. Pending floats go out first, as a list holds a single kind.
void McXWriter::Integer(MtULong value)
{
    if (Binary()) {
        if (mListCount > 0 && mListIsFloat)
            Flush();
        mListIsFloat = false;
        AppendLE(mList, value, 4);
        ++mListCount;
        return;
    }
    Indent();
    Text(std::to_string(value));
}

void McXWriter::Float(double value)
{
    if (Binary()) {
        if (mListCount > 0 && !mListIsFloat)
            Flush();
        mListIsFloat = true;
        // All floats in a file have one width, the one Finish states in the header.
        if (mDoubles) {
            MtUInt64 bits;
            std::memcpy(&bits, &value, sizeof bits);
            AppendLE(mList, bits, 8);
        } else {
            const float single = float(value);
            MtULong bits;
            std::memcpy(&bits, &single, sizeof bits);
            AppendLE(mList, bits, 4);
        }
        ++mListCount;
        return;
    }
    // The shortest text that reads back to the same value; always with a point, so that it
    // reads as a float.
    char text[64];
    // Shortened as a float when the file is single precision: 0.1f gives 0.1, where the double
    // overload would give 0.10000000149011612.
    const auto result = mDoubles ? std::to_chars(text, text + sizeof text, value)
                                 : std::to_chars(text, text + sizeof text, float(value));
    std::string written(text, result.ptr);
    // 2 becomes 2.0, while 1e+20, inf and nan are left as they are, caught by the e or the n.
    if (written.find_first_of(".eEn") == std::string::npos)
        written += ".0";
    Indent();
    Text(written);
}

void McXWriter::String(std::string_view value)
{
    if (Binary()) {
        Flush();
        Token(kBinString);
        Dword(MtULong(value.size()));
        mBody.insert(mBody.end(), value.begin(), value.end());
        // Written here because Separator, which callers use after a string, does nothing in
        // binary.
        Token(kBinSemicolon);
        return;
    }
    Indent();
    Text("\"" + std::string(value) + "\"");
}

// Binary lists carry their counts and need no marks between values, so callers may give separators
// in either form.
void McXWriter::Separator(char separator)
{
    if (Binary())
        return;
    Text(std::string(1, separator));
}

std::vector<MtUInt8> McXWriter::Finish()
{
    Flush();
    const char* format = "txt ";
    if (mForm == MeXFileForm::kBinary)
        format = "bin ";
    else if (mForm == MeXFileForm::kTextZip)
        format = "tzip";
    else if (mForm == MeXFileForm::kBinaryZip)
        format = "bzip";
    // Comes to 16 bytes, the header size that MrXDeflateMsZip counts into the whole-file size. It
    // stays uncompressed in the zip forms, so a reader can tell the form from it.
    std::string header = std::string("xof 0303") + format + (mDoubles ? "0064" : "0032");
    std::vector<MtUInt8> file(header.begin(), header.end());
    if (mForm == MeXFileForm::kTextZip || mForm == MeXFileForm::kBinaryZip) {
        const std::vector<MtUInt8> packed = MrXDeflateMsZip(mBody);
        file.insert(file.end(), packed.begin(), packed.end());
    } else {
        file.insert(file.end(), mBody.begin(), mBody.end());
    }
    return file;
}
