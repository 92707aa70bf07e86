/*
 * Reads animation events from a table image. AfterConstruction checks that the rows fit, and
 * GetEvent then copies one row into an event supplied by the caller.
 */
#include "Object/Events/GfAnimationEventFile.h"

#include "foundation/MfReleaseLog.h"

#include <bit>

void GcAnimationEventFile::AfterConstruction()
{
    MrGuard([&] { CheckRows(Records(), kRecordSize); },
            [&](const McCatchMessage&) {
                __MrDebugMessageRelease("%s: the animation events run past the table's %u bytes",
                                        GetFileName().c_str(), unsigned(GetImageSize()));
                return true;
            });
}

void GcAnimationEventFile::GetEvent(MtULong index, GcAnimationEvent& event) const
{
    // The index is not tested here, so the caller must keep it below the record count.
    const McSLKRecord record = Records()[index];
    event.mEventType = McIdentifier(record.U32(0));
    event.mEventObject = McIdentifier(record.U32(4));
    event.mAnimationID = McIdentifier(record.U32(8));
    event.mAnimationEventType = record.U32(12);
    // The time is a double stored as two words, low word first. The high word is widened before
    // the shift so its bits survive: low 0 and high 0x3FF00000 give 1.0.
    event.mEventTime = std::bit_cast<double>(MtUInt64(record.U32(16)) | MtUInt64(record.U32(20)) << 32);
    event.mVar1 = record.U32(24);
    event.mVar2 = record.U32(28);
    event.mVar3 = record.U32(32);
    event.mVar4 = record.U32(36);
    event.mVar5 = record.U32(40);
}
