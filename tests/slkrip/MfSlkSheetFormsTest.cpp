// Sheets written the other ways the SYLK format allows, as spreadsheet programs save them: a
// bounds record, records that carry no cell, format records that set the current row and
// column, cells that give no row or no column. Each gives the table of the plain sheet, and the
// converter refuses what does not fit (a cell outside the bounds, a cell past the end of a
// definition or data row), naming the file, the line, the row and the column, and keeping the
// table written before.
#include "tools/slkrip/MfSlkError.h"
#include "tools/slkrip/MfSlkTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A table object holding a vector of one-member items, with one item of count 7.
const std::string kPlain = "ID;PWXL;N;E\r\n"
                           "C;Y1;X1;K\"DEFINE_OBJECT\"\r\n"
                           "C;X2;K\"item\"\r\n"
                           "C;Y2;X3;K\"ulong\"\r\n"
                           "C;X4;K\"name\"\r\n"
                           "C;X5;K\"count\"\r\n"
                           "C;Y3;X1;K\"END_DEFINE_OBJECT\"\r\n"
                           "C;Y4;X1;K\"def_tobj\"\r\n"
                           "C;X2;K\"table\"\r\n"
                           "C;Y5;X2;K\"mvector\"\r\n"
                           "C;X3;K\"object\"\r\n"
                           "C;X4;K\"item\"\r\n"
                           "C;X5;K\"name\"\r\n"
                           "C;X6;K\"items\"\r\n"
                           "C;Y6;X1;K\"end_tobj\"\r\n"
                           "C;Y7;X1;K\"#define\"\r\n"
                           "C;X2;K\"ITEMS\"\r\n"
                           "C;X3;K\"items\"\r\n"
                           "C;Y8;X1;K\"#define\"\r\n"
                           "C;X2;K\"COUNT\"\r\n"
                           "C;X3;K\"count\"\r\n"
                           "C;Y9;X1;K\"DATA\"\r\n"
                           "C;Y10;X2;K\"ITEMS\"\r\n"
                           "C;Y11;X3;K\"COUNT\"\r\n"
                           "C;X4;K7\r\n"
                           "C;Y12;X1;K\"END\"\r\n"
                           "E\r\n";

// The sheet with each (record, replacement) pair applied to its first occurrence.
std::string Edited(std::initializer_list<std::pair<std::string, std::string>> edits)
{
    // The edits run in order, each on the sheet the earlier ones left, and each changes the first
    // match only. A pattern that stops at K leaves the cell's value in place behind the
    // replacement. A missing pattern fails the test but leaves the sheet whole, so the remaining
    // edits still run.
    std::string sheet = kPlain;
    for (const auto& [from, to] : edits) {
        const std::size_t at = sheet.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos)
            sheet.replace(at, from.size(), to);
    }
    return sheet;
}

std::size_t LineOf(const std::string& sheet, const std::string& record)
{
    return std::size_t(std::count(sheet.begin(), sheet.begin() + std::ptrdiff_t(sheet.find(record)), '\n')) +
           1;
}

std::string ReadFile(const fs::path& path)
{
    // Binary mode keeps the bytes of a table as they are on the disk. A file that cannot be opened
    // gives an empty string, which the comparison with the expected text then shows.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

} // namespace

