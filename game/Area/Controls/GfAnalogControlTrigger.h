#pragma once
// A trigger on a two-axis element (axis 1 across, axis 2 along) that turns the stick into a
// direction on the ground, relative to the main view's game camera, and a magnitude from 0
// to 1. The element's thresholds make the dead zone; this class applies none.

#include "foundation/MfVector.h"
#include "input/MfInputElement.h"
#include "input/MfTrigger.h"

#include <utility>

class GcAnalogControlTrigger : public McTrigger {
public:
    GcAnalogControlTrigger(McIdentifier id, McAutoRefPtr<McAction> action, McInputElement* element)
        : McTrigger(id, std::move(action)), mElement(element)
    {
    }

    // Whether the element has input; with input, takes the axes and works out the magnitude
    // and the direction. Without it nothing changes.
    bool IsTriggered() override;
    McVector GetVector() const { return mVector; }

    McAutoRefPtr<McInputElement> mElement;
    float mXAxis = 0.0f;
    float mYAxis = 0.0f;
    float mMagnitude = 0.0f;
    // A unit vector in world space with y = 0, or zero while both axes read exactly 0.
    McVector mVector;
};
