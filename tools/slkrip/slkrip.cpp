// slkrip <sheet.slk> <table.slb> [-l] [-q]: converts a table sheet saved by the editors into the
// binary table the game loads. The table is written whole or not at all: a sheet it cannot read
// leaves any earlier table in place and ends with a message naming the sheet's line at fault.
// -l: the table is little-endian (the only kind there is); -q: no line on success.
#include "platform/file/MfWholeFile.h"
#include "tools/slkrip/MfSlkError.h"
#include "tools/slkrip/MfSlkTable.h"

#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<const char*> files;
    bool quiet = false;
    for (int a = 1; a < argc; ++a) {
        const std::string_view argument = argv[a];
        if (argument == "-q")
            quiet = true;
        else if (argument != "-l")
            files.push_back(argv[a]);
    }
    if (files.size() != 2) {
        std::fprintf(stderr, "usage: slkrip <sheet.slk> <table.slb> [-l] [-q]\n");
        return 2;
    }
    const char* const sheetPath = files[0];
    const char* const tablePath = files[1];
    std::vector<MtUInt8> text;
    if (!MrReadWholeFile(sheetPath, text)) {
        std::fprintf(stderr, "slkrip: %s cannot be read: %s\n", sheetPath, MrFileErrorText(sheetPath, errno));
        return 1;
    }
    std::vector<MtUInt8> table;
    try {
        table = MrConvertSlkSheet(McSlkSheet({reinterpret_cast<const char*>(text.data()), text.size()}));
    } catch (const McSlkError& error) {
        std::fprintf(stderr, "slkrip: %s:%zu: %s\n", sheetPath, error.Line(), error.what());
        return 1;
    }
    if (!MrWriteWholeFile(tablePath, table)) {
        std::fprintf(stderr, "slkrip: %s cannot be written: %s\n", tablePath,
                     MrFileErrorText(tablePath, errno));
        return 1;
    }
    if (!quiet)
        std::printf("slkrip: %s -> %s (%zu bytes)\n", sheetPath, tablePath, table.size());
    return 0;
}
