#pragma once
// The block of the 35 standard templates that the model loader registers before it parses a
// model, as an X file of its own (text form). Skin templates are not in it: model files that
// carry skin data declare those themselves.

#include "platform/xfile/MfXFileTypes.h"

extern const char D3DRM_XTEMPLATES[];
extern const MtULong D3DRM_XTEMPLATE_BYTES;
