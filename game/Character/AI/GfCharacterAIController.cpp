#include "Character/AI/GfCharacterAIController.h"

#include "Area/GfGameUtils.h"
#include "foundation/MfFixedString.h"
#include "foundation/MfReleaseLog.h"

#include <algorithm>
#include <cmath>

GcCharacterAIController::GcCharacterAIController(const char* directory, McIdentifier controller)
    : mController(controller)
{
    McFixedStringTemplate<64> path;
    path.Format("%sAIInfo.slb", directory ? directory : "");
    MrGuard([&] { mSLKInfo = GcAIInfoSLK::GetSLKFile(path.c_str()); },
            [&](const McCatchMessage&) {
                __MrDebugMessageRelease("%s: the creature has no usable AI table", path.c_str());
                return true;
            });
    mMaxHitPoints = mSLKInfo->HitPoints();
    mDamageForce = std::max<MtUInt16>(1, MtUInt16(mMaxHitPoints / 15));
    mPatrolRadius = std::trunc(mSLKInfo->PatrolRadius());
}

void GcCharacterAIController::SetOrientation(const McPoint3d& angles)
{
    mOrientation = angles;
    GrLimitAngles(&mOrientation);
    mAmountToTurn = {};
    mDestOrientation = mOrientation;
}

bool GcCharacterAIController::AIProcess(double, double, _GcAIInfo&)
{
    return true;
}
