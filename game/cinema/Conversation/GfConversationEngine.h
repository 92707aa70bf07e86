#pragma once
// The conversation engine: one for the run, a process at priority 1 (after the input controller,
// before the script's "Process"). It holds the current area's conversation table, finds the
// partner in front of the hero when the talk key is pressed, plays the partner's conversation
// frame by frame (a camera shot on a 16:9 band of the screen, four lines of text, the speakers'
// talk animations and their speech) and gives the hero, the view and the camera back after the
// last frame. Bosses and scripts start a conversation with a named character directly.
// Script events: 32 when a conversation starts, 33 when it ends, then 41 with the partner.

#include "cinema/Conversation/GfConversationCharacter.h"
#include "cinema/Conversation/GfConversationLoader.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfProcess.h"
#include "foundation/MfReferenceCountable.h"
#include "script/osi/MfOSIClassName.h"

class Gc3DSound;
class GcCharacter;
class GcConversationEditorFace;
class McAction;
class McTextObject;
class McTileFont;

// One speaker's framing and animation state, copied from its conversation character row.
struct GtConversationCharacter {
    McIdentifier mCharID;
    McIdentifier mAuxID;
    float mLookHeight = 0.0f;
    float mXcuDist = 0.0f;
    float mCuDist = 0.0f;
    float mMidDist = 0.0f;
    float mWideDist = 0.0f;
    float mSideOffset = 0.0f;
    float mDepthOffset = 0.0f;
    McIdentifier mAnimIDs[6];
    // The conversation animation number forced on the speaker; 255 before the first frame.
    MtUInt8 mCurAnim = 255;
    MtUInt8 mAnimCount = 0;
};

class GcConversationEngine : public McProcess {
public:
    // What the partner is.
    enum : MtUInt8 { kNoPartner = 0, kCharacterPartner = 1, kObjectPartner = 2, kFixedPartner = 3 };

    // Loads the character table from "Root/Data/main.blk" (going on without it when it cannot
    // be read) and makes the fonts and the five text lines, registered with the HUD but hidden.
    GcConversationEngine();
    ~GcConversationEngine() override;

    // While a conversation runs: animates the speakers and starts the frame's next speech sound
    // once the last has ended. Always true.
    bool Process(double time, double step) override;

    static GcConversationEngine* GetConversationEngine();
    // The forceable-animation slot that a conversation animation number plays: 0, or 25 to 29.
    static MtULong AnimationSlot(MtUInt8 number) { return number == 0 ? 0 : kTalkSlot + number - 1; }

    // Loads "Root/Data/Conversations/<level>/<area>_CONV.slb" as the current table and prepares
    // its conversations. Never raises: a failure is written to the release log and a table that
    // cannot be read leaves the previous one current.
    void LoadConversation(const _McBaseString& level, const _McBaseString& area);
    // Drops the current table; a running conversation is ended first, without its events.
    void Cleanup();

    // The talk key: starts a conversation with the partner in front of the hero, shows the next
    // frame, or ends the conversation after its last frame; while editing is switched on it opens
    // and closes the editor instead. The action is not read.
    virtual void ActionKeyPressed(const McAction* action);
    // Opens the conversation editor over the conversation of the partner in front of the hero
    // (adding the partner to the table when it has a speaker row but no conversations yet), or
    // closes it again.
    void EditKeyPressed();
    // Starts a conversation with the character, wherever it stands; nothing while one runs.
    void ForceConversation(McIdentifier character);
    // A cut-scene that ends while a conversation runs gives it its view back, its letterbox, its
    // field of view and its camera; the conversation gives the game back at its own end. False,
    // changing nothing, while no conversation runs.
    bool TakesTheViewBack();
    // Fills the speaker's record from its row; false, leaving it, when there is no row.
    bool LoadCharacter(GtConversationCharacter& speaker, McIdentifier id);

