/*
 * Reads one area's trigger boxes and planes as two lists of fixed-size rows from the same table.
 */
#pragma once
// An area's trigger table: its trigger boxes, then its trigger planes.

#include "Area/GfAreaTable.h"

class GcTriggerLoader : public GcAreaTable<GcTriggerLoader> {
public:
    static constexpr const char* kFileNameFormat = "Root/Data/Levels/%.4s/%.4s/%.4s_trigger.slb";
    static constexpr MtULong kRowSize = 28;
    static constexpr MtULong kPlaneRowSize = 76;
    static constexpr MtULong kGrowableArraySize = 12;

    explicit GcTriggerLoader(const char* name) : GcAreaTable(name) {}

    McSLKVector<McSLKRecord> GetTriggerBoxes() const { return GrowableRows(0); }
    McSLKVector<McSLKRecord> GetTriggerPlanes() const
    {
        // Offset 12 + 4 = 16 steps past the first array's 12 bytes and four more; the row size is
        // passed because planes take 76 bytes, not kRowSize's 28.
        return McSLKVector<McSLKRecord>(Root().Record(kGrowableArraySize + 4), kPlaneRowSize);
    }
};
