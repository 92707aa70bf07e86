// The model director's animation events: one trigger per row of a character kind's table, each
// processed in every input context of the character's provider.
#include "Area/GfGameUtils.h"
#include "Character/GfCharacter.h"
#include "Directors/GfModelDirector.h"
#include "Object/Events/GfAnimationEventFile.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfSharedConstants.h"
#include "input/MfTriggerManager.h"

void GcModelDirector::InitializeAnimationEvents(const char* directory, GcCharacter* character,
                                                McIdentifier owner)
{
    const McFixedStringTemplate<5> kind = MrAsString(character->mCharacterID);
    McFixedStringTemplate<64> path;
    if (directory) {
        path = directory;
        McFixedStringTemplate<32> suffix;
        suffix.Format("/%.4s/animevents.slb", kind.c_str());
        path += suffix;
    } else {
        path.Format("/Root/Data/characters/%.4s/animevents.slb", kind.c_str());
    }
    McAutoRefPtr<GcAnimationEventFile> table;
    {
        McCurrentBlockFileScope archive(MrGetCurBlockFile());
        character->LoadCharBlockHeader();
        // A kind without a readable table simply has no animation events.
        if (MrGuard([&] { table = GcAnimationEventFile::GetSLKFile(path.c_str()); }).mError != _kNoException)
            return;
    }
    for (MtULong row = 0; row < table->GetSize(); ++row) {
        GcAnimationEvent event;
        table->GetEvent(row, event);
        McTriggerManager::AddTrigger(new GcAnimationEventTrigger(row, owner, new GcAnimationEvent(event)),
                                     kAllContexts, character->mControllerID, false);
    }
}

void GcModelDirector::UnitializeAnimationEvents(McIdentifier provider)
{
    McTriggerManager::ClearByContextProvider(provider);
}
