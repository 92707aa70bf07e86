/*
 * Holds a single float that is read by axis number or copied into an array. Axis numbers count
 * from 1, and any other number reads as 0.0 instead of failing.
 */
#pragma once
// A driver element with one value (axis 1).

#include "input/MfInputDriverElement.h"

class McOneAxisElement : public McInputDriverElement {
public:
    McOneAxisElement() = default;
    McOneAxisElement(MtElementPlatformInfo info, McInputDriver* driver, McIdentifier id)
        : McInputDriverElement(info, driver, id)
    {
    }

    MtULong GetNumberOfAxis() const override { return 1; }
    float GetAxisValue(MtULong axis) const override { return axis == 1 ? mFirstValue : 0.0f; }
    MtULong GetAxesValues(float* values, MtULong capacity) const override;

    float mFirstValue = 0.0f;
};
