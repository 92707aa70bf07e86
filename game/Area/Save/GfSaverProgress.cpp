// The progress record's operations: level and area, pickups, conditions and quests, the
// conversation memory, times and the completion percentage.
#include "Area/Save/GfSaver.h"

#include "cinema/Conversation/GfConversationData.h"
#include "foundation/MfReleaseLog.h"

#include <algorithm>
#include <cstdint>

namespace {

// The area whose conversations PortalActive looks for, whichever area is current.
constexpr McIdentifier kShrine{MrFourCC("shrn")};
// As a start condition this means the same as 0 to Advance: the conversation opens without a test.
constexpr MtULong kNoCondition = 0x80000000;

// Appends {id, current area}; a full list keeps what it holds.
void Pickup(GtSaverData* list, MtUInt8& count, int capacity, McIdentifier id, const char* kind)
{
    // Tested before the write, as the list has room for no more than capacity entries. Nothing
    // looks for an earlier entry, so the same id picked up twice takes two places and counts
    // twice.
    if (count >= capacity) {
        __MrDebugMessageRelease("The %s list is full (%d); a pickup was not recorded", kind, capacity);
        return;
    }
    // The area is taken from sArea at this moment, so it must already be set to where the pickup
    // lies.
    list[count++] = {id, GcSaver::sArea};
}

bool Collected(const GtSaverData* list, MtUInt8 count, McIdentifier id, McIdentifier area)
{
    // Both parts must match: the same object id in another area is another pickup.
    return std::any_of(list, list + count,
                       [&](const GtSaverData& entry) { return entry.areaID == area && entry.objID == id; });
}

// The pointer leads into sConvMemory itself, so a caller can change the entry through it, but must
// not keep it across a push_back. Null means the character has no entry for that area.
GtConvMemory* FindConversation(McIdentifier area, McIdentifier character)
{
    auto& memory = GcSaver::sConvMemory;
    const auto found = std::find_if(memory.begin(), memory.end(), [&](const GtConvMemory& entry) {
        return entry.areaID == area && entry.charID == character;
    });
    return found == memory.end() ? nullptr : &*found;
}

void SetEndCondition(const GtConvInfo& conversation)
{
    // This goes through SetCondition rather than setting the bits directly, so that ending a
    // conversation can also complete a quest.
    if (conversation.condEnd != 0)
        GcSaver::SetCondition(conversation.condEnd, true);
}

// A start condition that names a condition, and holds now.
bool RealAndSatisfied(MtULong condStart)
{
    // Zero has to be ruled out first, because IsConditionSet(0) is true for any state of the
    // conditions.
    return condStart != 0 && condStart != kNoCondition && GcSaver::IsConditionSet(condStart);
}

// Edit mode: steps the number without reaching a conversation's conditions.
MtUInt8 Adjust(MtUInt8 n, std::size_t count, short step)
{
    // At the first conversation a step back stays at 0.
    if (step == -1)
        return n > 0 ? MtUInt8(n - 1) : n;
    if (step >= 1) {
        // With 4 conversations, step 1 takes 2 to 3, but leaves 3 where it is, since 4 is not
        // below the count.
        if (std::size_t(n) + std::size_t(step) < count)
            return MtUInt8(n + step);
        // Only a step of 255 that runs past the end starts again at the first; any other that is
        // too large changes nothing.
        if (step == 255)
            return 0;
    }
    return n;
}

// In play: moves on to the next conversation (or the one after an unconditional next one) when
// it opens; the last conversation steps back when its own condition no longer holds.
MtUInt8 Advance(MtUInt8 n, const std::vector<GtConvInfo>& conversations)
{
    const std::size_t count = conversations.size();
    if (n + std::size_t(1) < count) {
        const GtConvInfo& next = conversations[n + 1];
        if (next.condStart == 0 || next.condStart == kNoCondition) {
            // Keeps the starting index, as n may change inside the block.
            const MtUInt8 at = n;
            // Tested before the next conversation's end condition is set, so that one cannot open
            // the conversation after it in the same call. From 0, with entry 1 unconditional and
            // entry 2 satisfied, n becomes 2 and both end conditions are set.
            if (at + std::size_t(2) < count && RealAndSatisfied(conversations[at + 2].condStart)) {
                SetEndCondition(conversations[at + 2]);
                ++n;
            }
            SetEndCondition(next);
            ++n;
        } else if (GcSaver::IsConditionSet(next.condStart)) {
            // A next conversation with a real condition opens only when all its bits are set;
            // until then n stays and the current one repeats.
            SetEndCondition(next);
            ++n;
        }
    } else if (n + std::size_t(1) == count) {
        // A start condition of 0 counts as held, so such a last conversation stays. Stepping back,
        // say from 2 to 1 of 3, sets no end condition.
        if (!GcSaver::IsConditionSet(conversations[n].condStart))
            --n;
    }
    return n;
}

} // namespace

