#pragma once
// An area's conversation table: per partner the hero's and the partner's speaker keys, the
// partner object and its conversations, each with its frames. The prepared partners live in
// gConvInfo, which the lookups read whichever table they are called on.

#include "cinema/Conversation/GfConversationData.h"
#include "foundation/MfSLKManager.h"

class GcConversationLoader : public McSLKFile {
public:
    static constexpr MtULong kCharRowSize = 20;
    static constexpr MtULong kConvRowSize = 28;
    static constexpr MtULong kFrameRowSize = 24;
    // The particle class that marks a partner object not yet talked to.
    static constexpr MtULong kUntalkedEmitterClass = 5;
    static constexpr std::size_t kMaxSoundLength = 254;

    explicit GcConversationLoader(const char* name) : McSLKFile(name) {}
    // The empty table edit mode starts from when the area has none: the file name "newFile", no
    // rows, and no partners.
    GcConversationLoader();
    // A table made empty takes the partners with it.
    ~GcConversationLoader() override;

    // A fresh image of the table; kFileOpen when it is found nowhere.
    static McAutoRefPtr<GcConversationLoader> GetSLKFile(const char* path)
    {
        return McSLKManager::GetSLKFile<GcConversationLoader>(path);
    }

    // Rebuilds the area's partners from this table, each frame's text fetched from the area's
    // string table and wrapped, and marks the partner objects never talked to in this area
    // with an emitter. A table whose rows leave the image raises kFileBad, a speech string of
    // more than 254 characters kOutOfRange; either keeps the partners read before it.
    void InitConversation() const;

    // The first partner whose object is id; null when none.
    static GtConvChar* GetConvChar(MtULong id);
    // Conversation n of the partner id, or a random one of its conversations when n is past
    // the last; null for an unknown partner or one without conversations.
    static GtConvInfo* GetConversation(MtULong id, unsigned char n);

    // Edit mode's changes to the partners' records, whichever table they are called on. Position
    // 255, or one past the last element, appends; a remove at a position past the last element
    // changes nothing. Elements behind the position move, so pointers into the list go stale.
    //
    // A new frame: no text, no speech, and the numbers of the frame at the position (the last
    // one when appending), or, in a conversation without frames, 0, 0, kConvBoth | kConvSide, 0.
    static void Insert(GtConvInfo* conversation, unsigned char position);
    static void Remove(GtConvInfo* conversation, unsigned char position);
    // A new conversation: line kConvRight, condition kConvRandom, no end condition, no text, and
    // one new frame.
    static void Insert(GtConvChar* character, unsigned char position);
    static void Remove(GtConvChar* character, unsigned char position);
    // Appends a partner with one new conversation.
    static void Insert(MtULong rukName, MtULong charName, MtULong charCont);

    static constexpr unsigned char kAppend = 255;

private:
    static GtConvFrame MakeFrame(const McSLKRecord& frame, const GtConvInfo& conversation);
    static void MarkUntalked(const GtConvChar& partner);

    const bool mMadeEmpty = false;
};