// Converts in this process, without the program, and compares whole byte vectors: a form must give
// the same table, not merely be accepted.
TEST(SlkSheetForms, WhatASpreadsheetProgramSavesGivesThePlainSheetsTable)
{
    const std::vector<MtUInt8> plain = MrConvertSlkSheet(McSlkSheet(kPlain));
    // A cell takes the row or column it does not give from the records before it.
    // "F;P0;FG0G;Y2;X3" then "C;K" puts "ulong" at row 2, column 3, as "C;Y2;X3;K" does;
    // "F;SDM4;X3" then "C;Y11;K" takes column 3 from the format record and row 11 from the cell.
    // The K47 of the O record must not be taken for a cell's value. The last form puts "// note"
    // at column 4 of row 1, whose own cells end at column 2: it is accepted, where the text "more"
    // is refused in the next test.
    const std::pair<const char*, std::string> forms[] = {
        {"a bounds record", Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y12;X6;D0 0 11 5\r\n"}})},
        {"records that carry no cell",
         Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nP;PGeneral\r\nP;EArial;M200\r\nF;P0;DG0G8;M255\r\n"
                                     "O;L;D;V0;K47;G100 0.001\r\nNN;Ntotal;ER11C4\r\nW;N1;A1 1\r\n"}})},
        {"a format record that sets the row and column", Edited({{"C;Y2;X3;K", "F;P0;FG0G;Y2;X3\r\nC;K"}})},
        {"a format record that sets the column alone", Edited({{"C;Y11;X3;K", "F;SDM4;X3\r\nC;Y11;K"}})},
        {"cells without a column", Edited({{"C;Y10;X2;K\"ITEMS\"", "F;X2;Y10\r\nC;K\"ITEMS\""},
                                           {"C;Y12;X1;K", "F;Y12;X1;FG0L\r\nC;K"}})},
        {"all of these", Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y12;X6\r\nP;PGeneral\r\n"},
                                 {"C;Y2;X3;K", "F;P0;FG0G;Y2;X3\r\nC;K"},
                                 {"C;Y11;X3;K", "F;X3\r\nC;Y11;K"}})},
        {"a comment past the end of a definition row",
         Edited({{"C;Y2;X3;K", "C;Y1;X4;K\"// note\"\r\nC;Y2;X3;K"}})},
    };
    for (const auto& [what, sheet] : forms) {
        SCOPED_TRACE(what);
        // The error is caught inside the loop, so a refused form is reported with its line and the
        // other forms are still tried.
        try {
            EXPECT_EQ(MrConvertSlkSheet(McSlkSheet(sheet)), plain);
        } catch (const McSlkError& error) {
            ADD_FAILURE() << "line " << error.Line() << ": " << error.what();
        }
    }
}

