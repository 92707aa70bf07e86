/*
 * Holds an instance's property values and finds its methods by scanning the class record inside
 * the script image.
 */
#include "script/osi/MfOSIObject.h"

#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIScript.h"

McOSIObject::McOSIObject(MtUInt16 classId, const MtUInt8* record, MtUInt8 propertyCount, McOSIScript* owner)
    : properties(propertyCount), classID(classId), classData(record), script(owner)
{
    mRefCount = 1;
}

McOSIObject::~McOSIObject()
{
    // Values are disposed last to first, before the vector itself is destroyed.
    for (auto p = properties.rbegin(); p != properties.rend(); ++p)
        p->Dispose();
}

MtULong McOSIObject::FindMethod(MtUInt16 id) const
{
    // A linear scan in record order, so the first of two equal ids wins.
    for (MtULong m = 0; m < MrOSIClassMethodCount(classData); ++m)
        if (MrOSIClassMethodID(classData, m) == id)
            return MrOSIClassMethodOffset(classData, m);
    MrOSIError("Call to undefined member method");
}

MtUInt16 McOSIObject::GetPropertyIDFromIndex(MtULong index) const
{
    return MrOSIClassPropertyID(classData, index);
}
