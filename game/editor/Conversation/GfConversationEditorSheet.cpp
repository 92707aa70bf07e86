// The conversation sheet's preamble: the record definitions the converter reads before any data,
// the names the data rows use, the camera's named constants, and the "DATA" row. It is the same
// for every save.
#include "editor/Conversation/GfConversationEditor.h"
#include "editor/Tables/GfSlkFile.h"

#include <initializer_list>
#include <utility>

namespace {

// One member row of a record definition. The hex flag is set for the camera word, the line side
// and the two conditions, which are bit masks, and clear for the other members.
struct GtSheetMember {
    const char* type;
    const char* name;
    bool hex;
};

// The plain members of a record definition.
void WriteMembers(GcSlkFile& sheet, MtUInt16& row, std::initializer_list<GtSheetMember> members)
{
    for (const GtSheetMember& member : members)
        sheet.WriteStructMember(row, member.type, member.name, member.hex);
}

// Each pair is the defined name first, then what it stands for.
void WriteDefines(GcSlkFile& sheet, MtUInt16& row,
                  std::initializer_list<std::pair<const char*, const char*>> defines)
{
    for (const auto& [name, value] : defines)
        sheet.WriteDefine(row, name, value);
}

} // namespace

// Record types are defined from the inside out, because each outer one names the inner one as its
// vector's element: frameRec, convRec, charRec, then Scene. SaveSlkFile calls this before any data
// and goes on writing partners from the row it leaves.
void GcConversationEditor::FormatSlkFile(GcSlkFile& sheet, MtUInt16& row)
{
    sheet.WriteHeader();
    // The counter is set outright, so the value the caller passes in does not matter.
    row = 1;

    sheet.WriteMarker(row, "DEFINE_OBJECT", "frameRec");
    // WriteFrame writes its values in this same order; a member added here needs its data row
    // there and its CONV_ name among the defines below.
    WriteMembers(sheet, row,
                 {{"ulong", "rukAnim", false},
                  {"ulong", "charAnim", false},
                  {"ulong", "camPosTarg", true},
                  {"ulong", "camDist", false},
                  {"ulong", "strOffset", false},
                  {"ostring", "sound", false}});
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;

    sheet.WriteMarker(row, "DEFINE_OBJECT", "convRec");
    WriteMembers(sheet, row,
                 {{"ulong", "lineSide", true},
                  {"ulong", "condStart", true},
                  {"ulong", "condEnd", true},
                  {"ulong", "strLabel", false},
                  {"ulong", "strIdx", false}});
    sheet.WriteVector(row, "mvector", "frameRec", "frameData");
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;

    sheet.WriteMarker(row, "DEFINE_OBJECT", "charRec");
    WriteMembers(sheet, row,
                 {{"ulong", "rukName", false}, {"ulong", "charName", false}, {"ulong", "charCont", false}});
    sheet.WriteVector(row, "mvector", "convRec", "convData");
    sheet.WriteMarker(row, "END_DEFINE_OBJECT");
    ++row;

    sheet.WriteMarker(row, "def_tobj", "Scene");
    sheet.WriteVector(row, "mvector", "charRec", "charData");
    sheet.WriteMarker(row, "end_tobj");
    ++row;

    // Ties the names in the data rows to the members above. Every name that WritePartner,
    // WriteConversation and WriteFrame use has its entry here.
    WriteDefines(sheet, row,
                 {{"CONV_DATA", "convData"},
                  {"CONV_CHAR_DATA", "charData"},
                  {"CONV_LINE_SIDE", "lineSide"},
                  {"CONV_COND_START", "condStart"},
                  {"CONV_COND_END", "condEnd"},
                  {"CONV_RUK_NAME", "rukName"},
                  {"CONV_CHAR_NAME", "charName"},
                  {"CONV_CHAR_CONT", "charCont"},
                  {"CONV_FRAME_DATA", "frameData"},
                  {"CONV_RUK_ANIM", "rukAnim"},
                  {"CONV_CHAR_ANIM", "charAnim"},
                  {"CONV_CAM_POS_TARG", "camPosTarg"},
                  {"CONV_CAM_DIST", "camDist"},
                  {"CONV_STR_LABEL", "strLabel"},
                  {"CONV_STR_IDX", "strIdx"},
                  {"CONV_STR_OFFSET", "strOffset"},
                  {"CONV_SOUND", "sound"}});
    ++row;

    // CameraText writes this name for a target or an angle with no bit set, so a camera word
    // without either reads "kConvNone | kConvNone".
    sheet.WriteDefine(row, "kConvNone", "0x0000");
    ++row;
    sheet.WriteComment(row, 1, "camera line, must stay on one side for entire conversation");
    WriteDefines(sheet, row, {{"kConvRight", "0x0001"}, {"kConvLeft", "0x0002"}});
    ++row;
    sheet.WriteComment(row, 1, "camera angle");
    // Line side, angle and target use separate bits, so names can be joined in one word: kConvRuk
    // | kConvShldr is 0x0040 | 0x0010 = 0x0050. These values must equal the program's constants of
    // the same names, because CameraText tests those constants but saves only the names.
    WriteDefines(
        sheet, row,
        {{"kConvSide", "0x0004"}, {"kConvHead", "0x0008"}, {"kConvShldr", "0x0010"}, {"kConvTop", "0x0020"}});
    ++row;
    sheet.WriteComment(row, 1, "camera target");
    WriteDefines(sheet, row, {{"kConvRuk", "0x0040"}, {"kConvChar", "0x0080"}, {"kConvBoth", "0x0100"}});
    ++row;
    sheet.WriteComment(row, 1, "camera distance");
    // Distances are plain numbers, not bits, and WriteFrame saves camDist as a number instead of
    // by these names.
    WriteDefines(sheet, row, {{"kConvXcu", "1"}, {"kConvCu", "2"}, {"kConvMid", "3"}, {"kConvWide", "4"}});
    ++row;

    sheet.WriteMarker(row, "DATA");
}
