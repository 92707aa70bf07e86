/*
 * Turns a cut-scene's subtitle records into wrapped lines and picks those to show at a given time.
 * InitText reads the records once into the shared list gCinemaTexts; SetText then writes out the
 * entry that GetCurrentText finds. AddText and RemoveText edit that list alone and leave the
 * table's image as it was. The searches stop at the first later entry, so they count on time
 * order.
 */
#include "cinema/Cinema/GfCinemaText.h"

#include "Directors/GfAreaDirector.h"
#include "overlay/Fonts/MfTextObject.h"

#include <cmath>
#include <cstring>
#include <iterator>

namespace {

// A record counts as at t within this much.
constexpr double kTolerance = 0.01;

} // namespace

GcCinemaText::GcCinemaText(const char* name) : GcAreaTable(name)
{
    // The list is shared by all tracks: making or destroying any one empties it and ends the
    // pointers GetCurrentText gave out, so InitText has to come after.
    gCinemaTexts.clear();
}

GcCinemaText::GcCinemaText() : GcCinemaText("newFile") {}

GcCinemaText::~GcCinemaText()
{
    gCinemaTexts.clear();
}

McAutoRefPtr<GcCinemaText> GcCinemaText::GetSLKFile(const char* fileName)
{
    McAutoRefPtr<GcCinemaText> table = McSLKManager::GetSLKFile<GcCinemaText>(fileName);
    if (table->GetDataSize() < kHeadSize)
        MrThrow(kFileBad, kNoQualifier);
    table->CheckRows(McSLKVector<McSLKRecord>(table->Head().Record(8), kRowSize), kRowSize);
    return table;
}

McSLKRecord GcCinemaText::Head() const
{
    // Without an image the member head stands in, so the setters work on a new track too; the cast
    // lets them write through this const method.
    return GetImage() ? Root() : McSLKRecord(const_cast<MtUInt8*>(mEmptyHead), kHeadSize, 0);
}

MtULong GcCinemaText::GetLabel() const
{
    return Head().U32(0);
}

MtULong GcCinemaText::GetIdx() const
{
    return Head().U32(4);
}

void GcCinemaText::SetLabel(MtULong label)
{
    Head().SetU32(0, label);
}

void GcCinemaText::SetIdx(MtULong index)
{
    Head().SetU32(4, index);
}

void GcCinemaText::Wrap(const char* text, McFixedStringTemplate<255> (&lines)[kLines])
{
    const std::size_t length = std::strlen(text);
    const std::size_t limit = length > 200 ? length / 4 + 5 : 50;
    const char* rest = text;
    for (McFixedStringTemplate<255>& line : lines) {
        const std::size_t left = std::strlen(rest);
        if (left > limit) {
            // The search starts one past the limit, so a blank right after a full line counts:
            // with limit 50 and a blank at index 50, the line takes 50 characters and rest moves
            // on 51.
            std::size_t p = limit + 1;
            while (p > 0 && rest[p - 1] != ' ')
                --p;
            // No blank among the first limit + 1 characters: the line breaks at the limit.
            const bool blank = p > 0;
            const std::size_t taken = blank ? p - 1 : limit;
            line.Format("%.*s", int(taken), rest);
            rest += blank ? taken + 1 : taken;
        } else {
            line = rest;
            rest += left;
        }
    }
}

void GcCinemaText::InitText()
{
    gCinemaTexts.clear();
    const McSLKRecord head = Head();
    const McSLKVector<McSLKRecord> records(head.Record(8), kRowSize);
    for (MtULong r = 0; r < records.Count(); ++r) {
        _GcCinemaTextInfo info;
        info.time = records[r].Float(0);
        info.strOffset = records[r].U32(4);
        McFixedStringTemplate<255> text;
        // A blank record keeps its empty text, and its four empty lines replace the previous
        // subtitle when its time comes.
        if (info.strOffset < kBlank)
            GcAreaDirector::GetString(head.U32(0), head.U32(4), info.strOffset, text);
        Wrap(text.c_str(), info.lines);
        gCinemaTexts.push_back(info);
    }
}

_GcCinemaTextInfo* GcCinemaText::GetCurrentText(double t)
{
    for (auto record = gCinemaTexts.begin(); record != gCinemaTexts.end(); ++record) {
        const double time = record->time;
        if (std::fabs(time - t) <= kTolerance)
            return &*record;
        // With entries at 1.0 and 2.0, t = 1.5 stops at the second and gives the first; t = 0.5
        // gives null.
        if (time > t)
            return record == gCinemaTexts.begin() ? nullptr : &*std::prev(record);
    }
    return gCinemaTexts.empty() ? nullptr : &gCinemaTexts.back();
}

void GcCinemaText::SetText(double t, McTextObject* const (&lines)[kLines])
{
    const _GcCinemaTextInfo* current = GetCurrentText(t);
    for (int i = 0; i < kLines; ++i)
        if (lines[i])
            lines[i]->mString = current ? current->lines[i].c_str() : "";
}

void GcCinemaText::AddText(double t)
{
    _GcCinemaTextInfo blank;
    blank.time = float(t);
    blank.strOffset = kBlank;
    auto later = gCinemaTexts.begin();
    while (later != gCinemaTexts.end() && !(double(later->time) > t))
        ++later;
    gCinemaTexts.insert(later, blank);
}

void GcCinemaText::RemoveText(double t)
{
    if (gCinemaTexts.empty())
        return;
    auto later = gCinemaTexts.begin();
    while (later != gCinemaTexts.end() && !(double(later->time) > t))
        ++later;
    // With entries at 1, 2 and 3, t = 2.5 stops at 3 and erases 2.
    gCinemaTexts.erase(later == gCinemaTexts.begin() ? later : std::prev(later));
}
