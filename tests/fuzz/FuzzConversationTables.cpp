// The conversation tables from arbitrary bytes: as an area's table, its partners built and each
// one's conversations chosen; as the character table, a speaker's row looked up.
#include "MfFuzzFile.h"

#include "cinema/Conversation/GfConversationCharacter.h"
#include "cinema/Conversation/GfConversationData.h"
#include "cinema/Conversation/GfConversationLoader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    MrWriteFuzzFile("conv.slb", data, size);
    MrGuard([] {
        GcConversationLoader::GetSLKFile("Root/conv.slb")->InitConversation();
        for (const GtConvChar& partner : gConvInfo)
            for (const unsigned char n : {0, 1, 255})
                if (const GtConvInfo* conversation =
                        GcConversationLoader::GetConversation(partner.charCont.mIdentifier, n))
                    for (const GtConvFrame& frame : conversation->frameData)
                        (void)frame.sound.length();
    });
    MrGuard([] {
        const McAutoRefPtr<GcConversationCharacter> speakers =
            GcConversationCharacter::GetSLKFile("Root/conv.slb");
        for (const MtULong id : {MrFourCC("fenu"), MrFourCC("grub"), MtULong(0)})
            (void)speakers->GetCharInfo(id);
    });
    gConvInfo.clear();
    MrInitFileManager(true);
    return 0;
}
