#include "cinema/Conversation/GfConversationLoader.h"

#include "Area/Save/GfSaver.h"
#include "Directors/GfAreaDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "Object/Moveables/GfObjectMoveInterpreter.h"
#include "cinema/Conversation/GfConversationText.h"
#include "foundation/MfRandom.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterLoader.h"

#include <cstring>

void GcConversationLoader::InitConversation() const
{
    gConvInfo.clear();
    // A partner is built aside and appended whole, so that an error keeps the partners read
    // before it and no half partner.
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
            GtConvInfo info{conversation.U32(4),  conversation.U32(8),  conversation.U32(0),
                            conversation.U32(12), conversation.U32(16), {}};
            const McSLKVector<McSLKRecord> frames(conversation.Record(20), kFrameRowSize);
            CheckRows(frames, kFrameRowSize);
            for (MtULong f = 0; f < frames.Count(); ++f)
                info.frameData.push_back(MakeFrame(frames[f], info));
            partner.convData.push_back(std::move(info));
        }
        gConvInfo.push_back(std::move(partner));
        MarkUntalked(gConvInfo.back());
    }
}

GtConvFrame GcConversationLoader::MakeFrame(const McSLKRecord& frame, const GtConvInfo& conversation)
{
    GtConvFrame made;
    made.rukAnim = frame.U32(0);
    made.charAnim = frame.U32(4);
    made.camPosTarg = frame.U32(8);
    made.camDist = frame.U32(12);
    made.strOffset = frame.U32(16);
    McFixedStringTemplate<255> text;
    GcAreaDirector::GetString(conversation.strLabel, conversation.strIdx, made.strOffset, text);
    GrWrapConversationText(text, made.textLines);
    // The stored string's first character is a marker; an empty one holds no codes at all.
    const char* sound = frame.Text(20);
    if (sound[0])
        ++sound;
    // The table's speech strings hold at most 254 characters, one less than the string could.
    if (std::strlen(sound) > kMaxSoundLength)
        MrThrow(kOutOfRange, kNoQualifier);
    made.sound = sound;
    return made;
}

void GcConversationLoader::MarkUntalked(const GtConvChar& partner)
{
    if (GcSaver::GetConvNum(partner.charCont) != 255)
        return;
    for (const McIdentifier id : GcAreaDirector::sObjIDs) {
        if (id != partner.charCont)
            continue;
        // Only a moveable object has a place to mark; hives and areas share the list.
        const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(id));
        if (!object || !object->mMoveInterpreter)
            continue;
        if (GcEmitter* const emitter = GcEmitter::Create(kUntalkedEmitterClass)) {
            emitter->Set(object->mMoveInterpreter->mPosition, true, nullptr);
            GcEmitterLoader::Add(GcAreaDirector::sCurAreaID, emitter);
        }
    }
}

GtConvChar* GcConversationLoader::GetConvChar(MtULong id)
{
    for (GtConvChar& partner : gConvInfo)
        if (partner.charCont.mIdentifier == id)
            return &partner;
    return nullptr;
}

GtConvInfo* GcConversationLoader::GetConversation(MtULong id, unsigned char n)
{
    GtConvChar* const partner = GetConvChar(id);
    if (!partner || partner->convData.empty())
        return nullptr;
    const std::size_t count = partner->convData.size();
    if (n < count)
        return &partner->convData[n];
    // Read as unsigned, so that a negative draw still picks one of the conversations.
    return &partner->convData[MtULong(MrRandom(McIdentifier(0))) % count];
}
