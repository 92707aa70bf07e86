#include "tools/slkrip/MfSlkSheet.h"

#include "tools/slkrip/MfSlkError.h"

#include <charconv>
#include <string>
#include <vector>

namespace {

// The fields of a record; ";;" is a semicolon inside a field.
std::vector<std::string> Fields(std::string_view record)
{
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

MtUInt16 Coordinate(std::string_view digits, std::size_t line, const char* what)
{
    unsigned value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value == 0 ||
        value > 65535)
        throw McSlkError(line, std::string("the ") + what + " \"" + std::string(digits) +
                                   "\" is not a number from 1 to 65535");
    return MtUInt16(value);
}

} // namespace

McSlkSheet::McSlkSheet(std::string_view text)
{
    std::size_t line = 0;
    std::size_t start = 0;
    MtUInt16 row = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos)
            stop = text.size();
        std::string_view record = text.substr(start, stop - start);
        start = stop + 1;
        ++line;
        if (!record.empty() && record.back() == '\r')
            record.remove_suffix(1);
        if (mEndLine != 0) {
            if (!record.empty())
                throw McSlkError(line, "text after the end record");
            continue;
        }
        const std::string_view kind = record.substr(0, record.find(';'));
        if (line == 1 && kind != "ID")
            throw McSlkError(line, "not a SYLK sheet: the first record is not \"ID\"");
        if (kind == "C")
            ReadCell(record, line, row);
        else if (kind == "E" && record == "E")
            mEndLine = line;
        else if (!(kind == "ID" && line == 1) && kind != "P" && kind != "F" && kind != "O")
            throw McSlkError(line, "unknown record \"" + std::string(kind) + "\"");
    }
    if (mEndLine == 0)
        throw McSlkError(line + 1, "the sheet has no end record \"E\"");
}

void McSlkSheet::ReadCell(std::string_view record, std::size_t line, MtUInt16& row)
{
    const std::vector<std::string> fields = Fields(record);
    MtUInt16 column = 0;
    bool hasRow = false;
    bool hasValue = false;
    McSlkCell cell;
    cell.mLine = line;
    for (std::size_t f = 1; f < fields.size(); ++f) {
        const std::string& field = fields[f];
        const char tag = field.empty() ? '\0' : field[0];
        const std::string_view rest = std::string_view(field).substr(field.empty() ? 0 : 1);
        if (tag == 'Y' && !hasRow) {
            hasRow = true;
            row = Coordinate(rest, line, "row");
        } else if (tag == 'X' && column == 0) {
            column = Coordinate(rest, line, "column");
        } else if (tag == 'K' && !hasValue) {
            hasValue = true;
            if (!rest.empty() && rest.front() == '"') {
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
    if (row == 0)
        throw McSlkError(line, "a cell record without a row");
    if (column == 0 || !hasValue)
        throw McSlkError(line, "a cell record needs a column and a value");
    if (!mRows[row].emplace(column, std::move(cell)).second)
        throw McSlkError(line, "row " + std::to_string(row) + " column " + std::to_string(column) +
                                   " is given twice");
}
