// The conversation engine's edit mode: the talk key opening and closing the editor over the
// partner's conversation (adding an entry for a partner that has none), the editor's frame and
// conversation commands carried out on the records, and what the edits change in later play.
#include "overlay/Fonts/MfTextObject.h"
#include "tests/editor/Conversation/ConversationEditStage.h"

#include <string>
#include <utility>

namespace {

using MtEvents = std::vector<std::pair<MtLong, MtLong>>;
// The partner in every test here. Both the loader's entries and the saver's conversation numbers
// are looked up by it.
const McIdentifier kCreature{MrFourCC("crtr")};

// The frames of the conversation shown: each one's shot size, with "+" for a frame made in edit
// mode (it has no text).
std::string Frames(const GtConvInfo* conversation)
{
    // Shots 1 2 3 with a copy of the first put before them read "1+ 1 2 3". The mark rests on the
    // first text line alone, so a frame from the table needs a text to go unmarked.
    std::string frames;
    for (const GtConvFrame& frame : conversation->frameData)
        frames += (frames.empty() ? "" : " ") + std::to_string(frame.camDist) +
                  (frame.textLines[0].empty() ? "+" : "");
    return frames;
}

TEST_F(ConversationEditStage, TheTalkKeyOpensTheEditorOverThePartnerOnlyAndClosesIt)
{
    const std::vector<McConvRow> table = {MrEditConversation(2)};
    const std::vector<McConvRow> none;
    // The last two columns tell the refusals apart. With no partner in reach the engine does not
    // even make an editor; with a partner but nothing to edit the editor is made and stays shut.
    // The partners column counts the entries afterwards: a partner missing from the table adds
    // one, making 2, but a partner without a speaker row adds none.
    const struct {
        const char* name;
        const std::vector<McConvRow>* conversations;
        const char* tablePartner;
        bool creatureRow;
        float creatureZ;
        bool opens;
        const char* frames;
        bool editorMade;
        std::size_t partners;
    } cases[] = {
        {"the partner's conversation", &table, "crtr", true, 3.0f, true, "1 2", true, 1},
        {"no partner in reach", &table, "crtr", true, 30.0f, false, "", false, 1},
        {"a partner without an entry gets one", &table, "else", true, 3.0f, true, "0+", true, 2},
        {"an area without a table gets an empty one", nullptr, "", true, 3.0f, true, "0+", true, 1},
        {"a partner with neither an entry nor a speaker row", nullptr, "", false, 3.0f, false, "", true, 0},
        {"a partner whose entry has no conversation", &none, "crtr", true, 3.0f, false, "", true, 1},
    };
    for (const auto& c : cases) {
        Load(c.conversations, c.creatureRow, c.tablePartner);
        // Set after the load and before the key, because the partner is looked for when the key is
        // pressed. 3 units is within reach and 30 is not.
        mPartner->mMoveInterpreter->mPosition = {0, 0, c.creatureZ};
        Talk();
        EXPECT_EQ(mEngine->mEditMode, c.opens) << c.name;
        EXPECT_EQ(mEngine->mInConversation, c.opens) << c.name;
        EXPECT_EQ(mEngine->mEditor != nullptr, c.editorMade) << c.name;
        // {32, 0} is the script's event for opening and {33, 0} the one for closing. A refused
        // opening must send neither.
        EXPECT_EQ(MoveScriptLog::Events(), (c.opens ? MtEvents{{32, 0}} : MtEvents{})) << c.name;
        EXPECT_EQ(gConvInfo.size(), c.partners) << c.name;
        // A case that stayed shut has no shown conversation to look at and nothing to close.
        if (!c.opens)
            continue;
        ASSERT_NE(mEngine->mConversation, nullptr) << c.name;
        EXPECT_EQ(Frames(mEngine->mConversation), c.frames) << c.name;
        // An entry made on the spot has to name both speakers just as one from the table does, so
        // the same checks serve both kinds.
        const GtConvChar* entry = GcConversationLoader::GetConvChar(kCreature.mIdentifier);
        ASSERT_NE(entry, nullptr) << c.name;
        EXPECT_EQ(entry->rukName, McIdentifier(MrFourCC("fenu"))) << c.name;
        EXPECT_EQ(entry->charName, kCreature) << c.name;
        GcConversationEditor& editor = Editor();
        EXPECT_TRUE(editor.mActive) << c.name;
        EXPECT_EQ(editor.mConvInfo, mEngine->mConversation) << c.name;
        // The editor points at the record itself and not at a copy, so its edits land in the
        // conversation that is played later.
        EXPECT_EQ(editor.mFrame, &mEngine->mConversation->frameData[0]) << c.name;
        // Numbers are shown from 1 with two digits, while the engine counts from 0.
        EXPECT_STREQ(editor.mConvNumText->mString.c_str(), "01") << c.name;
        EXPECT_STREQ(editor.mFrameNumText->mString.c_str(), "01") << c.name;
        // The hero takes no input while the editor is open; closing has to give it back, which is
        // checked below.
        EXPECT_EQ(mHero->GetInputState(), kNoInput) << c.name;
        EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kConversationMode) << c.name;

        // The same key, now in edit mode, closes. The reference taken above lets the test see that
        // the engine keeps the same editor for the next opening.
        Talk();
        EXPECT_FALSE(mEngine->mEditMode) << c.name;
        EXPECT_FALSE(mEngine->mInConversation) << c.name;
        EXPECT_FALSE(editor.mActive) << c.name;
        EXPECT_EQ(mEngine->mEditor, &editor) << c.name << ": the editor is kept";
        EXPECT_EQ(mEngine->mPartnerKind, GcConversationEngine::kNoPartner) << c.name;
        EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{32, 0}, {33, 0}})) << c.name << ": no partner event";
        EXPECT_EQ(mHero->GetInputState(), kNormalInput) << c.name;
        EXPECT_EQ(mCamera->GetCameraAIMode(), GcZorvCamera::kFollowMode) << c.name;
        EXPECT_FLOAT_EQ(mCamera->mFieldOfView, 0.7853982f) << c.name;
        // The engine goes and the saved conversation numbers are cleared, so the next case begins
        // at conversation 0 with nothing open.
        mEngine = nullptr;
        GcSaver::ResetData();
    }
}

