/*
 * Collects a table sheet as SYLK text in memory, writes it to disk in one go and runs an outside
 * converter on it. A row writer opens its row with BeginRow, ends each record with TextValue or
 * NumberValue, starts further records with NextCell and lets EndRow move the caller's counter on.
 * Text is appended in call order, so WriteHeader comes first and CloseSlkFile last. A broken rule
 * goes to Fail, which stops nothing: later rows are still collected, and CloseSlkFile then refuses
 * the sheet. SlkRip shares no state with the sheet and needs the saved file.
 */
#include "editor/Tables/GfSlkFile.h"

#include "editor/Tables/GfSlkPreamble.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"
#include "platform/file/MfWholeFile.h"
#include "platform/process/MfRunProgram.h"
#include "platform/window/MfWindow.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

namespace {

constexpr const char* kLineEnd = "\r\n";
constexpr const char* kConverter = "slkrip";
// The converter's command; each word becomes one argument, "%s" standing for the sheet's name,
// so a name with blanks or quotes stays one argument.
constexpr const char* kConverterCommand = "slkrip %s.slk %s.slb -l -q";

// The command is split before the name goes in, which is what keeps a name in one piece: "my
// table" gives "slkrip", "my table.slk", "my table.slb", "-l" and "-q". One "%s" is replaced per
// argument.
std::vector<std::string> ConverterArguments(const char* name)
{
    std::vector<std::string> arguments = MrSplitCommandLine(kConverterCommand);
    for (std::string& argument : arguments)
        if (const std::size_t at = argument.find("%s"); at != std::string::npos)
            argument.replace(at, 2, name);
    return arguments;
}

} // namespace

// Leaves the row counter and mRow alone, as the preamble's records are no rows of the table.
void GcSlkFile::WriteHeader()
{
    for (const std::string_view record : kSlkPreamble) {
        mText += record;
        mText += kLineEnd;
    }
}

void GcSlkFile::WriteDataHeader(MtUInt16& row, const char* name, MtUInt16 column)
{
    BeginRow(row, column);
    TextValue(name);
    EndRow(row);
}

void GcSlkFile::WriteString(MtUInt16& row, const char* name, const char* value, MtUInt16 column)
{
    BeginRow(row, column);
    TextValue(name);
    NextCell(MtUInt16(column + 1));
    TextValue(value);
    EndRow(row);
}

void GcSlkFile::WriteULong(MtUInt16& row, const char* name, MtULong value, MtUInt16 column)
{
    BeginRow(row, column);
    TextValue(name);
    NextCell(MtUInt16(column + 1));
    NumberValue(std::to_string(value));
    EndRow(row);
}

void GcSlkFile::WriteFloat(MtUInt16& row, const char* name, float value, MtUInt16 column)
{
    // The largest float takes 42 characters with two decimals.
    McFixedStringTemplate<64> number;
    // Two decimals are all that reach the sheet: 0.126 is saved as 0.13 and 0.004 as 0.00.
    number.Format("%.2f", double(value));
    BeginRow(row, column);
    TextValue(name);
    NextCell(MtUInt16(column + 1));
    NumberValue(number.c_str());
    EndRow(row);
}

void GcSlkFile::WriteComment(MtUInt16& row, MtUInt16 column, const char* text)
{
    BeginRow(row, column);
    TextValue((std::string("// ") + text).c_str());
    EndRow(row);
}

// Fills columns 2 to 6 and leaves column 1 empty, where WriteDefine and WriteMarker put their
// words.
void GcSlkFile::WriteVector(MtUInt16& row, const char* kind, const char* elementType, const char* member)
{
    BeginRow(row, 2);
    TextValue(kind);
    NextCell(3);
    TextValue("object");
    NextCell(4);
    TextValue(elementType);
    NextCell(5);
    TextValue("name");
    NextCell(6);
    TextValue(member);
    EndRow(row);
}

void GcSlkFile::WriteStructMember(MtUInt16& row, const char* type, const char* member, bool hex)
{
    // The flag only adds a cell in front: the type stands in column 3 either way, the word "name"
    // in 4 and the member in 5.
    if (hex) {
        BeginRow(row, 2);
        TextValue("hex");
        NextCell(3);
    } else {
        BeginRow(row, 3);
    }
    TextValue(type);
    NextCell(4);
    TextValue("name");
    NextCell(5);
    TextValue(member);
    EndRow(row);
}

void GcSlkFile::WriteDefine(MtUInt16& row, const char* define, const char* value)
{
    BeginRow(row, 1);
    TextValue("#define");
    NextCell(2);
    TextValue(define);
    NextCell(3);
    // The value goes out as quoted text even when it is a number, unlike the values of WriteULong
    // and WriteFloat.
    TextValue(value);
    EndRow(row);
}

