/*
 * Appends each group's header and entries to a zero-filled buffer, storing just the counts and
 * names.
 */
#include "tools/formats/MfMaterialListWriter.h"

#include "foundation/MfLittleEndian.h"

#include <algorithm>
#include <cstring>

std::vector<MtUInt8> MrWriteMaterialList(const std::vector<std::vector<std::string>>& groups)
{
    std::vector<MtUInt8> file(16);
    for (const std::vector<std::string>& group : groups) {
        std::size_t at = file.size();
        file.resize(at + 116);
        MrStoreLE32(file.data() + at + 112, MtULong(group.size()));
        for (const std::string& name : group) {
            at = file.size();
            file.resize(at + 144);
            // Longer names are cut to 31 bytes, which leaves the field's last byte zero as
            // terminator.
            std::memcpy(file.data() + at + 112, name.data(), std::min<std::size_t>(name.size(), 31));
        }
    }
    return file;
}
