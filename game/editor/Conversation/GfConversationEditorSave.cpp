// Saving the area's conversations: every partner, each of its conversations and each frame as
// data blocks of the conversation sheet, which the converter then turns into the table the
// engine loads.
#include "Area/GfGameUtils.h"
#include "Directors/GfAreaDirector.h"
#include "editor/Conversation/GfConversationEditor.h"
#include "editor/Tables/GfEditorTablePath.h"
#include "editor/Tables/GfSlkFile.h"
#include "foundation/MfReleaseLog.h"

#include <filesystem>
#include <string>

namespace {

const char* LineSideText(MtULong lineSide)
{
    return lineSide == kConvLeft ? "kConvLeft" : lineSide == kConvRight ? "kConvRight" : "";
}

// The frame's camera word as its target and angle names; the first bit set of each decides, the
// shoulder before the head.
std::string CameraText(MtULong word)
{
    const char* target = (word & kConvRuk)    ? "kConvRuk"
                         : (word & kConvChar) ? "kConvChar"
                         : (word & kConvBoth) ? "kConvBoth"
                                              : "kConvNone";
    const char* angle = (word & kConvSide)    ? "kConvSide"
                        : (word & kConvShldr) ? "kConvShldr"
                        : (word & kConvHead)  ? "kConvHead"
                        : (word & kConvTop)   ? "kConvTop"
                                              : "kConvNone";
    return std::string(target) + " | " + angle;
}

// A partner's identifier: its number, with its four characters as a comment on the same row.
void WriteIdentifier(GcSlkFile& sheet, MtUInt16& row, const char* name, McIdentifier id)
{
    sheet.WriteULong(row, name, id.mIdentifier, 3);
    --row;
    sheet.WriteComment(row, 5, MrAsString(id).c_str());
}

void WriteFrame(GcSlkFile& sheet, MtUInt16& row, const GtConvFrame& frame)
{
    sheet.WriteDataHeader(row, "CONV_FRAME_DATA", 4);
    sheet.WriteULong(row, "CONV_RUK_ANIM", frame.rukAnim, 5);
    sheet.WriteULong(row, "CONV_CHAR_ANIM", frame.charAnim, 5);
    sheet.WriteString(row, "CONV_CAM_POS_TARG", CameraText(frame.camPosTarg).c_str(), 5);
    sheet.WriteULong(row, "CONV_CAM_DIST", frame.camDist, 5);
    sheet.WriteULong(row, "CONV_STR_OFFSET", frame.strOffset, 5);
    sheet.WriteString(row, "CONV_SOUND", frame.sound.c_str(), 5);
}

void WriteConversation(GcSlkFile& sheet, MtUInt16& row, const GtConvInfo& conversation)
{
    sheet.WriteDataHeader(row, "CONV_DATA", 3);
    sheet.WriteString(row, "CONV_LINE_SIDE", LineSideText(conversation.lineSide), 4);
    sheet.WriteULong(row, "CONV_COND_START", conversation.condStart, 4);
    sheet.WriteULong(row, "CONV_COND_END", conversation.condEnd, 4);
    sheet.WriteULong(row, "CONV_STR_LABEL", conversation.strLabel, 4);
    sheet.WriteULong(row, "CONV_STR_IDX", conversation.strIdx, 4);
    for (const GtConvFrame& frame : conversation.frameData)
        WriteFrame(sheet, row, frame);
}

void WritePartner(GcSlkFile& sheet, MtUInt16& row, const GtConvChar& partner)
{
    sheet.WriteDataHeader(row, "CONV_CHAR_DATA", 2);
    WriteIdentifier(sheet, row, "CONV_RUK_NAME", partner.rukName);
    WriteIdentifier(sheet, row, "CONV_CHAR_NAME", partner.charName);
    WriteIdentifier(sheet, row, "CONV_CHAR_CONT", partner.charCont);
    for (const GtConvInfo& conversation : partner.convData)
        WriteConversation(sheet, row, conversation);
}

} // namespace

void GcConversationEditor::SaveSlkFile()
{
    const std::string name = GrConversationTablePath(MrAsString(GcAreaDirector::sLevelID).c_str(),
                                                     MrAsString(GcAreaDirector::sCurAreaID).c_str());
    if (name.empty())
        return;
    // A sheet whose folder is missing is not begun: the text being typed stays open.
    const std::filesystem::path folder = std::filesystem::path(name).parent_path();
    std::error_code error;
    if (!std::filesystem::is_directory(folder, error)) {
        __MrDebugMessageRelease("Conversation sheet %s.slk is not saved: there is no folder %s", name.c_str(),
                                folder.c_str());
        return;
    }
    GcSlkFile sheet(name);
    MtUInt16 row = 0;
    FormatSlkFile(sheet, row);
    CloseTextEdit();
    for (const GtConvChar& partner : gConvInfo)
        WritePartner(sheet, row, partner);
    if (sheet.CloseSlkFile(row))
        GcSlkFile::SlkRip(name.c_str());
}
