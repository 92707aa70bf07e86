// The looks scripts give villagers: a mask and tints by part of the body, and the one named
// villager.
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"
#include "Directors/GfAreaDirector.h"
#include "render/MfDrawableModel.h"
#include "render/MfFastColor.h"

namespace {

constexpr McIdentifier kVillagers{MrFourCC("wvri")};
constexpr McIdentifier kGenericVillager{MrFourCC("vlgr")};
// Kinds compared as numbers: everything from the first to the last counts.
constexpr MtULong kFirstSavage = MrFourCC("1sav");
constexpr MtULong kLastSavage = MrFourCC("6sav");
constexpr McIdentifier kOstrigMask{MrFourCC("mk8a")};

McFastColor Colour(MtRGBABytes c)
{
    return McFastColor(c.mRed, c.mGreen, c.mBlue, c.mAlpha);
}

// The colour of arms and torso in each level, by the level identifier's last character.
bool LevelColour(McIdentifier level, McFastColor& colour)
{
    static constexpr MtRGBABytes kLevels[] = {{39, 39, 39, 255},    {72, 117, 174, 255},
                                              {222, 198, 128, 255}, {255, 255, 255, 255},
                                              {187, 231, 133, 255}, {255, 0, 13, 255}};
    const char last = char(level.mIdentifier & 0xFF);
    if (last < '1' || last > '6')
        return false;
    colour = Colour(kLevels[last - '1']);
    return true;
}

} // namespace

void GcCharacter::SetWevari(MtRGBABytes first, MtRGBABytes second, McIdentifier maskID)
{
    const MtULong kind = mCharacterID.mIdentifier;
    if (mCharacterID != kVillagers && mCharacterID != kGenericVillager &&
        (kind < kFirstSavage || kind > kLastSavage))
        return;
    AddMask(maskID, "wevari mask");
    SwitchMask(maskID);
    const McFastColor a = Colour(first);
    const McFastColor b = Colour(second);
    McFastColor level;
    if (mpModel && LevelColour(GcAreaDirector::sLevelID, level))
        mpModel->SetSpecialDiffuse(level, a, b);
    if (mCurMask && mCurMask->mask)
        mCurMask->mask->SetSpecialDiffuse(a, a, b);
}

void GcCharacter::SetOstrig()
{
    if (mCharacterID != kGenericVillager)
        return;
    mIsBrono = true;
    AddMask(kOstrigMask, "wevari mask");
    SwitchMask(kOstrigMask);
    const McFastColor red(MtUInt8(255), MtUInt8(0), MtUInt8(13), MtUInt8(255));
    if (mpModel)
        mpModel->SetSpecialDiffuse(red, red, red);
    if (mCurMask && mCurMask->mask)
        mCurMask->mask->SetSpecialDiffuse(red, red, red);
}
