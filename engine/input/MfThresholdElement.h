#pragma once
// Turns an analog element into a digital one: it has input while its source has input and
// some threshold accepts the source's value on its axis (with no thresholds, whenever the
// source has input). Thresholds on several axes and directions make an OR: the usual stick
// dead zone is (0.1, 1.0) and (-1.0, -0.1) on axes 1 and 2.

#include "foundation/MfAutoRefPtr.h"
#include "input/MfElementThreshold.h"

#include <vector>

class McThresholdElement : public McInputElement {
public:
    explicit McThresholdElement(McInputElement* source = nullptr, McIdentifier id = McIdentifier(0))
        : McInputElement(id), mSource(source)
    {
    }

    MtULong GetNumberOfAxis() const override;
    float GetAxisValue(MtULong axis) const override;
    MtULong GetAxesValues(float* values, MtULong capacity) const override;
    bool HasInput() override;

    McAutoRefPtr<McInputElement> mSource;
    // Users append their thresholds after construction.
    std::vector<McElementThreshold> mThresholds;
};
