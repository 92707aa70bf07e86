#pragma once
// Writes block archives (".blk"): "BLKF", a version word, the entry count, the directory of
// 56-byte entries sorted in the reader's name order, then the blocks, stored or LZSS-coded.

#include "base/MfTypes.h"

#include <filesystem>
#include <string>
#include <vector>

class McBlockArchiveWriter {
public:
    void Add(std::string name, std::vector<MtUInt8> bytes, bool coded = false);

    // The whole archive. With sorted false the directory keeps the order of Add.
    std::vector<MtUInt8> Bytes(bool sorted = true) const;

    // Writes Bytes() to path; false when the file cannot be written.
    bool Write(const std::filesystem::path& path) const;

private:
    struct Entry {
        std::string mName;
        std::vector<MtUInt8> mBytes;
        bool mCoded;
    };
    std::vector<Entry> mEntries;
};
