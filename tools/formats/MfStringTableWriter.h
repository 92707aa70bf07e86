#pragma once
// Builds localized string tables (".slb"): the entries vector, the entries (two keys and the
// vector of their texts), each entry's array of text offsets, then the texts, each behind its
// marker byte.

#include "base/MfTypes.h"

#include <string>
#include <vector>

struct McStringTableEntry {
    MtULong mGroup;
    MtULong mItem;
    std::vector<std::string> mTexts;
};

std::vector<MtUInt8> MrBuildStringTable(const std::vector<McStringTableEntry>& entries);
