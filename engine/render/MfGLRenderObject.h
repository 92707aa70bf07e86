#pragma once
// A render object that asks the current renderer to draw the display object it names.

#include "foundation/MfIdentifier.h"
#include "render/MfRenderObject.h"

class McGLRenderObject : public McRenderObject {
public:
    MR_DECLARE_TYPE_INFO(McGLRenderObject)

    McGLRenderObject() = default;

    // Hands the display object to the current renderer; never deferred.
    int Render(McRenderNode* node) override;

    MtULong mDisplayObject = kNoIdentifier.mIdentifier;
};
