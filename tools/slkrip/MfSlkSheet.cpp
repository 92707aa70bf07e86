/*
 * Reads the text of a SYLK sheet into a table of cells keyed by row and column, refusing it with a
 * McSlkError that names the line at fault. The constructor walks the text line by line and hands
 * cell, format and bounds records to their readers. Those readers share a current row and column,
 * so the order of the records matters: a cell may leave out a coordinate that an earlier record
 * set. The bounds are compared with the cells only once the end record has been found.
 */
#include "tools/slkrip/MfSlkSheet.h"

#include "tools/slkrip/MfSlkError.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// The fields of a record; ";;" is a semicolon inside a field.
std::vector<std::string> Fields(std::string_view record)
{
    // Starts with one empty field, so the record's kind is field 0 and the readers begin at field
    // 1. For example, C;X2;K"a;;b" gives C, X2 and K"a;b", while a lone semicolon at the end adds
    // an empty field.
    std::vector<std::string> fields(1);
    for (std::size_t i = 0; i < record.size(); ++i) {
        if (record[i] != ';') {
            fields.back() += record[i];
        } else if (i + 1 < record.size() && record[i + 1] == ';') {
            fields.back() += ';';
            ++i;
        } else {
            fields.emplace_back();
        }
    }
    return fields;
}

MtUInt16 Coordinate(std::string_view digits, std::size_t line, const char* what, unsigned least = 1)
{
    unsigned value = 0;
    // The end pointer must reach the end of the digits, or "12a" would pass as 12. A sign or a
    // leading space is refused too, and a number too large for unsigned comes back as an error.
    // The upper limit keeps the cast to 16 bits from losing anything.
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value < least ||
        value > 65535)
        throw McSlkError(line, std::string("the ") + what + " \"" + std::string(digits) +
                                   "\" is not a number from " + std::to_string(least) + " to 65535");
    return MtUInt16(value);
}

// The kinds of record that carry no cell: pictures (number formats), formats, bounds, options,
// names, external links, file substitutions and windows.
bool CarriesNoCell(std::string_view kind)
{
    for (const char* other : {"P", "F", "B", "O", "NN", "NE", "NU", "W"})
        if (kind == other)
            return true;
    return false;
}

std::string Place(MtUInt16 row, MtUInt16 column)
{
    return "row " + std::to_string(row) + " column " + std::to_string(column);
}

} // namespace

McSlkSheet::McSlkSheet(std::string_view text)
{
    std::size_t line = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        std::string_view record = text.substr(start, stop - start);
        // Steps over the line feed; a last line without one puts start past the end, which ends
        // the loop.
        start = stop + 1;
        ++line;
        // Sheets with CR LF line ends leave a CR here, which would keep "E" from matching below.
        if (!record.empty() && record.back() == '\r')
            record.remove_suffix(1);
        // Blank lines may follow the end record. Before it a blank line has an empty kind and is
        // refused as an unknown record.
        if (mEndLine != 0) {
            if (!record.empty())
                throw McSlkError(line, "text after the end record");
            continue;
        }
        const std::string_view kind = record.substr(0, record.find(';'));
        if (line == 1 && kind != "ID")
            throw McSlkError(line, "not a SYLK sheet: the first record is not \"ID\"");
        if (kind == "C")
            ReadCell(record, line);
        else if (kind == "F")
            ReadFormat(record, line);
        else if (kind == "B")
            ReadBounds(record, line);
        else if (kind == "E" && record == "E")
            mEndLine = line;
        else if (!(kind == "ID" && line == 1) && !CarriesNoCell(kind))
            throw McSlkError(line, "unknown record \"" + std::string(kind) + "\"");
    }
    if (mEndLine == 0)
        throw McSlkError(line + 1, "the sheet has no end record \"E\"");
    // Waits until every record is read, as cells may stand before or after the bounds record.
    if (mBoundsLine != 0)
        CheckBounds();
}

