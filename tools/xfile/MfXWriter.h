#pragma once
// Writes X files token by token in any of the four forms (text, binary, and both compressed
// with MSZIP), with 32- or 64-bit floats. The caller gives the punctuation of the text form;
// the binary form groups numbers into integer and float lists and drops that punctuation.

#include "platform/xfile/MfXTemplate.h"

#include <string>
#include <string_view>
#include <vector>

enum class MeXFileForm : MtUInt8 { kText, kBinary, kTextZip, kBinaryZip };

class McXWriter {
public:
    explicit McXWriter(MeXFileForm form, bool doubles = false);

    void DeclareTemplate(const McXTemplate& declared);
    // "type name {" (name may be empty) and the closing "}".
    void Open(std::string_view type, std::string_view name = {});
    void Close();
    // A child that refers to the data object of that name.
    void Reference(std::string_view name);

    void Integer(MtULong value);
    void Float(double value);
    void String(std::string_view value);
    // ',' or ';' of the text form.
    void Separator(char separator);

    // The whole file: header, then the body, compressed for the zip forms.
    std::vector<MtUInt8> Finish();

private:
    bool Binary() const { return mForm == MeXFileForm::kBinary || mForm == MeXFileForm::kBinaryZip; }
    void Flush();
    void Token(MtUInt16 code);
    void Dword(MtULong value);
    void Name(std::string_view name);
    void Text(std::string_view text);
    void Indent();

    MeXFileForm mForm;
    bool mDoubles;
    std::vector<MtUInt8> mBody;
    int mDepth = 0;
    bool mLineStart = true;
    // The binary form's pending list: its kind and numbers, as raw little-endian bytes.
    bool mListIsFloat = false;
    MtULong mListCount = 0;
    std::vector<MtUInt8> mList;
};
