#pragma once
// The graphics driver's shared state: the Direct3D object and device the primary screen
// makes, and the drawing context the start-up makes.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfDrawableContext.h"

class IDirect3D8;
class IDirect3DDevice8;

class McGraphicsDriver {
public:
    static IDirect3D8* mpD3D;
    static IDirect3DDevice8* mpDevice;
    static McAutoRefPtr<McDrawableContext> mpContext;
};
