#pragma once
// A driver element with two values: a stick, or the cursor's motion.

#include "input/MfOneAxisElement.h"

class McTwoAxisElement : public McOneAxisElement {
public:
    McTwoAxisElement() = default;
    McTwoAxisElement(MtElementPlatformInfo info, McInputDriver* driver, McIdentifier id)
        : McOneAxisElement(info, driver, id)
    {
    }

    MtULong GetNumberOfAxis() const override { return 2; }
    float GetAxisValue(MtULong axis) const override;
    MtULong GetAxesValues(float* values, MtULong capacity) const override;

    float mSecondValue = 0.0f;
};
