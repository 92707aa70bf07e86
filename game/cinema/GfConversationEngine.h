#pragma once
// The conversation engine: one for the run, a process at priority 1 (after the input controller,
// before the script's "Process"). It holds the current area's conversation table, finds the
// partner in front of the hero when the talk key is pressed, plays the partner's conversation
// frame by frame (a camera shot on a 16:9 band of the screen, four lines of text, the speakers'
// talk animations and their speech) and gives the hero, the view and the camera back after the
// last frame. Bosses and scripts start a conversation with a named character directly.
// Script events: 32 when a conversation starts, 33 when it ends, then 41 with the partner.

#include "cinema/GfConversationCharacter.h"
#include "cinema/GfConversationLoader.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfProcess.h"
#include "script/osi/MfOSIBinding.h"

class Gc3DSound;
class GcCharacter;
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

    // Loads "Root/Data/Conversations/<level>/<area>_CONV.slb" as the current table and prepares
    // its conversations. Never raises: a failure is written to the release log and a table that
    // cannot be read leaves the previous one current.
    void LoadConversation(const _McBaseString& level, const _McBaseString& area);
    // Drops the current table; a running conversation is ended first, without its events.
    void Cleanup();

    // The talk key: starts a conversation with the partner in front of the hero, shows the next
    // frame, or ends the conversation after its last frame. The action is not read.
    virtual void ActionKeyPressed(const McAction* action);
    // Starts a conversation with the character, wherever it stands; nothing while one runs.
    void ForceConversation(McIdentifier character);
    // Fills the speaker's record from its row; false, leaving it, when there is no row.
    bool LoadCharacter(GtConversationCharacter& speaker, McIdentifier id);

    bool mInConversation = false;
    McIdentifier mControllerID;
    McIdentifier mPartnerID = kNoIdentifier;
    MtUInt8 mPartnerKind = kNoPartner;
    // Degrees.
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
    // The developer's conversation editing, which nothing switches on.
    bool mEditEnabled = false;
    bool mEditMode = false;

    static constexpr MtUInt8 kTalkSlot = 25;
    static constexpr MtULong kHeroShotSound = 1104;

protected:
    // The partner search: a shown character, then a talkable area object, then the village
    // stone; true when one qualifies, with mPartnerID and mPartnerKind naming it.
    bool StartConversation();
    // Chooses the partner's conversation and sets the stage for it; false, changing nothing
    // but the conversation memory, when there is none to play.
    bool LoadConversation();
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

private:
    // The partner as a character, when it is one and still registered.
    GcCharacter* PartnerCharacter() const;
    void StageSpeakers();
    void SendEvent(MtULong event, MtULong argument = 0, bool withArgument = false) const;
};

OSI_SCRIPT_CLASS(GcConversationEngine);

// Made by the game's set-up; the process manager holds it.
inline GcConversationEngine* gConversationEngine = nullptr;
