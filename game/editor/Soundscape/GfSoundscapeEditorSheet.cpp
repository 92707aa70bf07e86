// The area's sound spreadsheet: the record type "Sound3D" with its 17 members, one block of 19
// rows per sound registered under the edited area, and the save that converts it into the table
// the area loads.
#include "editor/Soundscape/GfSoundscapeEditor.h"

#include "Area/GfGameUtils.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "editor/Tables/GfEditorTablePath.h"
#include "editor/Tables/GfSlkFile.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"

#include <string>

namespace {

struct McSoundMember {
    const char* type;
    const char* name;
    const char* define;
};

// In the order of a row of the table; the first is the file name, a text.
constexpr McSoundMember kMembers[] = {
    {"ostring", "filename", "SOUND3D_FILENAME"},
    {"ulong", "identifier", "SOUND3D_IDENTIFIER"},
    {"ulong", "variety", "SOUND3D_VARIETY"},
    {"ulong", "priority", "SOUND3D_PRIORITY"},
    {"float", "volume", "SOUND3D_VOLUME"},
    {"ulong", "pitch", "SOUND3D_PITCH"},
    {"float", "positionX", "SOUND3D_POSITIONX"},
    {"float", "positionY", "SOUND3D_POSITIONY"},
    {"float", "positionZ", "SOUND3D_POSITIONZ"},
    {"float", "frontX", "SOUND3D_FRONTX"},
    {"float", "frontY", "SOUND3D_FRONTY"},
    {"float", "frontZ", "SOUND3D_FRONTZ"},
    {"ulong", "insideAngle", "SOUND3D_INSIDEANGLE"},
    {"ulong", "outsideAngle", "SOUND3D_OUTSIDEANGLE"},
    {"float", "outsideVolume", "SOUND3D_OUTSIDEVOLUME"},
    {"float", "minDistance", "SOUND3D_MINDISTANCE"},
    {"float", "maxDistance", "SOUND3D_MAXDISTANCE"},
};

// Members' values sit one column right of their define names.
constexpr MtUInt16 kValueColumn = 3;

} // namespace

void GcSoundscapeEditor::FormatSlkFile(GcSlkFile* file, MtUInt16& row)
{
    if (!file)
        return;
    WriteHeader(file);
    row = 1;
    file->WriteMarker(row, "DEFINE_OBJECT", "Sound3D");
    for (const McSoundMember& member : kMembers)
        WriteStructMember(file, row, member.type, member.name, false);
    file->WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;
    file->WriteMarker(row, "def_tobj", "Sounds");
    WriteVector(file, row, "mvector", "Sound3D", "Sound3DData");
    file->WriteMarker(row, "end_tobj");
    ++row;
    WriteDefine(file, row, "SOUND3D_DATA", "Sound3DData");
    for (const McSoundMember& member : kMembers)
        WriteDefine(file, row, member.define, member.name);
    ++row;
    file->WriteMarker(row, "DATA");
}

void GcSoundscapeEditor::WriteSoundBlock(GcSlkFile* file, MtUInt16& row, const _GtStaticSound& record)
{
    const Gc3DSound& sound = *record.mSound;
    McFixedStringTemplate<255> comment;
    comment.Format("Identifier: %s", McMLOSIFoundation::IdentifierToString(record.mSoundID).c_str());
    WriteComment(file, row, 1, comment.c_str());
    WriteDataHeader(file, row, "SOUND3D_DATA", 2);
    WriteString(file, row, kMembers[0].define, sound.GetRootFilename().c_str(), kValueColumn);
    // The members after the file name, in their order, each value read just before its row.
    int m = 1;
    const auto number = [&](MtULong value) {
        WriteULong(file, row, kMembers[m++].define, value, kValueColumn);
    };
    const auto decimal = [&](float value) {
        WriteFloat(file, row, kMembers[m++].define, value, kValueColumn);
    };
    number(record.mSoundID.mIdentifier);
    number(sound.GetVariety());
    number(sound.GetVoicePriority());
    decimal(sound.GetVolume());
    // A sound without a variety has no frequency: its -1 goes down as its 32 bits.
    number(MtULong(sound.GetFrequency()));
    const McPoint3d position = sound.GetPosition();
    decimal(position.mX);
    decimal(position.mY);
    decimal(position.mZ);
    const McVector front = sound.GetConeOrientation();
    decimal(front.mX);
    decimal(front.mY);
    decimal(front.mZ);
    number(sound.GetConeAngle(false));
    number(sound.GetConeAngle(true));
    decimal(sound.GetConeOutsideVolume());
    decimal(sound.GetMinDistance());
    decimal(sound.GetMaxDistance());
}

void GcSoundscapeEditor::SaveSlkFile()
{
    if (!mActivated)
        return;
    const std::string base = GrSoundTablePath(MrAsString(mLevelID).c_str(), MrAsString(mAreaID).c_str());
    // A refused level or area text is logged by the path.
    if (base.empty())
        return;
    GcSlkFile file(base);
    MtUInt16 row = 0;
    FormatSlkFile(&file, row);
    // Only the edited area's sounds belong in its table: the area load registers every row
    // under the area, so another area's sound would come back doubled.
    int otherAreas = 0;
    for (const _GtStaticSound& record : *GcStaticSoundsPtrArray::GetArrayPtr()) {
        if (record.mAreaID != mAreaID) {
            ++otherAreas;
            continue;
        }
        // A sound without a file cannot be loaded again: its row would spoil the whole table.
        if (!record.mSound || record.mSound->GetRootFilename().empty()) {
            __MrDebugMessageRelease("Sound sheet %s.slk leaves out sound %s: it has no file", base.c_str(),
                                    McMLOSIFoundation::IdentifierToString(record.mSoundID).c_str());
            continue;
        }
        WriteSoundBlock(&file, row, record);
    }
    if (otherAreas > 0)
        __MrDebugMessageRelease("Sound sheet %s.slk leaves out %d sound(s) of other areas", base.c_str(),
                                otherAreas);
    if (CloseSlkFile(&file, row))
        SlkRip(base.c_str());
}