TEST_F(ConversationEditStage, WithoutTheEditorLibraryInstalledEditModeStaysShut)
{
    const std::vector<McConvRow> table = {MrEditConversation(2)};
    Load(&table);
    // The engine makes its editor through this static maker. The stage's constructor has already
    // installed one, so it has to be taken away here.
    GcConversationEditorFace::sMaker = nullptr;
    // Read before the key, since opening would set the input to kNoInput. The refusal has to come
    // before the hero is touched.
    const auto input = mHero->GetInputState();
    Talk();
    EXPECT_FALSE(mEngine->mEditMode);
    EXPECT_FALSE(mEngine->mInConversation);
    EXPECT_EQ(mEngine->mEditor, nullptr);
    EXPECT_EQ(mHero->GetInputState(), input) << "the hero keeps its input";
    EXPECT_EQ(MoveScriptLog::Events(), MtEvents{});

    // The engine is the same one that just refused, so the failed try must leave nothing behind
    // that keeps edit mode shut.
    GrInstallConversationEditor();
    Talk();
    EXPECT_TRUE(mEngine->mEditMode) << "installed, the same key opens it";
    EXPECT_TRUE(Editor().mActive);
}

TEST_F(ConversationEditStage, WhileEditingTheTalkKeyOnlyClosesAndNothingElseStarts)
{
    const std::vector<McConvRow> table = {MrEditConversation(2)};
    Load(&table);
    Talk();
    ASSERT_TRUE(mEngine->mEditMode);
    // With the switch off the key would normally start or advance a conversation. During an edit
    // it must do neither, and it does not close the editor either.
    mEngine->mEditEnabled = false;
    Talk();
    // Naming a partner outright is ignored as well. A conversation started now would replace the
    // one the editor points into.
    mEngine->ForceConversation(kCreature);
    EXPECT_TRUE(mEngine->mEditMode) << "the switch off, the key does nothing while editing";
    EXPECT_EQ(mEngine->mFrame, 0u);
    EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{32, 0}}));

    // Unlike the key or the exit command, this closes without the {33, 0} event, though the hero
    // still gets its input back.
    mEngine->Cleanup();
    EXPECT_FALSE(mEngine->mEditMode) << "an area cleaned up closes the editor";
    EXPECT_FALSE(mEngine->mInConversation);
    EXPECT_FALSE(Editor().mActive);
    EXPECT_EQ(mEngine->mConversation, nullptr);
    EXPECT_EQ(mHero->GetInputState(), kNormalInput);
    // The list still holds only the opening's event.
    EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{32, 0}})) << "quietly";
}