TEST(SlkSheetForms, WhatDoesNotFitIsRefusedNamingItsLineRowAndColumn)
{
    struct Case {
        const char* what;
        std::string sheet;
        // Looked up by its first match, so it must single out the faulty record: "B;Y12;X6\r\nE"
        // finds the second bounds record, since the first is followed by a cell.
        const char* record; // the record at fault
        // Only a part of the message, so the bounds cases may leave out what follows "lies outside
        // the bounds".
        const char* reason;
    };
    // The sheet fills 12 rows and 6 columns, so bounds of 11 rows first fail at END in row 12, and
    // bounds of 5 columns at "items" in row 5. An extra cell goes in just before the record that
    // opens the next row, or before the closing E for the END row, so the cells around it keep
    // their places. For example "C;Y2;X6;K1" stands before "C;Y3;X1;K": the member row fills
    // columns 3 to 5, and column 6 is past its end.
    const Case cases[] = {
        {"a cell below the bounds", Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y11;X6\r\n"}}),
         "C;Y12;X1;K\"END\"", "row 12 column 1 lies outside the bounds of line 2: 11 rows, 6 columns"},
        {"a cell right of the bounds", Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y12;X5\r\n"}}),
         "C;X6;K\"items\"", "row 5 column 6 lies outside the bounds"},
        {"a second bounds record",
         Edited({{"\r\nE\r\n", "\r\nB;Y12;X6\r\nE\r\n"}, {"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y12;X6\r\n"}}),
         "B;Y12;X6\r\nE", "a second bounds record"},
        {"a format record's row of 0", Edited({{"C;Y2;X3;K", "F;Y0;X3\r\nC;K"}}), "F;Y0;X3",
         "the row \"0\" is not a number from 1 to 65535"},
        {"a cell before any column", Edited({{"C;Y1;X1;K", "C;Y1;K"}}), "C;Y1;K",
         "a cell record needs a column"},
        {"an unknown record", Edited({{"\r\nE\r\n", "\r\nQ;Y1\r\nE\r\n"}}), "Q;Y1", "unknown record \"Q\""},
        {"an extra cell of a DEFINE_OBJECT row", Edited({{"C;Y2;X3;K", "C;Y1;X3;K\"more\"\r\nC;Y2;X3;K"}}),
         "C;Y1;X3", "row 1 column 3: a \"DEFINE_OBJECT\" row ends at column 2"},
        {"an extra cell of a member row", Edited({{"C;Y3;X1;K", "C;Y2;X6;K1\r\nC;Y3;X1;K"}}), "C;Y2;X6",
         "row 2 column 6: a member row ends at column 5"},
        {"an extra cell of an END_DEFINE_OBJECT row", Edited({{"C;Y4;X1;K", "C;Y3;X3;K1\r\nC;Y4;X1;K"}}),
         "C;Y3;X3", "row 3 column 3: a \"END_DEFINE_OBJECT\" row ends at column 1"},
        {"an extra cell of a def_tobj row", Edited({{"C;Y5;X2;K", "C;Y4;X3;K1\r\nC;Y5;X2;K"}}), "C;Y4;X3",
         "row 4 column 3: a \"def_tobj\" row ends at column 2"},
        {"an extra cell of a vector member row", Edited({{"C;Y6;X1;K", "C;Y5;X8;K1\r\nC;Y6;X1;K"}}),
         "C;Y5;X8", "row 5 column 8: a vector member row ends at column 6"},
        {"an extra cell of an end_tobj row", Edited({{"C;Y7;X1;K", "C;Y6;X2;K1\r\nC;Y7;X1;K"}}), "C;Y6;X2",
         "row 6 column 2: a \"end_tobj\" row ends at column 1"},
        {"an extra cell of a #define row", Edited({{"C;Y8;X1;K", "C;Y7;X4;K\"x\"\r\nC;Y8;X1;K"}}), "C;Y7;X4",
         "row 7 column 4: a \"#define\" row ends at column 3"},
        {"an extra cell of the DATA row", Edited({{"C;Y10;X2;K", "C;Y9;X5;K1\r\nC;Y10;X2;K"}}), "C;Y9;X5",
         "row 9 column 5: a \"DATA\" row ends at column 1"},
        {"an extra cell of a data row", Edited({{"C;Y12;X1;K", "C;Y11;X6;K1\r\nC;Y12;X1;K"}}), "C;Y11;X6",
         "row 11 column 6: a data row is a name alone, or a name and the value beside it"},
        {"an extra cell of the END row", Edited({{"\r\nE\r\n", "\r\nC;Y12;X2;K1\r\nE\r\n"}}), "C;Y12;X2",
         "row 12 column 2: a \"END\" row ends at column 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // The failure after this call is reached only when the conversion throws nothing.
            MrConvertSlkSheet(McSlkSheet(c.sheet));
            ADD_FAILURE() << "accepted";
        } catch (const McSlkError& error) {
            EXPECT_NE(std::string(error.what()).find(c.reason), std::string::npos) << error.what();
            EXPECT_EQ(error.Line(), LineOf(c.sheet, c.record)) << error.what();
        }
    }
}

