#pragma once
// Reads a data object's member values in order, checking each value's type and that it exists;
// a missing or mistyped value raises McCatchMessage{kFileBad}.

#include "platform/xfile/MfXDataObject.h"

#include <cstddef>
#include <string>

class McXValueReader {
public:
    explicit McXValueReader(const McXDataObject& object) : mObject(object) {}

    MtULong Integer();
    float Float();
    const std::string& String();
    // Checks that count items of itemValues values each can still be read, before a caller
    // sizes anything by count.
    void Expect(MtULong count, std::size_t itemValues) const;
    std::size_t Left() const { return mObject.mAtoms.size() - mNext; }

private:
    const McXAtom& Take();

    const McXDataObject& mObject;
    std::size_t mNext = 0;
};
