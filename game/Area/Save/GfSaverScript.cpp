// The script class "GcSaver": the save manager's operations and statics as the scripts see them.
// Integer arguments are narrowed to the width of what they feed; identifiers and masks keep
// all 32 bits.
#include "Area/Save/GfSaverScript.h"

#include "Area/Save/GfSaver.h"
#include "script/osi/MfOSIBinding.h"

#include <type_traits>

namespace {

// The static is a template argument, so each one gets a plain function of its own, which reads the
// value when the script calls it, not when it is registered.
template <auto& Static> MtULong Read()
{
    return MtULong(Static);
}

template <auto& Static> MtULong ReadId()
{
    return Static.mIdentifier;
}

// Stores the low bits of the argument that fit the static.
template <auto& Static> void Write(MtULong value)
{
    // The argument wraps rather than stopping at the limit: for an 8-bit static, 300 becomes 44.
    Static = std::remove_reference_t<decltype(Static)>(value);
}

template <auto& Flag> void SetFlag()
{
    // Takes no argument, so a script can raise a flag through this but not lower it.
    Flag = 1;
}

// A found flag counts only when it holds 1; a loaded save file may hold anything.
template <auto& Flag> bool FlagIsOne()
{
    return Flag == 1;
}

template <void (*Operation)(unsigned char)> void ByteArgument(MtULong value)
{
    // The narrowing comes before any limit in the operation: a volume of 300 arrives as 44 and is
    // not cut to 100.
    Operation(MtUInt8(value));
}

void SetGamma(MtULong value)
{
    // The low 16 bits are taken as a signed number, so 0xFFFF arrives as -1.
    GcSaver::SetGamma(short(MtUInt16(value)));
}

void SetQuest(MtULong level, MtULong quest)
{
    // The range check in GcSaver::SetQuest sees the narrowed numbers: level 257 counts as level 1.
    GcSaver::SetQuest(MtUInt8(level), MtUInt8(quest));
}

bool QuestComplete(MtULong level, MtULong quest)
{
    return GcSaver::QuestComplete(MtUInt8(level), MtUInt8(quest));
}

void SetMaskNum(MtULong bits)
{
    // Bits are added to those already there: 1 and then 4 leave 5.
    GcSaver::sMaskNums |= MtUInt8(bits);
}

bool GetMaskNum(MtULong bits)
{
    // One shared bit is enough, unlike IsConditionSet, which wants them all: with 5 stored, 6
    // gives true and 2 gives false.
    return (GcSaver::sMaskNums & MtUInt8(bits)) != 0;
}

template <auto Native> void Add(const char* name)
{
    // The first argument names the class and the second the method, so the name a script uses may
    // differ from that of the function behind it.
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcSaver", name);
}

// The 62 methods, registered in this order when the program's static objects are built.
struct McSaverRegistration {
    // Building the one object below is what does the registering; it holds no data.
    McSaverRegistration()
    {
        using S = GcSaver;
        Add<&S::InitData>("InitData");
        Add<&S::ResetData>("ResetData");
        Add<&ByteArgument<S::SetPlayer>>("SetPlayer");
        Add<&S::Load>("Load");
        Add<&S::GetPercentComplete>("GetPercentComplete");
        Add<&S::EraseGame>("EraseGame");
        Add<&S::PickupToken>("PickupToken");
        Add<&S::PickupMask>("PickupMask");
        Add<&S::PickupGlyph>("PickupGlyph");
        Add<&S::PickupItem>("PickupItem");
        Add<&S::SetCondition>("SetCondition");
        Add<&S::IsConditionSet>("IsConditionSet");
        Add<&S::SetTime>("SetTime");
        Add<&S::GetTime>("GetTime");
        Add<&Read<S::sLevel>>("GetLevel");
        Add<&ReadId<S::sArea>>("GetArea");
        // The start and look that scripts read here are those SwitchArea set last.
        Add<&ReadId<S::sPos>>("GetStart");
        Add<&ReadId<S::sLook>>("GetLook");
        Add<&S::GetTokenCount>("GetTokenCount");
        Add<&S::FindMask>("FindMask");
        Add<&S::FindGlyph>("FindGlyph");
        Add<&S::FindItem>("FindItem");
        Add<&S::FindCinema>("FindCinema");
        Add<&S::FindMaskA>("FindMaskA");
        Add<&S::FindGlyphA>("FindGlyphA");
        Add<&S::FindItemA>("FindItemA");
        // Both cheat switches are looked up in the settings file at each call, not remembered from
        // the start.
        Add<&S::Cheat>("Cheat");
        Add<&S::CheatMenu>("CheatMenu");
        Add<&S::PortalActive>("PortalActive");
        // Writes the static alone: the masks collected through PickupMask and the bits of
        // SetMaskNum are separate records.
        Add<&Write<S::sSaveMask>>("SetMask");
        Add<&Write<S::sSaveGlyph>>("SetGlyph");
        Add<&Write<S::sSaveHealth>>("SetHealth");
        Add<&Write<S::sSaveEnergy>>("SetEnergy");
        Add<&ReadId<S::sSaveRuk>>("GetRuk");
        Add<&Read<S::sSaveMask>>("GetMask");
        Add<&Read<S::sSaveGlyph>>("GetGlyph");
        Add<&Read<S::sSaveHealth>>("GetHealth");
        Add<&Read<S::sSaveEnergy>>("GetEnergy");
        // Without the S:: prefix this is the narrowing wrapper above, as are SetQuest and
        // SetGamma; the member functions take narrower types.
        Add<&QuestComplete>("QuestComplete");
        Add<&SetQuest>("SetQuest");
        Add<&SetMaskNum>("SetMaskNum");
        Add<&SetFlag<S::sGlyphFound>>("SetGlyphFound");
        Add<&SetFlag<S::sStoneFound>>("SetStoneFound");
        Add<&SetFlag<S::sHookFound>>("SetHookFound");
        Add<&Write<S::sAmmoCount>>("SetAmmo");
        Add<&GetMaskNum>("GetMaskNum");
        Add<&FlagIsOne<S::sGlyphFound>>("GetGlyphFound");
        Add<&FlagIsOne<S::sStoneFound>>("GetStoneFound");
        Add<&FlagIsOne<S::sHookFound>>("GetHookFound");
        Add<&Read<S::sAmmoCount>>("GetAmmo");
        // Registered directly, as its argument is a bool; the byte-sized settings below go through
        // ByteArgument.
        Add<&S::SetFog>("SetFog");
        Add<&ByteArgument<S::SetShadowDetail>>("SetShadowDetail");
        Add<&ByteArgument<S::SetParticleDetail>>("SetParticleDetail");
        Add<&SetGamma>("SetGamma");
        Add<&ByteArgument<S::SetSoundVolume>>("SetSoundVolume");
        Add<&ByteArgument<S::SetMusicVolume>>("SetMusicVolume");
        Add<&S::GetFog>("GetFog");
        Add<&S::GetShadowDetail>("GetShadowDetail");
        Add<&S::GetParticleDetail>("GetParticleDetail");
        Add<&S::GetGamma>("GetGamma");
        Add<&S::GetSoundVolume>("GetSoundVolume");
        Add<&S::GetMusicVolume>("GetMusicVolume");
    }
} sSaverRegistration;

} // namespace

// The empty body is enough: a linker takes an object file from a static library only when
// something refers to it, and the registration object in the unnamed namespace cannot be named
// from outside.
void GrLinkSaverScript() {}
