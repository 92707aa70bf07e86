/*
 * Gives scripts and the game's own code the same four helpers. Each static method does the work,
 * and a native of the same name unpacks the argument words, calls it and packs the result as a
 * variant. Identifiers cross into scripts as plain integers, so the natives hand out mIdentifier
 * and take an MtULong back in.
 */
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include "foundation/MfTimer.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/extensions/MfOSILibrary.h"

McIdentifier McMLOSIFoundation::StringToIdentifier(_McBaseString text)
{
    // Copying through c_str() is what ends the text at its first NUL before the conversion sees
    // it.
    const McFixedStringTemplate<255> copy(text.c_str());
    return McOSISystem::ConvertStringToID(copy);
}

McIdentifier McMLOSIFoundation::HashString(_McBaseString text)
{
    return MrHashString(text);
}

const McFixedStringTemplate<255> McMLOSIFoundation::IdentifierToString(McIdentifier id)
{
    const MtULong v = id.mIdentifier;
    // 0x41424344 becomes 'A', 'B', 'C', 'D'; shifting keeps this order whatever the byte order of
    // the machine.
    const char bytes[5] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v), 0};
    McFixedStringTemplate<255> text;
    text.Init(bytes, 4);
    // Init took all four bytes, zeros included; rebuilding from c_str() drops everything from the
    // first zero byte on, so 0x41420043 gives "AB".
    return McFixedStringTemplate<255>(text.c_str());
}

double McMLOSIFoundation::GetSeconds()
{
    return MrGetSeconds(true);
}

// Leaves out a0 because most natives here read it; GetSeconds, which takes nothing, casts it
// itself.
#define OSI_UNUSED_FROM_1                                                                                    \
    (void)a1, (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9

OSI_NATIVE(McMLOSIFoundation, StringToIdentifier)
{
    OSI_UNUSED_FROM_1;
    return CreateVariant(McMLOSIFoundation::StringToIdentifier(MrOSIArgument<_McBaseString>(a0)).mIdentifier);
}
OSI_AUTO_REGISTER(McMLOSIFoundation, StringToIdentifier, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F);

OSI_NATIVE(McMLOSIFoundation, HashString)
{
    OSI_UNUSED_FROM_1;
    return CreateVariant(McMLOSIFoundation::HashString(MrOSIArgument<_McBaseString>(a0)).mIdentifier);
}
OSI_AUTO_REGISTER(McMLOSIFoundation, HashString, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIFoundation, IdentifierToString)
{
    OSI_UNUSED_FROM_1;
    return CreateVariant(McMLOSIFoundation::IdentifierToString(MrOSIArgument<MtULong>(a0)));
}
OSI_AUTO_REGISTER(McMLOSIFoundation, IdentifierToString, 1, 1, 0x10, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F);

OSI_NATIVE(McMLOSIFoundation, GetSeconds)
{
    (void)a0;
    OSI_UNUSED_FROM_1;
    return CreateVariant(McMLOSIFoundation::GetSeconds());
}
OSI_AUTO_REGISTER(McMLOSIFoundation, GetSeconds, 0, 0, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

// Has no work to do: a reference to it from another file makes the linker take this object file
// out of a static library, and the registrations above with it.
void MrOSILinkFoundation() {}
