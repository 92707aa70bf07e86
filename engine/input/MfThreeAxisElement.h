#pragma once
// A driver element with three values. No driver makes one; it exists for the type registry.

#include "input/MfTwoAxisElement.h"

class McThreeAxisElement : public McTwoAxisElement {
public:
    MtULong GetNumberOfAxis() const override { return 3; }
    float GetAxisValue(MtULong axis) const override;
    MtULong GetAxesValues(float* values, MtULong capacity) const override;

    float mThirdValue = 0.0f;
};
