#pragma once
// A table sheet that an editor saves: SYLK text whose lines end in CR LF, from the fixed
// preamble through the definition and data rows to the end record, then the converter that
// turns it into the table the game loads. The rows are collected in memory and the file is
// replaced whole when the sheet is closed, through a temporary file and a rename, so a save
// that fails at any point keeps the previous sheet.
//
// Every row writer writes one row at the row counter, which the caller owns, and adds one to
// it; only the first record of a row carries the row number. Text cells hold their text
// between double quotes with each ';' doubled (a semicolon inside a field); a text with a line
// end, or a row numbered 0 (the counter ran past 65,535), fails the sheet: it is then never
// written, and the failure is logged once when it is closed.

#include "base/MfTypes.h"

#include <string>

class GcSlkFile {
public:
    // The sheet that CloseSlkFile writes to basePath + ".slk".
    explicit GcSlkFile(std::string basePath) : mBasePath(std::move(basePath)) {}

    const std::string& GetBasePath() const { return mBasePath; }
    // The sheet's bytes so far.
    const std::string& GetText() const { return mText; }
    bool Failed() const { return mFailed; }

    // The 48 records of the preamble; the caller then sets the counter to 1.
    void WriteHeader();

    // Column: the vector member's define name.
    void WriteDataHeader(MtUInt16& row, const char* name, MtUInt16 column);
    // Column: the member's define name; the next column: the value.
    void WriteString(MtUInt16& row, const char* name, const char* value, MtUInt16 column);
    void WriteULong(MtUInt16& row, const char* name, MtULong value, MtUInt16 column);
    // The value with two decimals.
    void WriteFloat(MtUInt16& row, const char* name, float value, MtUInt16 column);
    // "// " and the text.
    void WriteComment(MtUInt16& row, MtUInt16 column, const char* text);
    // A vector member of an object definition: kind, "object", element type, "name", member.
    void WriteVector(MtUInt16& row, const char* kind, const char* elementType, const char* member);
    // A plain member of an object definition: "hex" when flagged, type, "name", member.
    void WriteStructMember(MtUInt16& row, const char* type, const char* member, bool hex);
    // "#define", the define name and its value text.
    void WriteDefine(MtUInt16& row, const char* define, const char* value);
    // The rows an editor writes itself: a word in column 1 ("DEFINE_OBJECT", "END_DEFINE_OBJECT",
    // "def_tobj", "end_tobj", "DATA"), with a name in column 2 when one is given.
    void WriteMarker(MtUInt16& row, const char* word, const char* name = nullptr);

    // The "END" row at the counter (which stays as it is) and the end record, then replaces the
    // file. False, logged, with the previous file kept, when the sheet failed or cannot be
    // written (a missing or read-only folder, a full disk); the log says whether there was one.
    bool CloseSlkFile(MtUInt16 row);

    // Runs the converter "slkrip" on name + ".slk" with name + ".slb" as its output and waits
    // for it. The converter is looked for beside the game's executable, then in PATH. False,
    // logged, when it is not found, cannot start or fails; the sheet stays as it is.
    static bool SlkRip(const char* name);

private:
    // Starts a row's first record at the counter, or fails the sheet for a row numbered 0.
    void BeginRow(MtUInt16 row, MtUInt16 column);
    void NextCell(MtUInt16 column);
    void TextValue(const char* text);
    void NumberValue(const std::string& number);
    void EndRow(MtUInt16& row);
    void Fail(const std::string& reason);

    std::string mBasePath;
    std::string mText;
    MtUInt16 mRow = 0;
    bool mFailed = false;
    std::string mFailure;
};
