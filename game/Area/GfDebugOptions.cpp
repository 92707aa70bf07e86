/*
 * Defines the debug switches, both off when the program starts.
 */
#include "Area/GfDebugOptions.h"

bool GcDebugOptions::sWireframe = false;
bool GcDebugOptions::sCollisionBoxes = false;
