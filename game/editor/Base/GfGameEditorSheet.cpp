// The derived editors reach the sheet writers through their base, as they save.
#include "editor/Base/GfGameEditor.h"

// Passes the sheet calls of the derived editors on to GcSlkFile, adding a null check so that a
// save without a sheet runs through and writes nothing. The row counter goes by reference from
// call to call, so one save should use one counter for all its writers. CloseSlkFile has to come
// after the last writer, and SlkRip after that, because it converts the sheet that closing saved.
void GcGameEditor::WriteHeader(GcSlkFile* file)
{
    if (file)
        file->WriteHeader();
}

void GcGameEditor::WriteDataHeader(GcSlkFile* file, MtUInt16& row, const char* name, MtUInt16 column)
{
    if (file)
        file->WriteDataHeader(row, name, column);
}

void GcGameEditor::WriteString(GcSlkFile* file, MtUInt16& row, const char* name, const char* value,
                               MtUInt16 column)
{
    if (file)
        file->WriteString(row, name, value, column);
}

void GcGameEditor::WriteULong(GcSlkFile* file, MtUInt16& row, const char* name, MtULong value,
                              MtUInt16 column)
{
    if (file)
        file->WriteULong(row, name, value, column);
}

void GcGameEditor::WriteFloat(GcSlkFile* file, MtUInt16& row, const char* name, float value, MtUInt16 column)
{
    if (file)
        file->WriteFloat(row, name, value, column);
}

// Takes the column before the text, whereas the writers above take it last.
void GcGameEditor::WriteComment(GcSlkFile* file, MtUInt16& row, MtUInt16 column, const char* text)
{
    if (file)
        file->WriteComment(row, column, text);
}

void GcGameEditor::WriteStructMember(GcSlkFile* file, MtUInt16& row, const char* type, const char* member,
                                     bool hex)
{
    if (file)
        file->WriteStructMember(row, type, member, hex);
}

void GcGameEditor::WriteVector(GcSlkFile* file, MtUInt16& row, const char* kind, const char* elementType,
                               const char* member)
{
    if (file)
        file->WriteVector(row, kind, elementType, member);
}

void GcGameEditor::WriteDefine(GcSlkFile* file, MtUInt16& row, const char* define, const char* value)
{
    if (file)
        file->WriteDefine(row, define, value);
}

// A null sheet gives false, the same answer as a failed save, so a caller can test the result
// alone before going on to SlkRip.
bool GcGameEditor::CloseSlkFile(GcSlkFile* file, MtUInt16& row)
{
    return file && file->CloseSlkFile(row);
}

// Works from the name, not from an open sheet, so it needs no null check.
bool GcGameEditor::SlkRip(const char* name)
{
    return GcSlkFile::SlkRip(name);
}
