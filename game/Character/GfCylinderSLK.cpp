#include "Character/GfCylinderSLK.h"

#include "foundation/MfReleaseLog.h"

void GcCylinderSLK::AfterConstruction()
{
    // The record, then at least the trailer's count and marker.
    if (GetImageSize() < kRecordSize + 8) {
        __MrDebugMessageRelease("%s: %u bytes, a body box needs %u", GetFileName().c_str(),
                                unsigned(GetImageSize()), unsigned(kRecordSize));
        MrThrow(kFileBad, kNoQualifier);
    }
}
