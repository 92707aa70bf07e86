/*
 * Builds two conversation tables as images in which each list is a count and an offset to its
 * rows. The character table is one flat list. The other nests partners, conversations, frames and
 * speech strings: each level is written with unfinished offsets, which are filled in when the
 * level below is appended.
 */
#include "tools/formats/MfConversationTableWriter.h"

#include "tools/formats/MfSLKImageBuilder.h"

namespace {

// Four characters, the first in the high byte; a shorter name is padded with blanks.
MtULong Id(const std::string& text)
{
    MtULong id = 0;
    // "Bo" gives 0x426F2020, and characters past the fourth are ignored. The cast to an unsigned
    // byte keeps a negative char from setting the higher bytes.
    for (std::size_t i = 0; i < 4; ++i)
        id = id << 8 | MtUInt8(i < text.size() ? text[i] : ' ');
    return id;
}

} // namespace

std::vector<MtUInt8> MrBuildConversationCharacterTable(const std::vector<McConvCharacterRow>& rows)
{
    McSLKImageBuilder image;
    const MtULong list = image.PutVector(MtULong(rows.size()), 0);
    // The rows follow the header directly, so the current size is their offset.
    image.SetU32(list + 4, image.Size());
    for (const McConvCharacterRow& row : rows) {
        image.PutU32(Id(row.mCharID));
        image.PutU32(Id(row.mAuxID));
        image.PutFloat(row.mLookHeight);
        for (const float distance : row.mDistances)
            image.PutFloat(distance);
        image.PutFloat(row.mSideOffset);
        image.PutFloat(row.mDepthOffset);
        image.PutU32(row.mAnimCount);
    }
    return image.Bytes();
}

std::vector<MtUInt8> MrBuildConversationTable(const std::vector<McConvPartnerRow>& partners)
{
    McSLKImageBuilder image;
    const MtULong list = image.PutVector(MtULong(partners.size()), 0);
    image.SetU32(list + 4, image.Size());
    std::vector<MtULong> conversationLists;
    for (const McConvPartnerRow& partner : partners) {
        image.PutU32(Id(partner.mRukName));
        image.PutU32(Id(partner.mCharName));
        image.PutU32(Id(partner.mCharCont));
        // Remembers where the list header lies; its offset stays 0 until this partner's
        // conversations are written. A partner row takes 20 bytes, so with two partners the first
        // conversation starts at 8 + 40 = 48.
        conversationLists.push_back(image.PutVector(MtULong(partner.mConversations.size()), 0));
    }
    for (std::size_t p = 0; p < partners.size(); ++p) {
        image.SetU32(conversationLists[p] + 4, image.Size());
        // Starts afresh for each partner, so its indices match that partner's conversations.
        std::vector<MtULong> frameLists;
        for (const McConvRow& conversation : partners[p].mConversations) {
            for (const MtULong value : {conversation.mLineSide, conversation.mCondStart,
                                        conversation.mCondEnd, conversation.mStrLabel, conversation.mStrIdx})
                image.PutU32(value);
            // All conversations of a partner must be written before any of their frames, because a
            // list's rows have to be contiguous.
            frameLists.push_back(image.PutVector(MtULong(conversation.mFrames.size()), 0));
        }
        for (std::size_t c = 0; c < frameLists.size(); ++c) {
            const std::vector<McConvFrameRow>& frames = partners[p].mConversations[c].mFrames;
            image.SetU32(frameLists[c] + 4, image.Size());
            std::vector<MtULong> soundFields;
            for (const McConvFrameRow& frame : frames) {
                for (const MtULong value :
                     {frame.mRukAnim, frame.mCharAnim, frame.mCamPosTarg, frame.mCamDist, frame.mStrOffset})
                    image.PutU32(value);
                // Holds the place of the string's offset, the last word of a 24-byte frame row.
                soundFields.push_back(image.PutOffset(0));
            }
            for (std::size_t f = 0; f < frames.size(); ++f) {
                // The offset points at the marker byte, not at the first speech code behind it.
                image.SetU32(soundFields[f], image.Size());
                image.PutText(("\"" + frames[f].mSound).c_str());
            }
            // The strings are packed without gaps, so the size is brought back to a multiple of
            // four before the next rows.
            image.Align(4);
        }
    }
    return image.Bytes();
}