TEST_F(ConversationEditStage, TheEditorsCommandsStepInsertAndRemoveFramesAndConversations)
{
    // Conversation 0 with shots 1 2 3, conversation 1 with shots 1 2.
    const std::vector<McConvRow> table = {MrEditConversation(3), MrEditConversation(2)};
    using C = GeFrameChange;
    // Each command gets a game frame of its own. The conversation and frame columns count from 0,
    // and frames lists the shown conversation afterwards. An inserted record takes the current
    // position, so the index stays and the old one moves back; an appended one is shown at the
    // end, so three frames give index 3. Removing the last shows the one before, index 2 to 1.
    // Changing the conversation returns to frame 0, and the ends do not wrap.
    const struct {
        const char* name;
        std::vector<C> commands;
        int conversation;
        MtUInt16 frame;
        const char* frames;
        std::size_t conversations;
    } cases[] = {
        {"previous at the first frame", {kPrevFrame}, 0, 0, "1 2 3", 2},
        {"next past the last frame", {kNextFrame, kNextFrame, kNextFrame}, 0, 2, "1 2 3", 2},
        {"next then previous", {kNextFrame, kPrevFrame}, 0, 0, "1 2 3", 2},
        {"insert at the first frame copies its shot", {kInsertFrame}, 0, 0, "1+ 1 2 3", 2},
        {"insert before the second frame", {kNextFrame, kInsertFrame}, 0, 1, "1 2+ 2 3", 2},
        {"append copies the last shot", {kAppendFrame}, 0, 3, "1 2 3 3+", 2},
        {"remove the first frame", {kRemoveFrame}, 0, 0, "2 3", 2},
        {"remove the last frame shows the one before",
         {kNextFrame, kNextFrame, kRemoveFrame},
         0,
         1,
         "1 2",
         2},
        {"the only frame stays", {kRemoveFrame, kRemoveFrame, kRemoveFrame}, 0, 0, "3", 2},
        {"next conversation", {kNextFrame, kNextConversation}, 1, 0, "1 2", 2},
        {"next at the last conversation reloads it",
         {kNextConversation, kNextFrame, kNextConversation},
         1,
         0,
         "1 2",
         2},
        {"previous at the first conversation reloads it", {kNextFrame, kPrevConversation}, 0, 0, "1 2 3", 2},
        {"insert a conversation before the current one", {kInsertConversation}, 0, 0, "0+", 3},
        {"append a conversation", {kAppendConversation}, 2, 0, "0+", 3},
        {"remove the current conversation", {kRemoveConversation}, 0, 0, "1 2", 1},
        {"remove the last conversation shows the one before",
         {kNextConversation, kRemoveConversation},
         0,
         0,
         "1 2 3",
         1},
        {"the only conversation stays", {kRemoveConversation, kRemoveConversation}, 0, 0, "1 2", 1},
        {"a value past the commands is none", {C(12)}, 0, 0, "1 2 3", 2},
    };
    for (const auto& c : cases) {
        Load(&table);
        Talk();
        for (const C command : c.commands)
            Command(command);
        const GtConvChar* entry = GcConversationLoader::GetConvChar(kCreature.mIdentifier);
        // The count is asserted because the conversation's number is used as an index just below.
        ASSERT_EQ(entry->convData.size(), c.conversations) << c.name;
        EXPECT_EQ(GcSaver::GetConvNum(kCreature), c.conversation) << c.name;
        // Adding or removing a record can move the others in memory, so the engine has to take its
        // pointer anew after each command. Comparing addresses shows it is not holding an old one.
        EXPECT_EQ(mEngine->mConversation, &entry->convData[c.conversation]) << c.name;
        EXPECT_EQ(Frames(mEngine->mConversation), c.frames) << c.name;
        EXPECT_EQ(mEngine->mFrame, c.frame) << c.name;
        // The engine keeps its own copy of the count, which has to follow each insert and remove.
        EXPECT_EQ(mEngine->mFrameCount, mEngine->mConversation->frameData.size()) << c.name;
        GcConversationEditor& editor = Editor();
        EXPECT_EQ(editor.mConvInfo, mEngine->mConversation) << c.name;
        // The editor holds pointers of its own, which need the same renewal as the engine's.
        EXPECT_EQ(editor.mFrame, &mEngine->mConversation->frameData[c.frame]) << c.name;
        // Compared as numbers, because the text has a leading zero: "01" is frame 0.
        EXPECT_EQ(std::stoi(editor.mFrameNumText->mString.c_str()), c.frame + 1) << c.name;
        EXPECT_EQ(std::stoi(editor.mConvNumText->mString.c_str()), c.conversation + 1) << c.name;
        EXPECT_TRUE(mEngine->mEditMode) << c.name;
        mEngine = nullptr;
        GcSaver::ResetData();
    }
}

