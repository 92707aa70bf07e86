#pragma once
// The drawing context of the device: whether frames can be drawn now.

#include "foundation/MfReferenceCountable.h"
#include "foundation/MfTypes.h"

class McDrawableContext : public MxReferenceCountable {
public:
    explicit McDrawableContext(MtULong) {}

    // False while the device is lost (no frame may be drawn); a device that can be reset is
    // reset and answers true.
    static bool Valid();
};
