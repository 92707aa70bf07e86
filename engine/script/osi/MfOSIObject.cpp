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
    for (auto p = properties.rbegin(); p != properties.rend(); ++p)
        p->Dispose();
}

MtULong McOSIObject::FindMethod(MtUInt16 id) const
{
    for (MtULong m = 0; m < MrOSIClassMethodCount(classData); ++m)
        if (MrOSIClassMethodID(classData, m) == id)
            return MrOSIClassMethodOffset(classData, m);
    MrOSIError("Call to undefined member method");
}

McOSIVariant* McOSIObject::GetProperty(MtUInt16 id)
{
    for (MtULong p = 0; p < properties.size(); ++p)
        if (MrOSIClassPropertyID(classData, p) == id)
            return &properties[p];
    return nullptr;
}

MtUInt16 McOSIObject::GetPropertyIDFromIndex(MtULong index) const
{
    return MrOSIClassPropertyID(classData, index);
}
