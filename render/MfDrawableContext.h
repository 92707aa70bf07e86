#pragma once
// The drawing context of the device: whether frames can be drawn now.

#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypes.h"

class IDirect3D8;
class IDirect3DDevice8;

class McDrawableContext : public MxReferenceCountable {
public:
    explicit McDrawableContext(MtULong) {}

    // False while the device is lost (no frame may be drawn); a device that can be reset is
    // reset and answers true.
    static bool Valid();

    // Copies of the graphics driver's pointers, set before a context is made.
    static IDirect3D8* mpD3D;
    static IDirect3DDevice8* mD3DDevice;
};
