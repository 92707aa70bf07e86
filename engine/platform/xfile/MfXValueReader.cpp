/*
 * Hands out a data object's atoms in order. Take alone moves the position, and the typed readers
 * check what it returns.
 */
#include "platform/xfile/MfXValueReader.h"

#include "base/MfError.h"

namespace {

[[noreturn]] void Bad()
{
    throw McCatchMessage{kFileBad, kNoQualifier};
}

} // namespace

const McXAtom& McXValueReader::Take()
{
    if (mNext >= mObject.mAtoms.size())
        Bad();
    return mObject.mAtoms[mNext++];
}

MtULong McXValueReader::Integer()
{
    const McXAtom& atom = Take();
    // The remaining types are whole numbers and share mInteger.
    if (atom.mType == MeXPrimitive::kFloat || atom.mType == MeXPrimitive::kDouble ||
        atom.mType == MeXPrimitive::kString)
        Bad();
    return atom.mInteger;
}

float McXValueReader::Float()
{
    const McXAtom& atom = Take();
    if (atom.mType != MeXPrimitive::kFloat && atom.mType != MeXPrimitive::kDouble)
        Bad();
    return float(atom.mReal);
}

const std::string& McXValueReader::String()
{
    const McXAtom& atom = Take();
    // A string atom holds an index into mStrings, which is checked before use.
    if (atom.mType != MeXPrimitive::kString || atom.mInteger >= mObject.mStrings.size())
        Bad();
    return mObject.mStrings[atom.mInteger];
}

void McXValueReader::Expect(MtULong count, std::size_t itemValues) const
{
    // Dividing avoids overflow in count * itemValues. With 10 values left and 3 per item, 3 items
    // pass and 4 throw.
    if (itemValues != 0 && count > Left() / itemValues)
        Bad();
}
