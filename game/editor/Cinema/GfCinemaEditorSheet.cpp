// The subtitle table: a record type for the entries, the scene's table type, the defines that
// name their members, then the scene's string-table reference and each entry's time and string.
#include "Area/GfGameUtils.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "editor/Tables/GfEditorTablePath.h"

// One row counter runs by reference through all the writers, so their order is the order in the
// sheet. The converter runs only after CloseSlkFile reports success.
void GcCinemaEditor::SaveSlkFile()
{
    const std::string path = GrSubtitleTablePath(MrAsString(mLevelID).c_str(), MrAsString(mCinemaID).c_str());
    if (path.empty())
        return;
    GcSlkFile sheet(path);
    MtUInt16 row = 0;
    FormatSlkFile(&sheet, row);
    // The label and index are written once for the whole scene; each entry adds just its time and
    // string number. Typed lines are not stored, so text reaches the table only as a reference.
    WriteULong(&sheet, row, "TEXT_STR_LABEL", mTextLabel, 3);
    WriteULong(&sheet, row, "TEXT_STR_IDX", mTextIdx, 3);
    for (const _GcCinemaTextInfo& entry : gCinemaTexts) {
        WriteDataHeader(&sheet, row, "TEXT_DATA", 2);
        WriteFloat(&sheet, row, "TEXT_TIME", entry.time, 3);
        WriteULong(&sheet, row, "TEXT_STR_OFFSET", entry.strOffset, 3);
    }
    if (CloseSlkFile(&sheet, row))
        SlkRip(path.c_str());
}

// textRec is defined before Scene because the textData vector is made of it. The names given to
// WriteDefine must match those SaveSlkFile writes its values under, and the member names must
// match the two types above them.
void GcCinemaEditor::FormatSlkFile(GcSlkFile* file, MtUInt16& row)
{
    if (!file)
        return;
    WriteHeader(file);
    row = 1;
    file->WriteMarker(row, "DEFINE_OBJECT", "textRec");
    WriteStructMember(file, row, "float", "time", false);
    WriteStructMember(file, row, "ulong", "strOffset", false);
    file->WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    file->WriteMarker(row, "def_tobj", "Scene");
    WriteStructMember(file, row, "ulong", "strLabel", false);
    WriteStructMember(file, row, "ulong", "strIdx", false);
    WriteVector(file, row, "mvector", "textRec", "textData");
    file->WriteMarker(row, "end_tobj");
    ++row;
    WriteDefine(file, row, "TEXT_DATA", "textData");
    WriteDefine(file, row, "TEXT_TIME", "time");
    WriteDefine(file, row, "TEXT_STR_LABEL", "strLabel");
    WriteDefine(file, row, "TEXT_STR_IDX", "strIdx");
    WriteDefine(file, row, "TEXT_STR_OFFSET", "strOffset");
    ++row;
    file->WriteMarker(row, "DATA");
}
