#pragma once
// A second model a character wears over its body, drawn with the character's bones.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfDrawableModel.h"

class GcMask : public MxReferenceCountable {
public:
    // The identifier the mask was added under.
    McIdentifier name = kNoIdentifier;
    // Its power is on; cleared whenever the mask is worn anew.
    bool active = false;
    // Null when the model did not load.
    McAutoRefPtr<McDrawableModel> mask;
};
