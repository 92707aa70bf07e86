#pragma once
// The device's global ambient light.

#include "foundation/MfRGBAFloats.h"

// Sets the device's ambient colour, each channel scaled to a byte.
void MrSetGlobalAmbientLight(const McRGBAFloats& colour, float intensity);
