#pragma once
// A piece of geometry that a geometry render object updates and draws.

#include "foundation/MfReferenceCountable.h"

class McGeometryBase : public MxReferenceCountable {
public:
    // The frame's update with the game time and the step.
    virtual bool Update(double time, double step) = 0;
    virtual void Draw(bool flag) = 0;
};
