#pragma once
// The once-per-frame rule shared by nodes, transformations and render objects: an object is
// due while its stamp byte equals the scheduler's frame stamp, and is marked done by setting
// it to the other parity. kNeverProcess (255) is never due.

#include "foundation/MfProcess.h"
#include "foundation/MfProcessManager.h"

inline bool MrIsDue(const MxStateStamp& object)
{
    return MtUInt8(object.mStateStamp) == MtUInt8(gProcessManager->mFrameStamp);
}

inline void MrMarkDone(MxStateStamp& object)
{
    object.mStateStamp =
        MtUInt8(gProcessManager->mFrameStamp) == MtUInt8(kDoneToggle2) ? kDoneToggle1 : kDoneToggle2;
}
