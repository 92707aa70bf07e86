#pragma once
// A character kind's body box, "cylinder.slb": 28 bytes read in place, @0 unread, @4 the
// minimum and @16 the maximum corner (x, y, z floats) in the model's space, y up.

#include "foundation/MfLittleEndian.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfSLKManager.h"

class GcCylinderSLK : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 28;

    explicit GcCylinderSLK(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when the image is shorter than the record.
    static McAutoRefPtr<GcCylinderSLK> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcCylinderSLK>(path);
    }
    void AfterConstruction();

    McPoint3d Min() const { return Corner(4); }
    McPoint3d Max() const { return Corner(16); }

private:
    McPoint3d Corner(MtULong at) const
    {
        const MtUInt8* image = GetImage() + at;
        return {MrLoadLEFloat(image), MrLoadLEFloat(image + 4), MrLoadLEFloat(image + 8)};
    }
};