// Levels count from 1. The value is stored unchecked; SetQuest and PortalActive do nothing with
// one outside 1 to 6.
void GcSaver::SetLevel(unsigned char level)
{
    sLevel = level;
}

void GcSaver::SetCurrentArea(MtULong area)
{
    sArea = area;
    CleanupLoad();
}

void GcSaver::SwitchArea(MtULong area, MtULong start, MtULong look)
{
    // The new place is complete before Save runs, so a save made here cannot mix the new area with
    // the old start.
    sArea = area;
    sPos = start;
    sLook = look;
    Save();
    CleanupLoad();
}

void GcSaver::PickupToken(McIdentifier id)
{
    Pickup(sTokens, sTokenCount, kMaxTokens, id, "token");
}

void GcSaver::PickupMask(McIdentifier id)
{
    Pickup(sMasks, sMaskCount, kMaxMasks, id, "mask");
}

void GcSaver::PickupGlyph(McIdentifier id)
{
    Pickup(sGlyphs, sGlyphCount, kMaxGlyphs, id, "glyph");
}

void GcSaver::PickupItem(McIdentifier id)
{
    Pickup(sInventory, sInventoryCount, kMaxInventory, id, "inventory");
}

void GcSaver::FinishCinema(McIdentifier cinema)
{
    // A cut-scene seen again takes no second place, and succeeds quietly even when the list is
    // full.
    if (FindCinema(cinema))
        return;
    if (sCinemaCount >= kMaxCinemas) {
        __MrDebugMessageRelease("The cut-scene list is full (%d); a cut-scene was not recorded", kMaxCinemas);
        return;
    }
    sCinemas[sCinemaCount++] = cinema;
}

void GcSaver::SetCondition(MtULong mask, bool on)
{
    // Clearing a condition leaves the quest it completed as it is.
    if (!on) {
        sConvConditions &= ~mask;
        return;
    }
    sConvConditions |= mask;
    // The whole mask is compared, not its bits: 0x10000 at level 3 records quest 2 of that level,
    // while 0x14000 sets both bits and records none.
    if (mask == 0x4000)
        SetQuest(sLevel, 1);
    else if (mask == 0x10000)
        SetQuest(sLevel, 2);
    else if (mask == 0x40000)
        SetQuest(sLevel, 3);
}

bool GcSaver::IsConditionSet(MtULong mask)
{
    // All bits of the mask are needed: with only 0x2 set, a mask of 0x6 gives false.
    return (mask & sConvConditions) == mask;
}

unsigned char GcSaver::UpdateConvMemory(const GtConvChar* conversations, McIdentifier character, bool adjust,
                                        short step)
{
    // A character without conversations has nothing to remember.
    if (!conversations || conversations->convData.empty())
        return 255;
    const std::vector<GtConvInfo>& list = conversations->convData;
    // Only a character already met in this area moves on or is adjusted; the first meeting below
    // ignores adjust and step.
    if (GtConvMemory* entry = FindConversation(sArea, character)) {
        entry->convNum = adjust ? Adjust(entry->convNum, list.size(), step) : Advance(entry->convNum, list);
        return entry->convNum;
    }
    GtConvMemory entry{sArea, character, 0};
    // Set before the second conversation is tested, so the first one's end condition can open it
    // at once. Advance tests in the opposite order.
    SetEndCondition(list[0]);
    if (list.size() > 1 && RealAndSatisfied(list[1].condStart)) {
        SetEndCondition(list[1]);
        entry.convNum = 1;
    }
    sConvMemory.push_back(entry);
    return entry.convNum;
}

