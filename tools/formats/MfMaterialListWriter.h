#pragma once
// Writes material list (".TNG") files: a 16-byte head, then groups, each a 116-byte header
// whose last four bytes count its entries, followed by 144-byte entries whose last 32 bytes
// hold the material name (zero-terminated). The bytes nothing reads are left zero.

#include "base/MfTypes.h"

#include <string>
#include <vector>

std::vector<MtUInt8> MrWriteMaterialList(const std::vector<std::vector<std::string>>& groups);
