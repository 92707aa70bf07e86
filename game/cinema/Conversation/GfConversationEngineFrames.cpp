// A conversation's frames: the camera shot and text, the speakers' talk animations and the
// frame's speech, one sound after another.
#include "Area/GfGame.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "cinema/Conversation/GfConversationEditorFace.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "overlay/Fonts/MfTextObject.h"

namespace {

// Used when a frame names no shot size, or when its target is neither speaker alone.
constexpr float kDefaultDistance = 8.0f;

// The sound-table offset of a speech code within its speaker's block; -1 for none.
int SpeechOffset(char letter, char digit)
{
    static constexpr struct {
        char letter;
        int offsets[6];
    } kCodes[] = {
        {'a', {30, 31, 32, -1, -1, -1}}, {'q', {34, 35, 36, -1, -1, -1}}, {'s', {32, 33, 34, -1, -1, -1}},
        {'c', {42, 43, 43, -1, -1, -1}}, {'p', {43, 44, 44, -1, -1, -1}}, {'r', {36, 38, 40, 37, 39, 41}},
    };
    // Keeps the index below within the six offsets; r4, for example, reads offsets[3], which is
    // 37.
    if (digit < '1' || digit > '6')
        return -1;
    for (const auto& code : kCodes)
        if (code.letter == letter)
            return code.offsets[digit - '1'];
    return -1;
}

// The first sound-table slot of the speaker's block.
MtULong SpeakerBlock(McIdentifier speaker)
{
    static constexpr struct {
        MtULong id;
        MtULong block;
    } kBlocks[] = {
        {MrFourCC("uvno"), 0},   {MrFourCC("vyra"), 44},  {MrFourCC("drav"), 88},  {MrFourCC("ysel"), 132},
        {MrFourCC("fenu"), 176}, {MrFourCC("vask"), 220}, {MrFourCC("wvri"), 352}, {MrFourCC("vlgr"), 352},
        {MrFourCC("1sav"), 352}, {MrFourCC("grub"), 396},
    };
    for (const auto& entry : kBlocks)
        if (speaker.mIdentifier == entry.id)
            return entry.block;
    // An unlisted speaker falls back to block 0, the same as the first row.
    return 0;
}

} // namespace

// Leaves animations and speech alone, so UpdateFrame can call it on every pass without restarting
// them. mConversation must be set and mFrame within its frames.
void GcConversationEngine::UpdateView()
{
    const GtConvFrame& frame = mConversation->frameData[mFrame];
    // The frame gives angle and target, the conversation the side: 0x0088 with kConvLeft makes
    // 0x008A.
    const auto word = MtUInt16(MtUInt16(frame.camPosTarg) | mConversation->lineSide);
    GcZorvCamera* const camera = GcGame::sCamera;
    if (camera) {
        camera->SetConversationMode(word);
        // A side shot doubles the speaker's distance, but not the default one.
        const float scale = (word & kConvSide) ? 2.0f : 1.0f;
        // Sizes 1 to 4 map to indexes 0 to 3, so this may run only after camDist has been checked.
        auto distance = [&](const GtConversationCharacter& speaker) {
            const float sizes[4] = {speaker.mXcuDist, speaker.mCuDist, speaker.mMidDist, speaker.mWideDist};
            return scale * sizes[frame.camDist - 1];
        };
        // A size above kConvWide sets no distance, and the camera keeps the one it had.
        if (frame.camDist == 0)
            camera->SetConversationDistance(kDefaultDistance);
        else if (frame.camDist <= kConvWide)
            camera->SetConversationDistance((word & kConvRuk)    ? distance(mRukChar)
                                            : (word & kConvChar) ? distance(mPartnerChar)
                                                                 : kDefaultDistance);
    }
    for (int i = 0; i < 4; ++i)
        if (mLineText[i])
            mLineText[i]->mString = frame.textLines[i];
}

