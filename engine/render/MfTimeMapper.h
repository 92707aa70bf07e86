#pragma once
// Lets a mixer's channel see its own time: MapTime may change time; scratch is shared by both
// mappers of one sampling and starts at 0.

#include "foundation/MfReferenceCountable.h"

class McTimeMapper : public MxReferenceCountable {
public:
    virtual void MapTime(double& time, double& scratch) = 0;
};
