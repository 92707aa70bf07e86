/*
 * Turns a control's name and state into an art path and builds the sprite for it.
 */
#include "editor/Controls/GfControlSprite.h"

#include "foundation/MfFixedString.h"

namespace {

// Indexed by state without a check, so the order must follow kNormal, kPressed, kLatched.
constexpr const char* kStateFormats[] = {"%s_Button", "%s_Selected", "%s_Active"};

} // namespace

McAutoRefPtr<GcHudSprite> GrMakeControlSprite(const _McBaseString& name, MtUInt8 state, MtUInt16 left,
                                              MtUInt16 top, MtUInt16 right, MtUInt16 bottom)
{
    McFixedStringTemplate<255> path;
    path.Format(kStateFormats[state], name.c_str());
    McAutoRefPtr<GcHudSprite> sprite =
        new GcHudSprite(float(left), float(top), float(right), float(bottom), path);
    sprite->mDoAlphaChannel = true;
    return sprite;
}
