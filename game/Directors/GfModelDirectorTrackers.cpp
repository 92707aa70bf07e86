// The model director's trackers of characters whose animation events fire per character.
#include "Directors/GfModelDirector.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <algorithm>
#include <cstdio>

namespace {

// One array per tracked type, the header first.
std::vector<std::vector<AnimationMultiTriggerTracker>>& Types()
{
    static std::vector<std::vector<AnimationMultiTriggerTracker>> types;
    return types;
}

// Reading front() relies on no array being empty: TrackUniqueBySlkType creates one with its header
// and a first tracker, and UnTrackUniqueBySlkType drops it once the header is alone.
std::vector<std::vector<AnimationMultiTriggerTracker>>::iterator FindType(McIdentifier type)
{
    return std::find_if(Types().begin(), Types().end(),
                        [type](const auto& trackers) { return trackers.front().mID == type; });
}

} // namespace

// Returns 0 when the type is found; on 1 the caller's pointer is left as it was. The pointer leads
// into the shared list itself, so tracking a new type or dropping one can leave it dangling.
MtULong GcModelDirector::GetTrackersOfType(McIdentifier type,
                                           std::vector<AnimationMultiTriggerTracker>** trackers)
{
    const auto found = FindType(type);
    if (found == Types().end())
        return 1;
    *trackers = &*found;
    return 0;
}

// Returns 1 when the type is new and 0 when it had an array already. Duplicates are not looked
// for: an identifier tracked twice must be untracked twice.
MtLong GcModelDirector::TrackUniqueBySlkType(McIdentifier unique, McIdentifier type)
{
    const auto found = FindType(type);
    if (found != Types().end()) {
        found->emplace_back(unique);
        return 0;
    }
    Types().push_back({AnimationMultiTriggerTracker(type), AnimationMultiTriggerTracker(unique)});
    return 1;
}

MtLong GcModelDirector::UnTrackUniqueBySlkType(McIdentifier unique, McIdentifier type)
{
    const auto found = FindType(type);
    if (found == Types().end())
        return 1;
    // The search starts past the header, which carries the type's own identifier and must not be
    // taken for an instance.
    const auto tracker =
        std::find_if(found->begin() + 1, found->end(),
                     [unique](const AnimationMultiTriggerTracker& t) { return t.mID == unique; });
    if (tracker == found->end())
        return 1;
    found->erase(tracker);
    if (found->size() == 1) {
        Types().erase(found);
        UnitializeAnimationEvents(type);
    }
    return 0;
}

McIdentifier GcModelDirector::GetUniqueIDForType(McIdentifier type)
{
    const auto found = FindType(type);
    if (found == Types().end())
        return type;
    // The number starts at the count of tracked instances and steps past those still taken;
    // the type's first two characters stay.
    const McFixedStringTemplate<255> text = McMLOSIFoundation::IdentifierToString(type);
    auto candidate = [&](MtUInt16 n) {
        char number[16];
        std::snprintf(number, sizeof(number), "%c%c%02d", text.c_str()[0], text.c_str()[1], int(n));
        return McMLOSIFoundation::StringToIdentifier(number);
    };
    // The header is not counted. For type 'abcd' with two instances tracked, n is 2 and 'ab02' is
    // tried first, then 'ab03' if that one is registered.
    MtUInt16 n = MtUInt16(found->size() - 1);
    McIdentifier id = candidate(n);
    while (Get(id) && n < 99)
        id = candidate(++n);
    return id;
}

// Type 0 selects every type. The identifiers are copied out, so the caller may untrack while
// walking the result.
std::vector<McIdentifier> GcModelDirector::TrackedCharacters(McIdentifier type)
{
    std::vector<McIdentifier> ids;
    for (const std::vector<AnimationMultiTriggerTracker>& trackers : Types())
        if (type == McIdentifier(0) || trackers.front().mID == type)
            for (auto tracker = trackers.begin() + 1; tracker != trackers.end(); ++tracker)
                ids.push_back(tracker->mID);
    return ids;
}

void GcModelDirector::ClearTrackers()
{
    Types().clear();
}
