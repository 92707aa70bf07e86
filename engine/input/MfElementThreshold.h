#pragma once
// A range on one axis of an element. Both ends are open (a dead zone of 0.1 leaves 0.1 itself
// out), except an end that lies at the axis limit of -1.0 or 1.0: a stick pushed fully along
// one axis reads exactly 1.0 and counts as input.

#include "input/MfInputElement.h"
#include "input/MfThreshold.h"

class McElementThreshold : public McThreshold<float> {
public:
    McElementThreshold(float minimum, float maximum, MtULong axis)
        : McThreshold(minimum, maximum), mAxis(axis)
    {
    }

    bool WithinThreshold(const float& value) const override;
    // The element's value on this threshold's axis.
    virtual bool WithinThreshold(const McInputElement& element) const;

    MtULong mAxis;
};
