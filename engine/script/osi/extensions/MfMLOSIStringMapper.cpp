/*
 * Gives scripts three native functions around the string map. Create loads a table and returns a
 * new mapper; GetString and GetID take that mapper as argument 0 and forward to it. The static
 * registration objects announce the functions when they are constructed, before any script can ask
 * for them by name.
 */
#include "script/osi/extensions/MfMLOSIStringMapper.h"

#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/extensions/MfOSILibrary.h"

McMLOSIStringMapper::McMLOSIStringMapper(const char* name) : mStringMap(McMLOSIStringMap::GetSLKFile(name)) {}

namespace {

// A null mapper word is reported as the script error ahead of the dereference.
const McMLOSIStringMapper& Mapper(MtOSIWord word)
{
    const auto* mapper = MrOSIArgument<McMLOSIStringMapper*>(word);
    if (!mapper)
        MrOSIError("No string mapper");
    return *mapper;
}

} // namespace

#define OSI_UNUSED_FROM_2 (void)a2, (void)a3, (void)a4, (void)a5, (void)a6, (void)a7, (void)a8, (void)a9

OSI_NATIVE(McMLOSIStringMapper, Create)
{
    (void)a1;
    OSI_UNUSED_FROM_2;
    const McFixedStringTemplate<255> name(MrOSIArgument<_McBaseString>(a0));
    return CreateVariant(new McMLOSIStringMapper(name.c_str()));
}
OSI_AUTO_REGISTER(McMLOSIStringMapper, Create, 1, 1, 0x16, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F,
                  0x0F);

OSI_NATIVE(McMLOSIStringMapper, GetString)
{
    OSI_UNUSED_FROM_2;
    return MrOSINewString(Mapper(a0).GetString(MrOSIArgument<MtULong>(a1)));
}
OSI_AUTO_REGISTER(McMLOSIStringMapper, GetString, 2, 2, theOSIType<McMLOSIStringMapper>(), 0x10, 0x0F, 0x0F,
                  0x0F, 0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

OSI_NATIVE(McMLOSIStringMapper, GetID)
{
    OSI_UNUSED_FROM_2;
    // The identifier goes back as a bare number, so a text without a record gives the script the
    // value of kNoIdentifier.
    return CreateVariant(Mapper(a0).GetID(MrOSIArgument<_McBaseString>(a1)).mIdentifier);
}
OSI_AUTO_REGISTER(McMLOSIStringMapper, GetID, 2, 2, theOSIType<McMLOSIStringMapper>(), 0x16, 0x0F, 0x0F, 0x0F,
                  0x0F, 0x0F, 0x0F, 0x0F, 0x0F);

// The empty body is enough: the call to it makes a static link take in this object file,
// registrations included.
void MrOSILinkStringMapper() {}