    bool mInConversation = false;
    McIdentifier mControllerID;
    McIdentifier mPartnerID = kNoIdentifier;
    MtUInt8 mPartnerKind = kNoPartner;
    // The game's own, in degrees, as the first of the conversation and a cut-scene found it.
    float mSavedFov = 0.0f;
    McAutoRefPtr<GcConversationLoader> mConvLoader;
    GtConvInfo* mConversation = nullptr;
    MtUInt16 mFrame = 0xFFFF;
    MtUInt16 mFrameCount = 0;
    // Borrowed from the sound table.
    Gc3DSound* mSpeechSound = nullptr;
    MtUInt8 mSoundIndex = 0;
    McAutoRefPtr<GcConversationCharacter> mCharTable;
    GtConversationCharacter mRukChar;
    GtConversationCharacter mPartnerChar;
    McAutoRefPtr<McTileFont> mFont;
    // Held by the HUD's nodes.
    McTextObject* mLineText[4] = {};
    McIdentifier mLineTextID[4] = {kNoIdentifier, kNoIdentifier, kNoIdentifier, kNoIdentifier};
    McTextObject* mPromptText = nullptr;
    McIdentifier mPromptTextID = kNoIdentifier;
    // The developer's switch for conversation editing: off in the game as it ships; the talk key
    // opens the editor instead of talking while it is on.
    bool mEditEnabled = false;
    bool mEditMode = false;
    // Made the first time the editor opens, and kept alive by the hold.
    GcConversationEditorFace* mEditor = nullptr;
    McAutoRefPtr<MxReferenceCountable> mEditorHold;

    static constexpr MtUInt8 kTalkSlot = 25;
    static constexpr MtULong kHeroShotSound = 1104;
    // Script events.
    static constexpr MtULong kStartEvent = 32;
    static constexpr MtULong kEndEvent = 33;
    static constexpr MtULong kPartnerEvent = 41;

protected:
    // The partner search: a shown character, then a talkable area object, then the village
    // stone; true when one qualifies, with mPartnerID and mPartnerKind naming it.
    bool StartConversation();
    // Chooses the partner's conversation and sets the stage for it; false, changing nothing
    // but the conversation memory, when there is none to play.
    bool LoadConversation();
    // Edit mode: moves the partner's conversation number by the offset (-1 back, n forward while
    // one is left, 0 the same, 255 the first) and shows that conversation from its first frame.
    // False, changing nothing, outside edit mode or when the partner has none.
    bool LoadConversationOffset(short offset);
    // The start's common end: the engine running, the hero without input, event 32.
    void BeginConversation();
    void EndConversation(bool tellScript);
    // The current frame's camera word, shot distance and text.
    void UpdateView();
    // Shows the current frame: the view, the speakers' animations, the speech from its start.
    void SetupFrame();
    void AnimateCharacter(GcCharacter* character, double time, double step);
    // Starts the frame's next speech sound; nothing once its codes are used up.
    void ParseSounds();
    // Edit mode, each frame after the editor's pass: carries out its command (a frame or
    // conversation step, an insert or remove, leaving), or shows its edits of the current frame.
    void UpdateFrame();

private:
    // The partner as a character, when it is one and still registered.
    GcCharacter* PartnerCharacter() const;
    void StageSpeakers();
    // The partner's conversation number and conversation, stepped by the offset in edit mode or
    // moved on by the conditions in play; null when it has none with frames.
    GtConvInfo* ChooseConversation(short offset, GtConvChar*& entry, unsigned char& number);
    // The name a new table entry gives the partner: a character's identifier, an area object's
    // base object, or none.
    McIdentifier PartnerName() const;
    // Gives the hero, the view and the camera back, without rewards; tells the script event 33
    // when asked.
    void LeaveEditMode(bool tellScript);
    // Ends what runs (a conversation or the editor) before its table goes, without events.
    void StopQuietly();

    void SendEvent(MtULong event, MtULong argument = 0, bool withArgument = false) const;
};

OSI_SCRIPT_CLASS(GcConversationEngine);

// Made by the game's set-up; the process manager holds it.
inline GcConversationEngine* gConversationEngine = nullptr;