unsigned char GcSaver::GetConvNum(McIdentifier character)
{
    // Looks only, without moving the conversation on; 255 means there is no entry for the current
    // area.
    const GtConvMemory* entry = FindConversation(sArea, character);
    return entry ? entry->convNum : 255;
}

bool GcSaver::PortalActive()
{
    // Keeps the index below within 0 to 5.
    if (sLevel < 1 || sLevel > 6)
        return false;
    const McIdentifier speaker = sPortalSpeakers[sLevel - 1];
    // An entry is enough, whatever its conversation number: UpdateConvMemory adds one at the first
    // talk.
    return std::any_of(sConvMemory.begin(), sConvMemory.end(), [&](const GtConvMemory& entry) {
        return entry.areaID == kShrine && entry.charID == speaker;
    });
}

unsigned char GcSaver::GetTokenCount()
{
    return sTokenCount;
}

bool GcSaver::FindMask(McIdentifier id)
{
    return Collected(sMasks, sMaskCount, id, sArea);
}

bool GcSaver::FindGlyph(McIdentifier id)
{
    return Collected(sGlyphs, sGlyphCount, id, sArea);
}

bool GcSaver::FindItem(McIdentifier id)
{
    return Collected(sInventory, sInventoryCount, id, sArea);
}

// Unlike FindMask, this asks about the area given, so the current one does not matter.
bool GcSaver::FindMaskA(McIdentifier id, McIdentifier area)
{
    return Collected(sMasks, sMaskCount, id, area);
}

bool GcSaver::FindGlyphA(McIdentifier id, McIdentifier area)
{
    return Collected(sGlyphs, sGlyphCount, id, area);
}

bool GcSaver::FindItemA(McIdentifier id, McIdentifier area)
{
    return Collected(sInventory, sInventoryCount, id, area);
}

bool GcSaver::FindCinema(McIdentifier cinema)
{
    return std::find(sCinemas, sCinemas + sCinemaCount, cinema) != sCinemas + sCinemaCount;
}

void GcSaver::SetTime(McIdentifier key, float time)
{
    // A known key is overwritten in place, so each key has one entry and can still be updated when
    // the list is full.
    for (int i = 0; i < sTimeCount; ++i) {
        if (sTimes[i].timeID == key) {
            sTimes[i].time = time;
            return;
        }
    }
    if (sTimeCount >= kMaxTimes) {
        __MrDebugMessageRelease("The time list is full (%d); a time was not recorded", kMaxTimes);
        return;
    }
    sTimes[sTimeCount++] = {key, time};
}

float GcSaver::GetTime(McIdentifier key)
{
    for (int i = 0; i < sTimeCount; ++i) {
        if (sTimes[i].timeID == key)
            return sTimes[i].time;
    }
    // Marks a key without a time; a stored -1 would read the same.
    return -1.0f;
}

void GcSaver::SetQuest(unsigned char level, unsigned char quest)
{
    // Each level has one byte with a bit per quest: level 6, quest 3 sets bit value 4 in entry 5.
    // Numbers out of range are ignored.
    if (level >= 1 && level <= 6 && quest >= 1 && quest <= 3)
        sQuests[level - 1] |= MtUInt8(1u << (quest - 1));
}

bool GcSaver::QuestComplete(unsigned char level, unsigned char quest)
{
    // The range tests come first, so the array is not read for a bad level.
    return level >= 1 && level <= 6 && quest >= 1 && quest <= 3 &&
           (sQuests[level - 1] & (1u << (quest - 1))) != 0;
}

MtULong GcSaver::GetPercentComplete()
{
    // Every step rounded to single precision, in this order: a few whole sums fall just below.
    float tokens = float(sTokenCount) * 0.01f;
    tokens = tokens * 15.0f;
    const float levels = float(int(sLevel) - 1) * 15.0f;
    const float sum = tokens + levels;
    // The fraction is cut off: 50 tokens at level 2 give 7.5 + 15 = 22.5, returned as 22. The
    // signed step keeps the conversion defined for a negative sum, as at level 0 without tokens.
    return MtULong(std::int64_t(sum));
}
