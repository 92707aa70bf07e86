// The masks a character adds and wears.
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Character/GfCharacterArchiveScope.h"
#include "foundation/MfRandom.h"
#include "foundation/MfTimer.h"

void GcCharacter::AddMask(McIdentifier maskID, const char*)
{
    McAutoRefPtr<GcMask> mask = new GcMask;
    McFixedStringTemplate<64> path;
    path.Format("Root/Data/characters/%.4s/Xs/%.4s", MrAsString(mCharacterID).c_str(),
                MrAsString(maskID).c_str());
    {
        // The inner block ends right after the load, so the previous archives are current again
        // before anything else runs.
        const CharacterArchiveScope archives(*this);
        mask->mask = McDrawableModel::Create(path.c_str());
    }
    mask->name = maskID;
    // Sharing the character's hierarchy ties the mask to the same bones.
    if (mask->mask && mpModel)
        mask->mask->SetModelHierarchy(mpModel->GetModelHierarchy());
    if (mask->mask && (mControllerID == kCont1 || mCharacterID == McIdentifier(MrFourCC("1sav")) ||
                       mCharacterID == McIdentifier(MrFourCC("vlgr")))) {
        // The remainder keeps the draw's sign: -9 to 9.
        const MtLong r = MrRandom(McIdentifier(0)) % 10;
        // Shifts the blink's start by up to nine seconds either way, so masks added together need
        // not blink in step. A draw of -13 leaves -3, which puts the time 3 seconds ahead.
        mask->mask->Blink(true, float(MrGetSeconds(true) - double(r)));
    }
    mMasks.push_back(mask);
}

namespace {

// Clears the slot before searching, so an unknown ID leaves no mask worn. If two masks share a
// name, the one added last wins.
void Switch(const std::vector<McAutoRefPtr<GcMask>>& masks, McAutoRefPtr<GcMask>& target, McIdentifier maskID)
{
    target = nullptr;
    if (maskID == kNoIdentifier)
        return;
    for (const McAutoRefPtr<GcMask>& mask : masks)
        if (mask->name == maskID)
            target = mask;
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