TEST_F(ConversationEditStage, AConversationWithoutFramesIsNeverShownAndTheShownOneStaysCurrent)
{
    // Each partner conversation's frame count, as the table and as left by the commands.
    const struct {
        // The frames column gives the table's counts and left the counts after the commands. Next
        // from 0 in {2, 0, 3} neither shows the empty conversation nor skips to the third.
        // Removing conversation 1 from {2, 3, 0} leaves {2, 0} with the number still 1; that one
        // is empty, so the editor closes and does not fall back to conversation 0.
        const char* name;
        std::vector<int> frames;
        std::vector<GeFrameChange> commands;
        bool editing;
        int conversation;
        std::vector<std::size_t> left;
    } cases[] = {
        {"next onto one without frames stays on the shown one",
         {2, 0, 3},
         {kNextConversation},
         true,
         0,
         {2, 0, 3}},
        {"remove after that removes the shown one",
         {2, 0, 3},
         {kNextConversation, kRemoveConversation},
         false,
         0,
         {0, 3}},
        {"remove beside one without frames closes the editor", {2, 0}, {kRemoveConversation}, false, 0, {0}},
        {"remove before one without frames closes the editor",
         {2, 3, 0},
         {kNextConversation, kRemoveConversation},
         false,
         1,
         {2, 0}},
    };
    for (const auto& c : cases) {
        std::vector<McConvRow> table;
        for (const int frames : c.frames)
            table.push_back(MrEditConversation(frames));
        Load(&table);
        Talk();
        ASSERT_TRUE(mEngine->mEditMode) << c.name;
        for (const GeFrameChange command : c.commands)
            Command(command);
        // One more frame shows whatever is current.
        Command(kNoFrameChange);
        const GtConvChar& entry = *GcConversationLoader::GetConvChar(kCreature.mIdentifier);
        // Conversations without frames stay in the entry; being unable to show one is no reason to
        // drop it.
        std::vector<std::size_t> left;
        for (const GtConvInfo& conversation : entry.convData)
            left.push_back(conversation.frameData.size());
        EXPECT_EQ(left, c.left) << c.name;
        EXPECT_EQ(mEngine->mEditMode, c.editing) << c.name;
        EXPECT_EQ(mEngine->mInConversation, c.editing) << c.name;
        // The number stays where the last command put it even when the editor has closed.
        EXPECT_EQ(GcSaver::GetConvNum(kCreature), c.conversation) << c.name;
        if (c.editing) {
            EXPECT_EQ(mEngine->mConversation, &entry.convData[c.conversation]) << c.name;
            EXPECT_EQ(Editor().mConvInfo, mEngine->mConversation) << c.name;
            EXPECT_EQ(std::stoi(Editor().mConvNumText->mString.c_str()), c.conversation + 1) << c.name;
        } else {
            // No pointer into the entry may remain once editing is over, since the record it
            // showed has been removed.
            EXPECT_EQ(mEngine->mConversation, nullptr) << c.name;
            EXPECT_FALSE(Editor().mActive) << c.name;
            // Closing for want of a frame tells the script just as an ordinary exit does.
            EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{32, 0}, {33, 0}})) << c.name;
        }
        mEngine = nullptr;
        GcSaver::ResetData();
    }
}

