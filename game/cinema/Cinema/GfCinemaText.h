#pragma once
// A cut-scene's subtitle track: a string-table entry (label, index) and timed 8-byte records
// (time, the number of the entry's string; 100 or more is a blank). Playback fetches and wraps
// every string into four lines once, then shows the lines of the record current at the
// cut-scene time; the subtitle editor adds and removes records of the prepared list.

#include "Area/Loading/GfAreaTable.h"

#include <list>

class McTextObject;

// One wrapped subtitle; its lines are the editor's to change.
struct _GcCinemaTextInfo {
    float time = 0.0f;
    McFixedStringTemplate<255> lines[4];
    MtULong strOffset = 0;
};

class GcCinemaText : public GcAreaTable<GcCinemaText> {
public:
    static constexpr MtULong kHeadSize = 16;
    static constexpr MtULong kRowSize = 8;
    // A record of this string number or more is blank.
    static constexpr MtULong kBlank = 100;
    static constexpr int kLines = 4;

    explicit GcCinemaText(const char* name);
    // The empty track the editor starts from: the file name "newFile", no records.
    GcCinemaText();
    ~GcCinemaText() override;

    // A fresh image of the table; kFileBad for one shorter than its head or whose records leave it.
    static McAutoRefPtr<GcCinemaText> GetSLKFile(const char* fileName);

    // Rebuilds gCinemaTexts from the records: each string fetched from the area's string table
    // and wrapped.
    void InitText();
    // Writes the current record's lines into the four text objects (those that exist), or
    // blanks them when none is current.
    static void SetText(double t, McTextObject* const (&lines)[kLines]);
    // The record current at t (one within 0.01 of it, else the last one before it), or null;
    // valid until the list changes.
    static _GcCinemaTextInfo* GetCurrentText(double t);
    // A blank record at t, after any record of the same time.
    static void AddText(double t);
    // The last record at or before t (the first one when none is); nothing in an empty list.
    static void RemoveText(double t);

    MtULong GetLabel() const;
    MtULong GetIdx() const;
    void SetLabel(MtULong label);
    void SetIdx(MtULong index);

    // The text broken at blanks into four lines of at most 50 characters (a quarter of the
    // length plus 5 for a text over 200); a run without a blank breaks at the limit, and what
    // the four lines cannot hold is dropped.
    static void Wrap(const char* text, McFixedStringTemplate<255> (&lines)[kLines]);

private:
    McSLKRecord Head() const;
    // The head of a track made empty: label, index and an empty record vector.
    MtUInt8 mEmptyHead[kHeadSize] = {};
};

// The prepared subtitles of the track last set up; nodes stay put while others are added.
inline std::list<_GcCinemaTextInfo> gCinemaTexts;
