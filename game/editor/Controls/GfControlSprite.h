#pragma once
// The three pictures of an editor control, one per state, named after the control's art:
// "<name>_Button", "<name>_Selected" and "<name>_Active".

#include "foundation/MfAutoRefPtr.h"
#include "overlay/Hud/GfHudSprite.h"

// A new sprite over the rectangle with the picture of the state, cut out by its alpha
// channel; the art path is cut at 254 characters.
McAutoRefPtr<GcHudSprite> GrMakeControlSprite(const _McBaseString& name, MtUInt8 state, MtUInt16 left,
                                              MtUInt16 top, MtUInt16 right, MtUInt16 bottom);
