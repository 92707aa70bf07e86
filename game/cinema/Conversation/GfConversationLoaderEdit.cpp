// Edit mode's changes to the area's partners: frames, conversations and partners inserted and
// removed in place.
#include "cinema/Conversation/GfConversationLoader.h"

namespace {

// Where an insert at the position goes: before that element, or at the end.
template <class T> typename std::vector<T>::iterator InsertPoint(std::vector<T>& list, unsigned char position)
{
    // 255 is tested by itself because in a list of more than 255 elements it would otherwise name
    // a real place. With three elements, position 1 goes before the second, and 3 or 255 goes to
    // the end.
    if (position == GcConversationLoader::kAppend || position >= list.size())
        return list.end();
    return list.begin() + position;
}

template <class T> void EraseAt(std::vector<T>& list, unsigned char position)
{
    if (position < list.size())
        list.erase(list.begin() + position);
}

} // namespace

GcConversationLoader::GcConversationLoader() : McSLKFile("newFile"), mMadeEmpty(true)
{
    gConvInfo.clear();
}

GcConversationLoader::~GcConversationLoader()
{
    // A table read from a file leaves the shared list alone, which may hold another table's
    // partners by then.
    if (mMadeEmpty)
        gConvInfo.clear();
}

void GcConversationLoader::Insert(GtConvInfo* conversation, unsigned char position)
{
    std::vector<GtConvFrame>& frames = conversation->frameData;
    GtConvFrame frame;
    frame.camPosTarg = kConvBoth | kConvSide;
    if (!frames.empty()) {
        const auto at = InsertPoint(frames, position);
        // The numbers are copied out before the insert, which can move the elements and leave this
        // reference dangling. With frames A and B, position 1 copies B and goes before it, while 2
        // or 255 copies B and goes last.
        const GtConvFrame& model = at == frames.end() ? frames.back() : *at;
        frame.rukAnim = model.rukAnim;
        frame.charAnim = model.charAnim;
        frame.camPosTarg = model.camPosTarg;
        frame.camDist = model.camDist;
    }
    frames.insert(InsertPoint(frames, position), std::move(frame));
}

void GcConversationLoader::Remove(GtConvInfo* conversation, unsigned char position)
{
    EraseAt(conversation->frameData, position);
}

void GcConversationLoader::Insert(GtConvChar* character, unsigned char position)
{
    GtConvInfo conversation{kConvRandom, 0, kConvRight, 0, 0, {}};
    // The conversation gets its frame before it joins the list, so no partner receives one without
    // frames.
    Insert(&conversation, 0);
    character->convData.insert(InsertPoint(character->convData, position), std::move(conversation));
}

void GcConversationLoader::Remove(GtConvChar* character, unsigned char position)
{
    EraseAt(character->convData, position);
}

void GcConversationLoader::Insert(MtULong rukName, MtULong charName, MtULong charCont)
{
    GtConvChar partner{{}, McIdentifier(rukName), McIdentifier(charName), McIdentifier(charCont)};
    Insert(&partner, 0);
    // GetConvChar returns the first match, so a second partner with the same charCont is not found
    // through it.
    gConvInfo.push_back(std::move(partner));
}
