// The masks a character adds and wears.
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterArchiveScope.h"
#include "Character/Looks/GfMask.h"
#include "foundation/MfRandom.h"
#include "foundation/MfTimer.h"

namespace {

// Ends with no mask for an unknown identifier, and with the last match in the list when two masks
// share a name.
void Switch(const std::vector<McAutoRefPtr<GcMask>>& masks, McAutoRefPtr<GcMask>& target, McIdentifier maskID)
{
    target = nullptr;
    if (maskID == kNoIdentifier)
        return;
    for (const McAutoRefPtr<GcMask>& mask : masks)
        if (mask->name == maskID)
            target = mask;
    // The mask object is shared with the list, so if it is also worn in the other slot its power
    // goes off there too.
    if (target)
        target->active = false;
}

} // namespace

void GcCharacter::SwitchMask(McIdentifier maskID)
{
    Switch(mMasks, mCurMask, maskID);
}

void GcCharacter::SwitchSecondMask(McIdentifier maskID)
{
    Switch(mMasks, mSecondMask, maskID);
}
