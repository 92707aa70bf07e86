// The model director's switches of the characters' AI as groups, and the return of the AI-driven
// characters to where they started.
#include "Character/AI/GfCharacterAIController.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfSharedConstants.h"

#include <typeinfo>

namespace {

constexpr MtUInt16 kDefaultFlags =
    GcCharacterAIController::kBecomesHappy | GcCharacterAIController::kHandlesReactions;
// Set while a creature is away from where it started.
constexpr MtUInt16 kAwayFlag = 0x0800;

// Gives null both for an identifier that names no character (the cast of null, or of another kind
// of object such as a vine, yields null) and for a character without a controller, so callers need
// a single test.
GcCharacterAIController* Controller(McIdentifier id)
{
    auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
    return character ? static_cast<GcCharacterAIController*>(character->mAIController) : nullptr;
}

} // namespace

void GcModelDirector::ResetCharacters()
{
    for (GcCharacter* character : Characters()) {
        // Characters() includes the hero, hence the first test. The controller is checked before
        // mHive is read, and the flag write at the end of the loop relies on that check too.
        if (character->mControllerID == kCont1 || !character->mAIController ||
            character->mAIController->mHive)
            continue;
        const McContextProvider* provider =
            McContextManager::GetContextProvider(character->mControllerID, true);
        // A character whose current input context is not the AI's keeps its position and its away
        // flag.
        if (provider->GetCurrent() != kAIInput)
            continue;
        if (character->mMoveInterpreter)
            character->mMoveInterpreter->ResetInitPosition();
        // The complement is computed as an int, so the cast brings it back to 16 bits: 0xF7FF,
        // which clears 0x0800 alone. Flags of 0x0C00 become 0x0400.
        character->mAIController->mFlags &= MtUInt16(~kAwayFlag);
    }
}

void GcModelDirector::AIAllEnableDefault(McIdentifier type)
{
    for (const McIdentifier id : TrackedCharacters(type))
        if (GcCharacterAIController* controller = Controller(id)) {
            controller->mDefault = true;
            // Without table data a controller counts as not benign. A benign one gets mDefault but
            // no new flags.
            if (!controller->mSLKInfo || !controller->mSLKInfo->Benign())
                controller->mFlags |= kDefaultFlags;
        }
}

void GcModelDirector::AIAllDisableDefault(McIdentifier type)
{
    for (const McIdentifier id : TrackedCharacters(type))
        if (GcCharacterAIController* controller = Controller(id)) {
            controller->mDefault = false;
            controller->mAmountToTurn = McPoint3d();
            controller->mFlags &= MtUInt16(~kDefaultFlags);
            controller->mState = 0;
            if (controller->mTimer && controller->mTimer->mInCycle)
                controller->mTimer->Reset(false);
        }
}

void GcModelDirector::AIAllIgnoreRuk(bool ignore)
{
    for (const McIdentifier id : TrackedCharacters(McIdentifier(0))) {
        auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id));
        // The cast also accepts derived classes such as the bosses, so the exact type is compared.
        // The null test must come first, since typeid of a dereferenced null pointer throws.
        if (character && typeid(*character) == typeid(GcCharacter) && character->mAIController)
            character->mAIController->SetIgnoreRuk(ignore);
    }
}
