// The script's spline paths for a patrol along paths.
#include "Character/AI/GfCharacterAIController.h"

void GcCharacterAIController::SetSplineIndex(MtULong index)
{
    mSplineIndex = 2 * index;
    mSplineDuration = mSplinePaths && mSplineIndex < mSplinePaths->GetCount()
                          ? double(mSplinePaths->GetMaxTime(MtUInt8(mSplineIndex)))
                          : 0.0;
    mSplineStartTime = 0.0;
}

void GcCharacterAIController::SetSplinePaths(McMLOSISLKCubicSpline* paths, MtULong index)
{
    mSplinePaths = paths;
    mSplinePathIndex = index;
}
