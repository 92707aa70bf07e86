// Conversation edit mode: the talk key opens and closes the editor over the partner's
// conversation, and the editor's commands step through, insert and remove frames and
// conversations in the area's records.
#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Area/Save/GfSaver.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Object/Moveables/GfMoveableObj.h"
#include "base/MfError.h"
#include "cinema/Conversation/GfConversationEditorFace.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "cinema/Conversation/GfConversationStage.h"
#include "foundation/MfReleaseLog.h"

namespace {

// Positions are 8-bit and 255 appends, so a list holds at most 255 elements that the commands
// can reach.
constexpr std::size_t kMaxElements = 255;

// Forces the speaker's animation unless it plays it already; numbers past last force nothing.
void ReplayAnimation(GcCharacter* character, MtUInt8 number, MtUInt8 last)
{
    // The last check also drops 255, the number a speaker holds before its first frame.
    if (!character || !character->mMoveInterpreter || number > last)
        return;
    // Number 0 keeps slot 0 and the talk numbers start at slot 25, so 3 gives 25 + 3 - 1 = 27.
    const MtULong slot = GcConversationEngine::AnimationSlot(number);
    if (!character->mMoveInterpreter->IsPlayingForceable(slot, 1))
        character->mMoveInterpreter->ForceAnim(slot);
}

} // namespace

