// The sheet writers the derived editors reach through their base: each writes what the sheet's
// own writer of that name writes, and a null sheet takes nothing.
#include "editor/Base/GfGameEditor.h"
#include "tests/editor/Tables/SlkTestSupport.h"

#include <gtest/gtest.h>

#include <functional>

using namespace slktest;

namespace {

// Checks the static sheet functions of the editor base against the sheet class itself. The
// using-declarations make them callable from the tests without an editor object. In the first test
// each writer fills one sheet through the base and a second one directly, and the texts and the
// advanced rows must agree; these sheets stay in memory. The second test closes a sheet to disk
// and compares the bytes of the file.
class McSavingEditor : public GcGameEditor {
public:
    McSavingEditor() : GcGameEditor(false) {}
    using GcGameEditor::CloseSlkFile;
    using GcGameEditor::SlkRip;
    using GcGameEditor::WriteComment;
    using GcGameEditor::WriteDataHeader;
    using GcGameEditor::WriteDefine;
    using GcGameEditor::WriteFloat;
    using GcGameEditor::WriteHeader;
    using GcGameEditor::WriteString;
    using GcGameEditor::WriteStructMember;
    using GcGameEditor::WriteULong;
    using GcGameEditor::WriteVector;
};
using Ed = McSavingEditor;

} // namespace

TEST(GameEditorSheetTest, EachWriterWritesAsTheSheetsOwnAndANullSheetTakesNothing)
{
    struct Case {
        const char* what;
        // Takes a pointer where own takes a reference, so that the loop can also hand it a null
        // sheet.
        std::function<void(GcSlkFile*, MtUInt16&)> base;
        std::function<void(GcSlkFile&, MtUInt16&)> own;
    };
    // Both lambdas of a case must pass the same arguments, or the comparison means nothing. The
    // header case leaves its row alone, so its two rows agree at 7.
    const Case cases[] = {
        {"header", [](GcSlkFile* f, MtUInt16&) { Ed::WriteHeader(f); },
         [](GcSlkFile& s, MtUInt16&) { s.WriteHeader(); }},
        {"data header", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteDataHeader(f, r, "TEXT_DATA", 2); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteDataHeader(r, "TEXT_DATA", 2); }},
        {"string", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteString(f, r, "NAME", "a;b", 4); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteString(r, "NAME", "a;b", 4); }},
        {"ulong", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteULong(f, r, "N", 4294967295u, 3); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteULong(r, "N", 4294967295u, 3); }},
        {"float", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteFloat(f, r, "T", 3.14159f, 3); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteFloat(r, "T", 3.14159f, 3); }},
        {"comment", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteComment(f, r, 2, "note"); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteComment(r, 2, "note"); }},
        {"member", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteStructMember(f, r, "ulong", "flags", true); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteStructMember(r, "ulong", "flags", true); }},
        {"vector", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteVector(f, r, "mvector", "textRec", "textData"); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteVector(r, "mvector", "textRec", "textData"); }},
        {"define", [](GcSlkFile* f, MtUInt16& r) { Ed::WriteDefine(f, r, "TEXT_TIME", "time"); },
         [](GcSlkFile& s, MtUInt16& r) { s.WriteDefine(r, "TEXT_TIME", "time"); }},
    };
    for (const Case& c : cases) {
        GcSlkFile through("unused"), direct("unused");
        MtUInt16 throughRow = 7, directRow = 7, nullRow = 7;
        c.base(&through, throughRow);
        c.own(direct, directRow);
        // Without this, two writers that both wrote nothing would compare equal and pass.
        EXPECT_FALSE(direct.GetText().empty()) << c.what;
        EXPECT_EQ(through.GetText(), direct.GetText()) << c.what;
        EXPECT_EQ(throughRow, directRow) << c.what;
        c.base(nullptr, nullRow);
        EXPECT_EQ(nullRow, 7) << c.what;
    }
}

TEST_F(SlkFolder, ClosingSavesTheSheetAndConvertingAMissingFileFails)
{
    // Given without an extension; the saved file is found under this name with .slk added.
    const std::string base = (mFolder / "table").string();
    GcSlkFile sheet(base);
    MtUInt16 row = 1;
    // The data header takes row 1 and moves the row on to 2. Closing puts the END record at row 2,
    // adds the final E line and leaves the row at 2.
    Ed::WriteDataHeader(&sheet, row, "DATA", 1);
    EXPECT_TRUE(Ed::CloseSlkFile(&sheet, row));
    EXPECT_EQ(row, 2) << "the end row does not count";
    EXPECT_EQ(ReadFile(base + ".slk"), "C;Y1;X1;K\"DATA\"\r\nC;Y2;X1;K\"END\"\r\nE\r\n");
    EXPECT_FALSE(Ed::CloseSlkFile(nullptr, row));
    EXPECT_FALSE(Ed::SlkRip((mFolder / "absent").c_str()));
}
