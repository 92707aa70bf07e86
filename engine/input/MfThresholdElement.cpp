#include "input/MfThresholdElement.h"

MtULong McThresholdElement::GetNumberOfAxis() const
{
    return mSource ? mSource->GetNumberOfAxis() : 0;
}

float McThresholdElement::GetAxisValue(MtULong axis) const
{
    return mSource ? mSource->GetAxisValue(axis) : 0.0f;
}

MtULong McThresholdElement::GetAxesValues(float* values, MtULong capacity) const
{
    return mSource ? mSource->GetAxesValues(values, capacity) : 0;
}

bool McThresholdElement::HasInput()
{
    // The source is asked first: for a device element that refreshes the values read below.
    if (!mSource || !mSource->HasInput())
        return false;
    if (mThresholds.empty())
        return true;
    for (const auto& threshold : mThresholds)
        if (threshold.WithinThreshold(*this))
            return true;
    return false;
}
