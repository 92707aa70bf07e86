#pragma once
// The cells of a SYLK sheet as the editors write it: an "ID" record first, then number formats,
// fonts, formats and options (read past), cell records and the end record "E". A cell record
// holds its column ("X"), its value ("K") and, unless it continues the row of the record before
// it, its row ("Y"). A value in double quotes is text (";;" inside a field is one ';'), any
// other value a number as written. Lines end in CR LF or LF.

#include "base/MfTypes.h"

#include <map>
#include <string>
#include <string_view>

struct McSlkCell {
    bool mText = false;
    std::string mValue;
    // The sheet's line that holds the cell, counted from 1.
    std::size_t mLine = 0;
};

class McSlkSheet {
public:
    // Rows by number, each row's cells by column.
    using Row = std::map<MtUInt16, McSlkCell>;

    // Raises McSlkError naming the line at fault for anything else: a missing "ID" or "E"
    // record, an unknown record or field, a cell without row or column, a number out of range,
    // an unclosed text, a cell given twice, text after the end record.
    explicit McSlkSheet(std::string_view text);

    const std::map<MtUInt16, Row>& Rows() const { return mRows; }
    // The line of the end record.
    std::size_t EndLine() const { return mEndLine; }

private:
    void ReadCell(std::string_view record, std::size_t line, MtUInt16& row);

    std::map<MtUInt16, Row> mRows;
    std::size_t mEndLine = 0;
};