void GcSlkFile::WriteMarker(MtUInt16& row, const char* word, const char* name)
{
    BeginRow(row, 1);
    TextValue(word);
    // A null name must not reach TextValue, which reads through the pointer. An empty name is not
    // null and still gives a cell, holding "".
    if (name) {
        NextCell(2);
        TextValue(name);
    }
    EndRow(row);
}

bool GcSlkFile::CloseSlkFile(MtUInt16 row)
{
    // The END row is written before mFailed is tested because BeginRow may itself fail the sheet:
    // after 65,535 rows the counter has wrapped to 0, so 65,534 rows are the most that leave room
    // for END. Each call appends END again, so close a sheet once.
    BeginRow(row, 1);
    TextValue("END");
    mText += "E";
    mText += kLineEnd;
    const std::string path = mBasePath + ".slk";
    // Whatever stands at the path, a link that leads nowhere included, is kept.
    std::error_code ignored;
    // Looked up before the write, so that it tells what stood there beforehand and cannot disturb
    // the errno that the write leaves for the log.
    const char* previous = std::filesystem::exists(std::filesystem::symlink_status(path, ignored))
                               ? "the previous one is kept"
                               : "there is no previous file";
    if (mFailed) {
        __MrDebugMessageRelease("Table sheet %s is not saved, %s: %s", path.c_str(), previous,
                                mFailure.c_str());
        return false;
    }
    if (!MrWriteWholeFile(path.c_str(), {reinterpret_cast<const MtUInt8*>(mText.data()), mText.size()})) {
        __MrDebugMessageRelease("Table sheet %s cannot be written, %s: %s", path.c_str(), previous,
                                std::strerror(errno));
        return false;
    }
    return true;
}

// The name is the sheet's path without its extension, as the arguments add ".slk" and ".slb" to
// it.
bool GcSlkFile::SlkRip(const char* name)
{
    const std::string converter = MrFindProgram(kConverter);
    if (converter.empty()) {
        __MrDebugMessageRelease(
            "Table converter %s is found neither beside the game nor in PATH; %s.slk is not "
            "converted",
            kConverter, name);
        return false;
    }
    // A stop asked for meanwhile leaves the converter to finish on its own.
    const McProgramEnd end =
        MrRunProgramAndWait(converter, ConverterArguments(name), [](auto) { return MrStopAsked(); });
    // The order matters: a start that failed or a wait that was broken off is told first, and the
    // signal and the exit status are looked at only for a converter that ran to its end. One line
    // at most is logged.
    if (!end.started)
        __MrDebugMessageRelease("Table converter %s cannot be started (%s); %s.slk is not converted",
                                converter.c_str(), std::strerror(end.error), name);
    else if (end.stopped)
        __MrDebugMessageRelease(
            "Table converter %s was left running converting %s.slk: the game was asked to stop",
            converter.c_str(), name);
    else if (end.signal != 0)
        __MrDebugMessageRelease("Table converter %s was ended by signal %d converting %s.slk",
                                converter.c_str(), end.signal, name);
    else if (end.exitStatus != 0)
        __MrDebugMessageRelease("Table converter %s failed with exit status %d converting %s.slk",
                                converter.c_str(), end.exitStatus, name);
    return end.Succeeded();
}

void GcSlkFile::BeginRow(MtUInt16 row, MtUInt16 column)
{
    // The counter is 16 bits wide, so row 65,535 is followed by 0. The record is still appended,
    // but the sheet can no longer be saved.
    if (row == 0)
        Fail("the sheet has more than 65,535 rows");
    // Kept only so that TextValue can name the row in its failure message.
    mRow = row;
    mText += "C;Y" + std::to_string(row) + ";X" + std::to_string(column) + ";K";
}

void GcSlkFile::NextCell(MtUInt16 column)
{
    mText += "C;X" + std::to_string(column) + ";K";
}

// Ends the record that BeginRow or NextCell left open after ";K". The text a;b goes out as "a;;b",
// quotes included. The text must not be null.
void GcSlkFile::TextValue(const char* text)
{
    mText += '"';
    for (const char* c = text; *c; ++c) {
        if (*c == '\r' || *c == '\n')
            Fail("the text of row " + std::to_string(mRow) + " holds a line end");
        mText += *c;
        if (*c == ';')
            mText += ';';
    }
    mText += '"';
    mText += kLineEnd;
}

void GcSlkFile::NumberValue(const std::string& number)
{
    // Without quotes the cell is a number, not a text.
    mText += number;
    mText += kLineEnd;
}

void GcSlkFile::EndRow(MtUInt16& row)
{
    ++row;
}

void GcSlkFile::Fail(const std::string& reason)
{
    // The first reason is kept, since later failures may only follow from it; a text with both CR
    // and LF comes here twice.
    if (!mFailed)
        mFailure = reason;
    mFailed = true;
}
