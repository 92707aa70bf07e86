#include "Area/GfDebugOptions.h"

bool GcDebugOptions::sWireframe = false;
