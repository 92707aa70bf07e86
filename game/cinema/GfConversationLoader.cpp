/*
 * Turns the table image into gConvInfo by walking nested rows: partners, then their conversations,
 * then the frames, which are checked here but not copied.
 */
#include "cinema/GfConversationLoader.h"

#include "cinema/GfConversationData.h"

void GcConversationLoader::InitConversation() const
{
    // Emptied before the first check, so an error raised by a bad row leaves none of the earlier
    // table's partners behind.
    gConvInfo.clear();
    // Built aside so that a damaged table leaves no half list.
    std::vector<GtConvChar> partners;
    const McSLKVector<McSLKRecord> characters(Root(), kCharRowSize);
    CheckRows(characters, kCharRowSize);
    for (MtULong c = 0; c < characters.Count(); ++c) {
        const McSLKRecord character = characters[c];
        GtConvChar partner;
        partner.rukName = McIdentifier(character.U32(0));
        partner.charName = McIdentifier(character.U32(4));
        partner.charCont = McIdentifier(character.U32(8));
        const McSLKVector<McSLKRecord> conversations(character.Record(12), kConvRowSize);
        CheckRows(conversations, kConvRowSize);
        for (MtULong n = 0; n < conversations.Count(); ++n) {
            const McSLKRecord conversation = conversations[n];
            CheckRows(McSLKVector<McSLKRecord>(conversation.Record(20), kFrameRowSize), kFrameRowSize);
            // The row keeps lineSide first while GtConvInfo puts the conditions first, hence the
            // offsets 4, 8, 0, 12, 16.
            partner.convData.push_back({conversation.U32(4), conversation.U32(8), conversation.U32(0),
                                        conversation.U32(12), conversation.U32(16)});
        }
        partners.push_back(std::move(partner));
    }
    gConvInfo = std::move(partners);
}