// Opening goes in a fixed order: partner, loader, editor, conversation. Each failure returns
// before mInConversation is set here, so a failed opening does not make Process start running the
// editor.
void GcConversationEngine::EditKeyPressed()
{
    if (mEditMode) {
        LeaveEditMode(true);
        return;
    }
    // Success leaves mPartnerID and mPartnerKind set; the table lookups, PartnerName and
    // LeaveEditMode depend on them.
    if (!StartConversation())
        return;
    // Cleanup leaves no loader behind, and InitEditor needs one to bind to.
    if (!mConvLoader)
        mConvLoader = new GcConversationLoader;
    // Leaving edit mode only hides the editor, so later openings reuse the same one.
    if (!mEditor) {
        if (!GcConversationEditorFace::sMaker) {
            __MrDebugMessageRelease("The conversation editor is not installed");
            return;
        }
        // When the maker raises, mEditor is not assigned and stays null, so the next key press
        // tries again.
        const McCatchMessage failure = MrGuard([&] {
            mEditor = GcConversationEditorFace::sMaker();
            mEditorHold = &mEditor->Shared();
        });
        if (failure.mError != _kNoException) {
            __MrDebugMessageRelease("The conversation editor cannot be made: error '%s'",
                                    MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
            return;
        }
    }
    // Set before loading because SetupFrame informs the editor only in this mode. Both failure
    // paths below must therefore clear it again.
    mEditMode = true;
    if (!LoadConversation()) {
        // Only a partner that has no entry yet but a speaker row gets one, with one conversation.
        const McIdentifier name = PartnerName();
        // If the partner already has an entry, the load failed for another reason and no second
        // entry is made.
        if (GcConversationLoader::GetConvChar(mPartnerID.mIdentifier) || !mCharTable ||
            !mCharTable->GetCharInfo(name.mIdentifier)) {
            mEditMode = false;
            return;
        }
        // mPartnerID goes in beside the speaker name because GetConvChar looks a partner up by
        // that identifier.
        GcConversationLoader::Insert(GcGame::sRuk->mCharacterID.mIdentifier, name.mIdentifier,
                                     mPartnerID.mIdentifier);
        if (!LoadConversation()) {
            mEditMode = false;
            return;
        }
    }
    // The partner search found the hero there.
    mInConversation = true;
    // The hero stays without input until LeaveEditMode sets kNormalInput again.
    GcGame::sRuk->SetInputState(kNoInput);
    mEditor->SetActive(true);
    SendEvent(kStartEvent);
}

// Undoes what EditKeyPressed set up, whether the key, the exit command, a removal or StopQuietly
// asks for it. Only StopQuietly passes false, which keeps event 33 from the script.
void GcConversationEngine::LeaveEditMode(bool tellScript)
{
    // Process tests mInConversation again right after UpdateFrame, so clearing it here also ends
    // the current pass.
    mEditMode = false;
    mInConversation = false;
    mEditor->SetActive(false);
    // The hero may already be gone when an area is cleaned up, so the rest must work without him.
    if (GcGame::sRuk) {
        GcGame::sRuk->SetInputState(kNormalInput);
        if (GcGame::sRuk->mMoveInterpreter)
            GcGame::sRuk->mMoveInterpreter->ForceAnim(kIdleSlot);
    }
    if (mPartnerKind == kCharacterPartner) {
        GcCharacter* const partner = PartnerCharacter();
        if (partner && partner->mMoveInterpreter)
            partner->mMoveInterpreter->ForceAnim(kIdleSlot);
    }
    GrConversationRestoreView(mSavedFov);
    for (const McIdentifier id : mLineTextID)
        GcHudDirector::Hide(id);
    GcHudDirector::Hide(mPromptTextID);
    if (tellScript)
        SendEvent(kEndEvent);
    // Cleared last, since the partner's return to idle above still needs the kind.
    mPartnerKind = kNoPartner;
}

// The result is both the key for the speaker row and the name stored in a new entry. A fixed
// partner, or one no longer registered, gives kNoIdentifier.
McIdentifier GcConversationEngine::PartnerName() const
{
    if (mPartnerKind == kCharacterPartner) {
        if (const GcCharacter* const partner = PartnerCharacter())
            return partner->mCharacterID;
    } else if (mPartnerKind == kObjectPartner) {
        if (const auto* object = dynamic_cast<GcMoveableObj*>(GcAreaDirector::Get(mPartnerID)))
            return object->mBaseObjID;
    }
    return kNoIdentifier;
}

bool GcConversationEngine::LoadConversationOffset(short offset)
{
    if (!mEditMode)
        return false;
    GtConvChar* entry = nullptr;
    unsigned char n = 0;
    // Nothing is changed before this test, so a step with no conversation to go to leaves the
    // present one on show.
    GtConvInfo* const conversation = ChooseConversation(offset, entry, n);
    if (!conversation)
        return false;
    mConversation = conversation;
    mFrameCount = MtUInt16(mConversation->frameData.size());
    mFrame = 0;
    // Bound before the frame is set up, which has the editor read its current conversation.
    mEditor->InitEditor(mConvLoader, &mRukChar, &mPartnerChar, entry, mConversation);
    // The editor counts from 1 while the engine counts from 0.
    mEditor->SetFrameNum(MtUInt8(mFrame + 1));
    mEditor->SetConvNum(MtUInt8(n + 1));
    SetupFrame();
    return true;
}

// Commands that change the frame or conversation return early, because SetupFrame has already
// refreshed the view. The code after the switch serves passes without a command.
void GcConversationEngine::UpdateFrame()
{
    bool animationChanged = false;
    GeFrameChange command = kNoFrameChange;
    // Reading clears the editor's pending command, so each one is carried out once.
    mEditor->GetEditorData(animationChanged, command);
    GtConvChar* const entry = GcConversationLoader::GetConvChar(mPartnerID.mIdentifier);
    const unsigned char n = GcSaver::GetConvNum(mPartnerID);
    switch (command) {
    case kPrevFrame:
        // mFrame is unsigned, so stepping back from 0 would wrap to 65535.
        if (mFrame > 0) {
            --mFrame;
            SetupFrame();
        }
        return;
    case kNextFrame:
        if (mFrame + 1 < mFrameCount) {
            ++mFrame;
            SetupFrame();
        }
        return;
    case kExitEditor:
        LeaveEditMode(true);
        return;
    case kPrevConversation:
        LoadConversationOffset(-1);
        return;
    case kNextConversation:
        LoadConversationOffset(1);
        return;
    case kInsertFrame:
    case kAppendFrame:
        // With fewer than 255 frames mFrame is at most 253, so its 8-bit cast below loses nothing
        // and cannot be taken for the append value 255.
        if (mConversation->frameData.size() >= kMaxElements) {
            __MrDebugMessageRelease("A conversation holds at most %d frames; none is added",
                                    int(kMaxElements));
            return;
        }
        GcConversationLoader::Insert(mConversation, command == kAppendFrame ? GcConversationLoader::kAppend
                                                                            : MtUInt8(mFrame));
        // Inserting keeps mFrame, while appending moves to the end: three frames become four and
        // mFrame becomes 3.
        mFrameCount = MtUInt16(mConversation->frameData.size());
        if (command == kAppendFrame)
            mFrame = MtUInt16(mFrameCount - 1);
        SetupFrame();
        return;
    case kRemoveFrame:
        // SetupFrame reads frameData[mFrame] unchecked, so one frame has to remain.
        if (mFrameCount <= 1) {
            __MrDebugMessageRelease("A conversation keeps its only frame");
            return;
        }
        GcConversationLoader::Remove(mConversation, MtUInt8(mFrame));
        mFrameCount = MtUInt16(mConversation->frameData.size());
        // Removing the last frame shows the one before it.
        if (mFrame >= mFrameCount)
            mFrame = MtUInt16(mFrameCount - 1);
        SetupFrame();
        return;
    case kInsertConversation:
    case kAppendConversation:
        if (!entry || entry->convData.size() >= kMaxElements) {
            __MrDebugMessageRelease("A partner holds at most %d conversations; none is added",
                                    int(kMaxElements));
            return;
        }
        if (command == kInsertConversation) {
            // Growing the vector can move its records, so mConversation may dangle until
            // LoadConversationOffset sets it again; offset 0 keeps the number.
            GcConversationLoader::Insert(entry, n);
            LoadConversationOffset(0);
        } else {
            GcConversationLoader::Insert(entry, GcConversationLoader::kAppend);
            // The offset is relative to n: with n = 1 and five conversations after the append it
            // is 5 - 1 - 1 = 3, which leads to index 4, the new last one.
            LoadConversationOffset(short(entry->convData.size() - 1 - n));
        }
        return;
    case kRemoveConversation:
        if (!entry || entry->convData.size() <= 1) {
            __MrDebugMessageRelease("A partner keeps its only conversation");
            return;
        }
        // entry stays usable because only its convData shrinks. With three conversations and n =
        // 2, two remain, so the offset is -1 and index 1 is shown.
        GcConversationLoader::Remove(entry, n);
        // Removing the last conversation shows the one before it. The removal moved the records
        // the engine pointed into: when the one to show has no frames, the editor has nothing to
        // show and closes.
        if (!LoadConversationOffset(n < entry->convData.size() ? 0 : -1)) {
            __MrDebugMessageRelease("The conversation editor closes: the conversation to show has no frames");
            mConversation = nullptr;
            LeaveEditMode(true);
        }
        return;
    default:
        break;
    }
    // Runs on each pass without a command, so edits to the camera or text show at once.
    UpdateView();
    if (!animationChanged)
        return;
    // The limits match SetupFrame: the hero has talk numbers 0 and 1, the partner 0 to 5.
    ReplayAnimation(GcGame::sRuk, mRukChar.mCurAnim, 1);
    if (mPartnerKind == kCharacterPartner)
        ReplayAnimation(PartnerCharacter(), mPartnerChar.mCurAnim, 5);
}
