// Edit mode's changes to the partners' records: where inserted frames and conversations go and
// what they start with, removes by position, and frames copied with their own strings.
#include "cinema/Conversation/GfConversationLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Frames told apart by their shot size; one made here has no text offset and shows as "+n".
GtConvInfo ThreeFrames()
{
    GtConvInfo conversation;
    for (MtULong i = 1; i <= 3; ++i) {
        GtConvFrame frame;
        frame.rukAnim = i;
        frame.charAnim = i;
        frame.camPosTarg = kConvRuk | kConvHead;
        frame.camDist = i;
        // The offsets are 11, 12 and 13, none of them 0, so a frame with offset 0 in a result
        // can't be one of these three.
        frame.strOffset = 10 + i;
        frame.sound = "a1";
        conversation.frameData.push_back(frame);
    }
    return conversation;
}

std::string Frames(const GtConvInfo& conversation)
{
    std::string frames;
    for (const GtConvFrame& frame : conversation.frameData) {
        frames += frames.empty() ? "" : " ";
        frames += (frame.strOffset == 0 ? "+" : "") + std::to_string(frame.camDist);
    }
    return frames;
}

TEST(ConversationLoaderEdit, FramesGoBeforeThePositionOrAtTheEndAndCopyTheirNeighbour)
{
    // The position names the frame to insert before, and that same frame is copied: inserting at 2
    // puts a copy of frame 3 ahead of it. From 3 up there is no frame at the position, so the
    // insert goes at the end and copies the last frame, while a remove changes nothing.
    const struct {
        bool insert;
        unsigned char position;
        const char* frames;
    } cases[] = {
        {true, 0, "+1 1 2 3"},   {true, 2, "1 2 +3 3"},   {true, 3, "1 2 3 +3"},
        {true, 255, "1 2 3 +3"}, {true, 200, "1 2 3 +3"}, {false, 0, "2 3"},
        {false, 2, "1 2"},       {false, 3, "1 2 3"},     {false, 255, "1 2 3"},
    };
    for (const auto& c : cases) {
        GtConvInfo conversation = ThreeFrames();
        if (c.insert)
            GcConversationLoader::Insert(&conversation, c.position);
        else
            GcConversationLoader::Remove(&conversation, c.position);
        EXPECT_EQ(Frames(conversation), c.frames)
            << (c.insert ? "insert at " : "remove at ") << int(c.position);
        // An inserted frame is found by its zero offset; after a remove there is none, and the
        // loop checks nothing.
        for (const GtConvFrame& frame : conversation.frameData) {
            if (frame.strOffset != 0)
                continue;
            // ThreeFrames gives a frame the same number in both animations and the distance, so
            // equality here shows that all three came from one neighbour.
            EXPECT_EQ(frame.rukAnim, frame.camDist) << "the numbers of the frame copied";
            EXPECT_EQ(frame.charAnim, frame.camDist);
            EXPECT_EQ(frame.camPosTarg, kConvRuk | kConvHead);
            // The neighbour's sound is "a1", so an empty one shows that the strings are left out
            // of the copy.
            EXPECT_TRUE(frame.sound.empty());
            for (const auto& line : frame.textLines)
                EXPECT_TRUE(line.empty());
        }
    }
    // With no neighbour to copy, the frame gets default values, and position 4 in an empty list
    // still adds it.
    GtConvInfo empty;
    GcConversationLoader::Insert(&empty, 4);
    ASSERT_EQ(empty.frameData.size(), 1u);
    const GtConvFrame& made = empty.frameData[0];
    EXPECT_EQ(std::vector<MtULong>({made.rukAnim, made.charAnim, made.camPosTarg, made.camDist}),
              std::vector<MtULong>({0, 0, kConvBoth | kConvSide, 0}));
}

