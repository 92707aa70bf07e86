#include "Directors/GfModelDirector.h"

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfSharedConstants.h"

#include <map>
#include <set>

namespace {

// Never destroyed: an object going at program exit (a collision model) still asks it for the
// characters whose slots hold it.
std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>>& Registry()
{
    static auto* registry = new std::map<McIdentifier, McAutoRefPtr<MxReferenceCountable>>;
    return *registry;
}

std::set<McIdentifier>& Shown()
{
    static std::set<McIdentifier> shown;
    return shown;
}

} // namespace

bool GcModelDirector::Insert(MxReferenceCountable* object, McIdentifier id)
{
    return Registry().emplace(id, object).second;
}

MxReferenceCountable* GcModelDirector::Get(McIdentifier id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

std::vector<GcCharacter*> GcModelDirector::Characters()
{
    std::vector<GcCharacter*> characters;
    for (const auto& [id, object] : Registry())
        if (auto* character = dynamic_cast<GcCharacter*>(static_cast<MxReferenceCountable*>(object)))
            characters.push_back(character);
    return characters;
}

void GcModelDirector::Remove(McIdentifier id)
{
    if (id == kCont1) {
        UnitializeAnimationEvents(kCont1);
        GcGame::sRuk = nullptr;
    } else if (auto* character = dynamic_cast<GcCharacter*>(Get(id))) {
        UnTrackUniqueBySlkType(id, character->mCharacterID);
    }
    Hide(id, kNoIdentifier);
    Registry().erase(id);
}

void GcModelDirector::Show(McIdentifier id, McIdentifier)
{
    if (!Get(id))
        return;
    Shown().insert(id);
    ShowCharacter(id);
    ShowVine(id);
    ShowRuk(id);
}

void GcModelDirector::Hide(McIdentifier id, McIdentifier)
{
    Shown().erase(id);
    HideCharacter(id);
    HideVine(id);
    HideRuk(id);
}

bool GcModelDirector::IsShown(McIdentifier id)
{
    return Shown().count(id) != 0;
}