TEST(SlkSheetForms, TheConverterWritesASavedSheetsTableAndKeepsTheOldOneForAnExtraCell)
{
    // The process number keeps test programs running at the same time out of each other's folder.
    // What an earlier run left under the same number is removed first.
    const fs::path folder = fs::temp_directory_path() / ("quarvine-slkrip-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Writes the sheet, runs the converter on it and gives its exit status, or -1 if the command
    // did not exit normally. Each run overwrites sheet.slk and message, so a message must be read
    // before the next run.
    const auto run = [&](const std::string& sheet, const char* table) {
        // The temporary stream is closed at the end of this statement, so the whole sheet is on
        // the disk before the converter opens it.
        std::ofstream(folder / "sheet.slk", std::ios::binary) << sheet;
        const std::string command = std::string(QUARVINE_SLKRIP) + " '" + (folder / "sheet.slk").string() +
                                    "' '" + (folder / table).string() + "' -l -q 2> '" +
                                    (folder / "message").string() + "'";
        // std::system gives a wait status, not the exit code, so it has to be taken apart with the
        // wait macros.
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    EXPECT_EQ(run(kPlain, "plain.slb"), 0);
    EXPECT_EQ(run(Edited({{"ID;PWXL;N;E\r\n", "ID;PWXL;N;E\r\nB;Y12;X6\r\nP;PGeneral\r\n"},
                          {"C;Y2;X3;K", "F;P0;FG0G;Y2;X3\r\nC;K"}}),
                  "saved.slb"),
              0);
    EXPECT_EQ(ReadFile(folder / "saved.slb"), ReadFile(folder / "plain.slb"));

    // Text that no conversion here would write, so any change to the file shows in the last
    // comparison.
    std::ofstream(folder / "old.slb", std::ios::binary) << "the old table";
    const std::string extra = Edited({{"C;Y3;X1;K", "C;Y2;X6;K1\r\nC;Y3;X1;K"}});
    EXPECT_EQ(run(extra, "old.slb"), 1);
    // The message is compared whole, with its line end. The extra cell comes after the six records
    // of rows 1 and 2 and the ID line, so the line named is 7.
    EXPECT_EQ(ReadFile(folder / "message"), "slkrip: " + (folder / "sheet.slk").string() + ":" +
                                                std::to_string(LineOf(extra, "C;Y2;X6")) +
                                                ": row 2 column 6: a member row ends at column 5\n");
    EXPECT_EQ(ReadFile(folder / "old.slb"), "the old table");
    fs::remove_all(folder);
}

// A FIFO is refused as the game refuses one, never waited on, and an earlier table stays.
TEST(SlkSheetForms, TheConverterRefusesAFifoAsNotARegularFile)
{
    // A folder name of its own keeps this test apart from the one above, which may run in the same
    // process.
    const fs::path folder =
        fs::temp_directory_path() / ("quarvine-slkrip-fifo-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    fs::create_directories(folder);
    // A sheet that converts, so in the second case only the table's path can be at fault.
    std::ofstream(folder / "sheet.slk", std::ios::binary) << kPlain;
    // Without the FIFOs the cases below would meet a missing file instead, so the test ends here
    // if one cannot be made.
    ASSERT_EQ(::mkfifo((folder / "fifo.slk").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((folder / "fifo.slb").c_str(), 0600), 0);
    // Each case has one FIFO, first as the sheet and then as the table, and the exact message that
    // names it.
    const struct {
        const char* sheet;
        const char* table;
        std::string message;
    } cases[] = {
        {"fifo.slk", "table.slb",
         "slkrip: " + (folder / "fifo.slk").string() + " cannot be read: not a regular file\n"},
        {"sheet.slk", "fifo.slb",
         "slkrip: " + (folder / "fifo.slb").string() + " cannot be written: not a regular file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheet);
        // Opening a FIFO with nothing at its other end can block for good. The time limit turns
        // such a wait into exit status 124, which fails the check for 1 below instead of hanging
        // the test.
        const std::string command = "timeout 20 " + std::string(QUARVINE_SLKRIP) + " '" +
                                    (folder / c.sheet).string() + "' '" + (folder / c.table).string() +
                                    "' -l -q 2> '" + (folder / "message").string() + "'";
        const int status = std::system(command.c_str());
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
        EXPECT_EQ(ReadFile(folder / "message"), c.message);
    }
    EXPECT_FALSE(fs::exists(folder / "table.slb"));
    // The refused table path must still be a FIFO: a converter that put a regular file in its
    // place would fail here.
    EXPECT_EQ(fs::symlink_status(folder / "fifo.slb").type(), fs::file_type::fifo);
    fs::remove_all(folder);
}
