#pragma once
// Writes collective archives (".col"), big-endian: the 36-byte header, a name directory
// (36-byte entries with in-use flag, method, name, offset, stored and full size) or a hash
// directory (16-byte entries sorted by name hash, stored sizes implied by the next offset),
// then the members, stored, LZSS-coded (0x10) or run-length-coded (0x20).

#include "base/MfTypes.h"

#include <string>
#include <vector>

class McCollectiveArchiveWriter {
public:
    enum class Directory { kName, kHash };
    static constexpr MtULong kStored = 0x00;
    static constexpr MtULong kLZSS = 0x10;
    static constexpr MtULong kRLE = 0x20;

    explicit McCollectiveArchiveWriter(Directory directory) : mDirectory(directory) {}

    // inUse false writes a name entry with bit 0 clear (a deleted member).
    void Add(std::string name, std::vector<MtUInt8> bytes, MtULong method = kStored, bool inUse = true);

    std::vector<MtUInt8> Bytes() const;

private:
    struct Member {
        std::string mName;
        std::vector<MtUInt8> mBytes;
        MtULong mMethod;
        bool mInUse;
    };
    Directory mDirectory;
    std::vector<Member> mMembers;
};
