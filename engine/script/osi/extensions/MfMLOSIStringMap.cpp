/*
 * Looks texts and identifiers up in both directions by walking the table's records from the first
 * to the last. Both lookups build their record view from the table's root on each call and keep no
 * index, so the cost grows with the table. The first match in table order wins, and a later
 * duplicate is not returned.
 */
#include "script/osi/extensions/MfMLOSIStringMap.h"

#include "foundation/MfSLKManager.h"

#include <cstring>

namespace {

class McStringIDPairRecord : public McSLKRecord {
public:
    static constexpr MtULong kSize = 132;
    static constexpr MtULong kTextSize = 128;
    explicit McStringIDPairRecord(const McSLKRecord& record) : McSLKRecord(record) {}

    const char* Chars() const { return reinterpret_cast<const char*>(Field(0, kTextSize)); }
    // The limit keeps a text that fills all 128 bytes without a zero byte from being measured on
    // into the identifier behind it.
    MtULong Length() const { return MtULong(strnlen(Chars(), kTextSize)); }
    McIdentifier ID() const { return U32(kTextSize); }
};

McSLKVector<McStringIDPairRecord> Pairs(const McSLKFile& table)
{
    return McSLKVector<McStringIDPairRecord>(table.Root());
}

} // namespace

McAutoRefPtr<McMLOSIStringMap> McMLOSIStringMap::GetSLKFile(const char* name)
{
    return McSLKManager::GetSLKFile<McMLOSIStringMap>(name);
}

McFixedStringTemplate<255> McMLOSIStringMap::GetString(McIdentifier id) const
{
    McFixedStringTemplate<255> text;
    const auto pairs = Pairs(*this);
    for (MtULong i = 0; i < pairs.Count(); ++i) {
        const McStringIDPairRecord pair = pairs[i];
        if (pair.ID() == id) {
            text.Init(pair.Chars(), pair.Length());
            break;
        }
    }
    return text;
}

McIdentifier McMLOSIStringMap::GetID(const _McBaseString& text) const
{
    const auto pairs = Pairs(*this);
    for (MtULong i = 0; i < pairs.Count(); ++i) {
        const McStringIDPairRecord pair = pairs[i];
        // Comparing lengths first keeps memcmp within both texts and stops "ab" from matching a
        // record that holds "abc".
        if (pair.Length() == text.size() && std::memcmp(pair.Chars(), text.c_str(), text.size()) == 0)
            return pair.ID();
    }
    return kNoIdentifier;
}
