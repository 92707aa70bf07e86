// A frame's speech: its two-character codes played one after another from the sound table, in
// the block of the speaker the frame's camera aims at.
#include "tests/cinema/Conversation/ConversationTestSupport.h"

#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"

#include <map>

namespace {

// Sounds without a buffer: none of them is ever playing, so every game frame starts the next code.
class ConversationSpeech : public ConversationStage {
protected:
    ConversationSpeech()
    {
        for (MtULong slot = 30; slot <= 44; ++slot)
            AddSound(slot);
        for (const MtULong slot :
             {176 + 37, 44 + 30, 88 + 30, 132 + 30, 176 + 30, 220 + 30, 352 + 30, 396 + 30})
            AddSound(slot);
    }
    ~ConversationSpeech() override
    {
        for (const auto& entry : mSlots)
            GcStaticSoundsPtrArray::RemoveSoundFromTable(entry.second);
    }
    void AddSound(MtULong slot)
    {
        Gc3DSound* const sound = new Gc3DSound;
        GcStaticSoundsPtrArray::AddSoundToTable(sound, slot);
        mSlots[GcStaticSoundsPtrArray::GetTableSoundPtr(slot)] = slot;
    }
    // The slot of the sound each game frame starts; -1 for none.
    std::vector<int> Speech(int frames)
    {
        std::vector<int> slots;
        for (int i = 0; i < frames; ++i) {
            mEngine->Process(0.0, 0.01);
            slots.push_back(mEngine->mSpeechSound ? int(mSlots.at(mEngine->mSpeechSound)) : -1);
        }
        return slots;
    }
    std::map<Gc3DSound*, MtULong> mSlots;
};

TEST_F(ConversationSpeech, CodesPlayOneAfterAnotherFromTheSpeakersBlock)
{
    const struct {
        const char* sound;
        MtULong target;
        std::vector<int> slots;
    } cases[] = {
        // The hero's block starts at 176; a1 is 30 in, r4 37.
        {"a1r4", kConvRuk, {206, 213, 213}},
        // A speaker the block table does not know uses the first block.
        {"a1r4", kConvChar, {30, 37, 37}},
        {"x1a1", kConvChar, {-1, 30, 30}},
        {"p3", kConvChar, {44, 44}},
        // An odd string's last letter has no digit, and the walk ends with the string.
        {"a1r", kConvChar, {30, -1, -1}},
        {"", kConvChar, {-1, -1}},
        // Every code of the table, in its order.
        {"a1a2a3q1q2q3s1s2s3c1c2c3p1p2p3r1r2r3r4r5r6", kConvChar, {30, 31, 32, 34, 35, 36, 32, 33, 34, 42, 43,
                                                                   43, 43, 44, 44, 36, 38, 40, 37, 39, 41}},
    };
    for (const auto& c : cases) {
        McConvRow conversation{kConvRight, 0, 0, 0, 0, {{0, 0, kConvHead | c.target, 2, 0, c.sound}}};
        Load({conversation});
        mEngine->ForceConversation(kPartner);
        ASSERT_TRUE(mEngine->mInConversation) << c.sound;
        EXPECT_EQ(Speech(int(c.slots.size())), c.slots) << c.sound << " aimed at " << c.target;
        mEngine->Cleanup();
        GcSaver::ResetData();
    }
}

// Each speaker of the content has its own block of the sound table; some share one.
TEST_F(ConversationSpeech, EachSpeakerSpeaksFromItsOwnBlock)
{
    const struct {
        const char* speaker;
        int block;
    } cases[] = {
        {"uvno", 0},   {"vyra", 44},  {"drav", 88},  {"ysel", 132}, {"fenu", 176},
        {"vask", 220}, {"wvri", 352}, {"vlgr", 352}, {"1sav", 352}, {"grub", 396},
    };
    for (const auto& c : cases) {
        std::vector<McConvCharacterRow> speakers = MrTestSpeakers();
        speakers.push_back({c.speaker, "none", 0.75f, {11, 12, 13, 14}, 0.125f, 0.375f, 6});
        WriteFile(mRoot / "Data/conv_Char.slb", MrBuildConversationCharacterTable(speakers));
        WriteFile(mRoot / "Data/Conversations/lev1/are2_CONV.slb",
                  MrBuildConversationTable(
                      {{"fenu",
                        c.speaker,
                        "crtr",
                        {{kConvRight, 0, 0, 0, 0, {{0, 0, kConvHead | kConvChar, 2, 0, "a1"}}}}}}));
        mEngine = new GcConversationEngine;
        mEngine->LoadConversation(_McBaseString("lev1"), _McBaseString("are2"));
        mEngine->ForceConversation(kPartner);
        ASSERT_TRUE(mEngine->mInConversation) << c.speaker;
        EXPECT_EQ(Speech(1), std::vector<int>{c.block + 30}) << c.speaker;
        mEngine->Cleanup();
        GcSaver::ResetData();
    }
}

} // namespace
