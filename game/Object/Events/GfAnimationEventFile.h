#pragma once
// A character kind's animation events, "animevents.slb": a word the game does not read, then
// one counted vector of 48-byte records, each the image of one animation event (event type,
// object, animation, animation event type, time as a double, five values, four unused bytes).

#include "Object/Events/GfAnimationEvent.h"
#include "foundation/MfSLKManager.h"

class GcAnimationEventFile : public McSLKFile {
public:
    static constexpr MtULong kRecordSize = 48;

    explicit GcAnimationEventFile(const char* name) : McSLKFile(name) {}

    // kFileOpen when missing; kFileBad when the records run past the image.
    static McAutoRefPtr<GcAnimationEventFile> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcAnimationEventFile>(path);
    }
    void AfterConstruction();

    MtULong GetSize() const { return Records().Count(); }
    // The record's ten fields copied into event; kOutOfRange past the count.
    void GetEvent(MtULong index, GcAnimationEvent& event) const;

private:
    McSLKVector<McSLKRecord> Records() const
    {
        return McSLKVector<McSLKRecord>(Root().Record(4), kRecordSize);
    }
};