TEST_F(ConversationEditStage, NewRecordsTakeTheirDefaults)
{
    const std::vector<McConvRow> table = {MrEditConversation(1)};
    Load(&table);
    Talk();
    // The new conversation becomes the current one at once, so the engine's pointer leads straight
    // to the new record.
    Command(kInsertConversation);
    const GtConvInfo& made = *mEngine->mConversation;
    EXPECT_EQ(made.lineSide, kConvRight);
    EXPECT_EQ(made.condStart, kConvRandom);
    EXPECT_EQ(made.condEnd, 0u);
    EXPECT_EQ(made.strLabel, 0u);
    EXPECT_EQ(made.strIdx, 0u);
    // A new conversation comes with one frame, because one without frames could not be shown.
    // Asserted, as the frame is read next.
    ASSERT_EQ(made.frameData.size(), 1u);
    const GtConvFrame& frame = made.frameData[0];
    // The five numbers are compared as one list, so a failure prints them together. The shot size
    // of 0 is what the "0+" in the other tests stands for.
    EXPECT_EQ(std::vector<MtULong>(
                  {frame.rukAnim, frame.charAnim, frame.camPosTarg, frame.camDist, frame.strOffset}),
              std::vector<MtULong>({0, 0, kConvBoth | kConvSide, 0, 0}));
    EXPECT_TRUE(frame.sound.empty());
}

TEST_F(ConversationEditStage, AnEditShowsAtTheNextFrameAndPlaysOnOnceEditingEnds)
{
    const std::vector<McConvRow> table = {MrEditConversation(2)};
    Load(&table);
    Talk();
    // Writing through the editor's pointer changes the record as a click in the editor would, with
    // no command to announce it.
    GtConvFrame& shown = *Editor().mFrame;
    shown.camDist = kConvWide;
    shown.textLines[0] = "EDITED";
    // The camera and the text are taken from the record again in each pass while editing, so one
    // frame without a command is enough.
    Command(kNoFrameChange);
    // The creature's row holds the distances 11, 12, 13 and 14, and the wide shot takes the last.
    // The hero's row would have given 4.
    EXPECT_FLOAT_EQ(mCamera->mConversationDistance, 14.0f) << "the creature's wide shot";
    EXPECT_STREQ(mEngine->mLineText[0]->mString.c_str(), "EDITED");

    Command(kAppendFrame);
    // The exit command closes the editor as the key does, with the same event.
    Command(kExitEditor);
    EXPECT_FALSE(mEngine->mEditMode);
    EXPECT_FALSE(Editor().mActive);
    EXPECT_EQ(MoveScriptLog::Events(), (MtEvents{{32, 0}, {33, 0}}));

    // With the switch off the same key starts ordinary play, which reads the records the edits
    // went into.
    mEngine->mEditEnabled = false;
    Talk();
    ASSERT_TRUE(mEngine->mInConversation) << "the edited conversation plays";
    // Two frames from the table and the one appended.
    EXPECT_EQ(mEngine->mFrameCount, 3u);
    EXPECT_STREQ(mEngine->mLineText[0]->mString.c_str(), "EDITED");
    mEngine->Cleanup();
}