void GcConversationEngine::SetupFrame()
{
    UpdateView();
    const GtConvFrame& frame = mConversation->frameData[mFrame];
    // Kept for comparison, so that a speaker whose number does not change plays on instead of
    // starting over.
    const MtUInt8 oldHero = mRukChar.mCurAnim;
    const MtUInt8 oldPartner = mPartnerChar.mCurAnim;
    mRukChar.mCurAnim = MtUInt8(frame.rukAnim);
    mPartnerChar.mCurAnim = MtUInt8(frame.charAnim);
    // The initial 255 differs from any playable number, so a fresh record gets its animation
    // forced.
    if (mRukChar.mCurAnim != oldHero && mRukChar.mCurAnim <= 1 && GcGame::sRuk &&
        GcGame::sRuk->mMoveInterpreter)
        GcGame::sRuk->mMoveInterpreter->ForceAnim(AnimationSlot(mRukChar.mCurAnim));
    if (mPartnerKind == kCharacterPartner && mPartnerChar.mCurAnim != oldPartner &&
        mPartnerChar.mCurAnim <= 5) {
        GcCharacter* const partner = PartnerCharacter();
        if (partner && partner->mMoveInterpreter)
            partner->mMoveInterpreter->ForceAnim(AnimationSlot(mPartnerChar.mCurAnim));
    }
    // The sound is borrowed, so it is stopped and let go, not deleted. With the pointer null and
    // the index 0, the next Process pass starts the frame's first code.
    if (mSpeechSound) {
        if (mSpeechSound->IsPlaying())
            mSpeechSound->Stop();
        mSpeechSound = nullptr;
    }
    mSoundIndex = 0;
    // Comes last so that the editor shows the new animation numbers. It must already be bound to
    // this conversation.
    if (mEditMode) {
        mEditor->SetFrameNum(MtUInt8(mFrame + 1));
        mEditor->InitFrame();
    }
}

void GcConversationEngine::AnimateCharacter(GcCharacter* character, double time, double step)
{
    GcCharacterMoveInterpreter* const interpreter = character->mMoveInterpreter;
    if (!interpreter)
        return;
    interpreter->UpdateForwardVector();
    if (interpreter->mMoveList) {
        if (interpreter->AnimationDone()) {
            // A speaker loops its current move.
            interpreter->mOldKeyFlags = interpreter->mActiveKeyFlags;
            // Cleared after being saved as the old flags, so the restarted move begins with no
            // active keys.
            interpreter->mActiveKeyFlags = 0;
            interpreter->SwitchAnimation(interpreter->mCurrentEntry.AnimID(), false, false);
        } else {
            interpreter->CheckForNewAnim();
        }
    }
    interpreter->PreProcess(time, step);
    character->Animate(time, step);
}

// Process calls this whenever no speech is playing, and each call uses up one code, which is how
// the sounds follow one another.
void GcConversationEngine::ParseSounds()
{
    if (!mConversation || mFrame >= mConversation->frameData.size())
        return;
    const GtConvFrame& frame = mConversation->frameData[mFrame];
    // Codes are two characters long, so index 2 starts at character 4.
    const MtULong at = 2u * mSoundIndex;
    if (at >= frame.sound.length())
        return;
    const char letter = frame.sound.c_str()[at];
    // An odd string's last letter has no digit: no code.
    const char digit = at + 1 < frame.sound.length() ? frame.sound.c_str()[at + 1] : '\0';
    // A shot of both speakers lacks the kConvRuk bit and so takes the partner's voice.
    const GtConversationCharacter& speaker = (frame.camPosTarg & kConvRuk) ? mRukChar : mPartnerChar;
    const int offset = SpeechOffset(letter, digit);
    // Advanced before the code is judged, so an unknown one is skipped on the next pass instead of
    // being tried forever.
    ++mSoundIndex;
    if (offset < 0) {
        mSpeechSound = nullptr;
        return;
    }
    // For vyra, code c1 gives 44 + 42 = slot 86.
    mSpeechSound = GcStaticSoundsPtrArray::GetTableSoundPtr(SpeakerBlock(speaker.mCharID) + MtULong(offset));
    if (mSpeechSound)
        mSpeechSound->Play(false, false);
}
