#pragma once
// The cells of a SYLK sheet, as the editors write it and as spreadsheet programs save it: an "ID"
// record first, then records that carry no cell (number formats, formats, the bounds, options,
// names, windows), cell records and the end record "E". A cell record holds its value ("K") and
// may give its row ("Y") and column ("X"); without them it stands at the current row and column,
// which every cell and format record that gives them sets. The bounds record ("B", "Y" rows and
// "X" columns) holds every cell. A value in double quotes is text (";;" inside a field is one
// ';'), any other value a number as written. Lines end in CR LF or LF.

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
    // an unclosed text, a cell given twice or outside the bounds, text after the end record.
    explicit McSlkSheet(std::string_view text);

    const std::map<MtUInt16, Row>& Rows() const { return mRows; }
    // The line of the end record.
    std::size_t EndLine() const { return mEndLine; }

private:
    void ReadCell(std::string_view record, std::size_t line);
    void ReadFormat(std::string_view record, std::size_t line);
    void ReadBounds(std::string_view record, std::size_t line);
    void CheckBounds() const;

    std::map<MtUInt16, Row> mRows;
    std::size_t mEndLine = 0;
    // The current row and column; 0 until a record sets them.
    MtUInt16 mRow = 0;
    MtUInt16 mColumn = 0;
    // The bounds record's line (0 without one), rows and columns.
    std::size_t mBoundsLine = 0;
    MtUInt16 mBoundRows = 0;
    MtUInt16 mBoundColumns = 0;
};
