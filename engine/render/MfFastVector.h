#pragma once
// A vector of three floats in the device's layout, as lights take their positions and
// directions.

struct McFastVector {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
};

static_assert(sizeof(McFastVector) == 3 * sizeof(float));
