#pragma once
// Nine floats in three triples, carried whole by path-point channels, which give them no meaning.

#include "foundation/MfPoint3d.h"

struct McPathPoint {
    McPoint3d mTriples[3];
};
