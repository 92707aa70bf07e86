#pragma once
// An instance of a script class: one value per property of its class record, in record
// order. The object keeps its image alive.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSIVariant.h"

#include <vector>

class McOSIObject : public MxReferenceCountable {
public:
    // Starts with a reference count of 1 (the creator's value) and every property nothing.
    McOSIObject(MtUInt16 classId, const MtUInt8* classData, MtUInt8 propertyCount, McOSIScript* script);
    ~McOSIObject() override;

    // Code offset (from the image start) of the class's method with that member id;
    // raises "Call to undefined member method" when the class has none.
    MtULong FindMethod(MtUInt16 id) const;
    // The first property with that member id, or null.
    McOSIVariant* GetProperty(MtUInt16 id)
    {
        for (MtULong p = 0; p < properties.size(); ++p)
            if (MrOSIClassPropertyID(classData, p) == id)
                return &properties[p];
        return nullptr;
    }
    MtULong GetNumberOfProperties() const { return MtULong(properties.size()); }
    MtUInt16 GetPropertyIDFromIndex(MtULong index) const;
    McOSIVariant* GetPropertyFromIndex(MtULong index) { return &properties[index]; }

    std::vector<McOSIVariant> properties;
    MtUInt16 classID;
    const MtUInt8* classData;
    McAutoRefPtr<McOSIScript> script;
};