// An animation the editor chose plays at once, for numbers within the speaker's range only: 0 and 1
// for the hero, 0 to 5 for the partner.
TEST_F(ConversationEditStage, AChosenAnimationPlaysWithinTheSpeakersRange)
{
    // The ranges come from the last number in each speaker's row, 2 for the hero and 6 for the
    // partner, so 2 and 6 are the first numbers out of range. Number 0 gives slot 0, and the
    // others here lie 24 further on: 1 gives 25 and 5 gives 29.
    const struct {
        MtUInt8 hero, partner;
        int heroSlot, partnerSlot; // -1: nothing forced
    } cases[] = {{0, 0, 0, 0}, {1, 5, 25, 29}, {2, 6, -1, -1}};
    const std::vector<McConvRow> table = {MrEditConversation(1)};
    Load(&table);
    Talk();
    ASSERT_TRUE(mEngine->mEditMode);
    NameForceableAnims();
    const auto forced = &TakeForcedSlot;
    for (const auto& c : cases) {
        // Read once beforehand, so that a slot left over from the case before is not taken for
        // this one's.
        forced(mHero->mMoveInterpreter);
        forced(mPartner->mMoveInterpreter);
        mEngine->mRukChar.mCurAnim = c.hero;
        mEngine->mPartnerChar.mCurAnim = c.partner;
        // The numbers are written here by the test, so it also raises the flag that tells the
        // engine of a change.
        Editor().mChanged = true;
        Command(kNoFrameChange);
        EXPECT_EQ(forced(mHero->mMoveInterpreter), c.heroSlot) << int(c.hero);
        EXPECT_EQ(forced(mPartner->mMoveInterpreter), c.partnerSlot) << int(c.partner);
    }
    mEngine->Cleanup();
}

TEST_F(ConversationEditStage, EightBitPositionsReachTwoHundredFiftyFiveFramesAndConversations)
{
    // Positions are shown from 1, so 255 is the last number that fits in 8 bits. From 254 one more
    // is added; at 255 both insert and append leave the count alone.
    const struct {
        int frames, conversations;
        GeFrameChange command;
        std::size_t count;
    } cases[] = {
        {254, 1, kAppendFrame, 255},        {255, 1, kAppendFrame, 255},        {255, 1, kInsertFrame, 255},
        {1, 254, kAppendConversation, 255}, {1, 255, kInsertConversation, 255},
    };
    for (const auto& c : cases) {
        const std::vector<McConvRow> table(c.conversations, MrEditConversation(c.frames));
        Load(&table);
        Talk();
        // The log may already hold such lines from earlier cases, so only the difference counts.
        const int before = LogLines("none is added");
        Command(c.command);
        // Tells which of the two counts the command works on; the other stays at 1 throughout.
        const bool frames = c.command == kAppendFrame || c.command == kInsertFrame;
        const GtConvChar& entry = *GcConversationLoader::GetConvChar(kCreature.mIdentifier);
        EXPECT_EQ(frames ? mEngine->mConversation->frameData.size() : entry.convData.size(), c.count);
        // The whole-number division is 0 for 254 and 1 for 255, so a refusal is logged exactly
        // once and a success not at all.
        EXPECT_EQ(LogLines("none is added"), before + (frames ? c.frames : c.conversations) / 255);
        mEngine = nullptr;
        GcSaver::ResetData();
    }
}

} // namespace