TEST(ConversationLoaderEdit, ConversationsAndPartnersStartWithOneDefaultFrame)
{
    // The existing conversations have labels 1 and 2 and a new one has 0, so the order of the
    // labels shows where the insert went.
    const struct {
        bool insert;
        unsigned char position;
        std::vector<MtULong> labels;
    } cases[] = {
        {true, 0, {0, 1, 2}}, {true, 1, {1, 0, 2}}, {true, 2, {1, 2, 0}}, {true, 255, {1, 2, 0}},
        {false, 0, {2}},      {false, 1, {1}},      {false, 2, {1, 2}},   {false, 255, {1, 2}},
    };
    for (const auto& c : cases) {
        GtConvChar partner;
        partner.convData = {GtConvInfo{0, 0, kConvLeft, 1, 0, {}}, GtConvInfo{0, 0, kConvLeft, 2, 0, {}}};
        if (c.insert)
            GcConversationLoader::Insert(&partner, c.position);
        else
            GcConversationLoader::Remove(&partner, c.position);
        std::vector<MtULong> labels;
        for (const GtConvInfo& conversation : partner.convData)
            labels.push_back(conversation.strLabel);
        EXPECT_EQ(labels, c.labels) << (c.insert ? "insert at " : "remove at ") << int(c.position);
    }

    // The partners are global and outlive a test, so they are cleared before the count is checked
    // and again at the end.
    gConvInfo.clear();
    GcConversationLoader::Insert(MrFourCC("fenu"), MrFourCC("crtr"), MrFourCC("cnt7"));
    ASSERT_EQ(gConvInfo.size(), 1u);
    const GtConvChar& partner = gConvInfo[0];
    EXPECT_EQ(std::vector<MtULong>(
                  {partner.rukName.mIdentifier, partner.charName.mIdentifier, partner.charCont.mIdentifier}),
              std::vector<MtULong>({MrFourCC("fenu"), MrFourCC("crtr"), MrFourCC("cnt7")}));
    ASSERT_EQ(partner.convData.size(), 1u);
    const GtConvInfo& conversation = partner.convData[0];
    EXPECT_EQ(std::vector<MtULong>({conversation.lineSide, conversation.condStart, conversation.condEnd,
                                    conversation.strLabel, conversation.strIdx}),
              std::vector<MtULong>({kConvRight, kConvRandom, 0, 0, 0}));
    // One frame, with no text offset and a distance of 0.
    EXPECT_EQ(Frames(conversation), "+0");
    gConvInfo.clear();
}

TEST(ConversationLoaderEdit, AnEmptyTableEmptiesThePartnersAndTakesThemWithIt)
{
    // Two partners are put in first, so that the empty table has something to clear when it is
    // made.
    gConvInfo.resize(2);
    {
        const McAutoRefPtr<GcConversationLoader> table = new GcConversationLoader;
        EXPECT_STREQ(table->GetFileName().c_str(), "newFile");
        EXPECT_TRUE(gConvInfo.empty());
        // This partner is added while the table is alive; the list being empty after the scope
        // shows that the table's end clears it too.
        GcConversationLoader::Insert(1, 2, 3);
    }
    EXPECT_TRUE(gConvInfo.empty());
    gConvInfo.resize(1);
    {
        // Given a file name, the table leaves the one partner alone both when it is made and when
        // it goes.
        const McAutoRefPtr<GcConversationLoader> table = new GcConversationLoader("are1_CONV.slb");
    }
    EXPECT_EQ(gConvInfo.size(), 1u) << "a loaded table leaves them";
    gConvInfo.clear();
}

TEST(ConversationLoaderEdit, ACopiedFrameOwnsItsStrings)
{
    // The temporary conversation is gone after this statement, so the frame must already hold
    // strings of its own.
    GtConvFrame frame = ThreeFrames().frameData[0];
    frame.textLines[2] = "LINE";
    GtConvFrame copy(frame);
    // The source is changed after the copy; strings shared between the two would show the new text
    // in the copy as well.
    frame.textLines[2] = "CHANGED";
    frame.sound = "r4";
    EXPECT_STREQ(copy.textLines[2].c_str(), "LINE");
    EXPECT_STREQ(copy.sound.c_str(), "a1");
    // Unlike an inserted frame, a plain copy keeps its text offset, here 10 + 1.
    EXPECT_EQ(copy.strOffset, 11u);
}

} // namespace