void McSlkSheet::ReadCell(std::string_view record, std::size_t line)
{
    const std::vector<std::string> fields = Fields(record);
    bool hasRow = false;
    bool hasColumn = false;
    bool hasValue = false;
    McSlkCell cell;
    cell.mLine = line;
    for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string& field = fields[f];
        const char tag = field.empty() ? '\0' : field[0];
        const std::string_view rest = std::string_view(field).substr(field.empty() ? 0 : 1);
        // A repeated tag fails its test and falls through to the error at the end of the chain, as
        // does an empty field.
        if (tag == 'Y' && !hasRow) {
            hasRow = true;
            mRow = Coordinate(rest, line, "row");
        } else if (tag == 'X' && !hasColumn) {
            hasColumn = true;
            mColumn = Coordinate(rest, line, "column");
        } else if (tag == 'K' && !hasValue) {
            hasValue = true;
            if (!rest.empty() && rest.front() == '"') {
                // A lone quote is both first and last character, so the length is tested as well;
                // K"" is a valid empty text.
                if (rest.size() < 2 || rest.back() != '"')
                    throw McSlkError(line, "a text value without its closing double quote");
                cell.mText = true;
                cell.mValue = rest.substr(1, rest.size() - 2);
            } else if (rest.empty()) {
                throw McSlkError(line, "an empty value");
            } else {
                cell.mValue = rest;
            }
        } else {
            throw McSlkError(line, "unexpected field \"" + field + "\" in a cell record");
        }
    }
    // Without its own row or column a cell stands at the current one, which the last cell or
    // format record set.
    if (mRow == 0)
        throw McSlkError(line, "a cell record without a row");
    // Coordinates read from a record are at least 1, so 0 means none has been given yet. After
    // C;Y3;X1;K5, the record C;X2;K6 lands at row 3, column 2.
    if (mColumn == 0 || !hasValue)
        throw McSlkError(line, "a cell record needs a column and a value");
    if (!mRows[mRow].emplace(mColumn, std::move(cell)).second)
        throw McSlkError(line, Place(mRow, mColumn) + " is given twice");
}

void McSlkSheet::ReadFormat(std::string_view record, std::size_t line)
{
    // Only the current row and column matter here; what the format says of the cells does not.
    const std::vector<std::string> fields = Fields(record);
    for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string_view field = fields[f];
        if (field.starts_with('Y'))
            mRow = Coordinate(field.substr(1), line, "row");
        else if (field.starts_with('X'))
            mColumn = Coordinate(field.substr(1), line, "column");
    }
}

void McSlkSheet::ReadBounds(std::string_view record, std::size_t line)
{
    if (mBoundsLine != 0)
        throw McSlkError(line, "a second bounds record");
    // Doubles as the mark that bounds were given, since line numbers start at 1.
    mBoundsLine = line;
    // A count the record leaves out bounds nothing.
    mBoundRows = mBoundColumns = 65535;
    const std::vector<std::string> fields = Fields(record);
    for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string_view field = fields[f];
        // A count may be 0, unlike a coordinate: a sheet with no cells can state it, and any cell
        // then lies outside.
        if (field.starts_with('Y'))
            mBoundRows = Coordinate(field.substr(1), line, "row count", 0);
        else if (field.starts_with('X'))
            mBoundColumns = Coordinate(field.substr(1), line, "column count", 0);
    }
}

void McSlkSheet::CheckBounds() const
{
    for (const auto& [row, cells] : mRows)
        for (const auto& [column, cell] : cells)
            if (row > mBoundRows || column > mBoundColumns)
                throw McSlkError(cell.mLine, Place(row, column) + " lies outside the bounds of line " +
                                                 std::to_string(mBoundsLine) + ": " +
                                                 std::to_string(mBoundRows) + " rows, " +
                                                 std::to_string(mBoundColumns) + " columns");
}
