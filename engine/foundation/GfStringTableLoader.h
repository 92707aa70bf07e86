#pragma once
// A localized string table (".slb"): entries addressed by two keys, each a list of texts
// addressed by an index. Texts come back with their escape sequences turned into single-byte
// codes, with one number filled in for "#", or wrapped into at most five lines. A table that is
// cut short or points outside itself is refused when it loads (kFileBad).

#include "foundation/MfSLKManager.h"

class GcStringTableLoader : public McSLKFile {
public:
    explicit GcStringTableLoader(const char* name) : McSLKFile(name) {}

    // A fresh copy of the table; kFileOpen when it is found nowhere.
    static McAutoRefPtr<GcStringTableLoader> GetSLKFile(const char* name);

    // Raises kFileBad unless every entry, text list and text (behind its marker byte, with its
    // terminator) lies inside the table.
    void AfterConstruction() const;

    // Moves every stored text offset past its marker byte. Exactly once per loaded table.
    void InitStrings();

    // The cleaned text, or "" when the keys or the index name none.
    void GetString(MtULong groupID, MtULong itemID, MtULong index, McFixedStringTemplate<255>& out) const;
    void GetStringFloat(MtULong groupID, MtULong itemID, MtULong index, float value,
                        McFixedStringTemplate<255>& out) const;
    void GetStringUInt(MtULong groupID, MtULong itemID, MtULong index, MtULong value,
                       McFixedStringTemplate<255>& out) const;
    // The text wrapped into at most five lines of at most maxLineLength characters, breaking at
    // spaces (a line without one breaks at maxLineLength).
    void GetStringMax(MtULong groupID, MtULong itemID, MtULong index, MtULong maxLineLength,
                      McFixedStringTemplate<255>& out) const;

    // Fills the first "#" (with the character after it) with the value as "%.2f" or "%u".
    static void ReplaceStringFlt(float value, McFixedStringTemplate<255>& text);
    static void ReplaceStringUInt(MtULong value, McFixedStringTemplate<255>& text);
    // Replaces the escape sequences (ESC ...) of text by their characters.
    static void CleanString(McFixedStringTemplate<255>& text);

private:
    // Looks the text up into out; false when no entry has the keys.
    bool Lookup(MtULong groupID, MtULong itemID, MtULong index, McFixedStringTemplate<255>& out) const;
    static void FillPlaceholder(const McFixedString& number, McFixedStringTemplate<255>& text);
};
