#pragma once
// The graphics driver's shared state: the drawing context the start-up makes.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfDrawableContext.h"

class McGraphicsDriver {
public:
    static McAutoRefPtr<McDrawableContext> mpContext;
};
