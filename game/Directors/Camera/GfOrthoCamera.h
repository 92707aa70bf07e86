#pragma once
// The camera of the 2D overlay: a look-at camera with an orthographic box. The game's one
// maps x from left to right and y from top to bottom onto the screen's edges, so overlay
// coordinates are pixels from the top-left corner with y growing downwards.

#include "Directors/Camera/GfLookatCamera.h"

class GcOrthoCamera : public GcLookatCamera {
public:
    // Depth is fixed from 0 to 15000; the perspective base gets a field of view and an aspect
    // of 0, which nothing uses.
    GcOrthoCamera(McPoint3d eye, McPoint3d target, McPoint3d up, float left, float right, float top,
                  float bottom);

    float mTop;
    float mLeft;
    float mBottom;
    float mRight;

protected:
    // The box is the projection, wherever the camera rebuilds it.
    void BuildProjectionMatrix() override { BuildOrthoMatrix(); }
    void BuildOrthoMatrix();
};
