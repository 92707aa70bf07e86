// The text form: assembling, printing back, and refusing bad text with its line.
#include "MfOSITestMachine.h"

namespace {

// Uses every operand form once.
const char* kEverything = R"(
.header 0x4F 0x53 0x49 0 0 0 0 1
.string "tab\there \"quoted\""
.global score
.member Speed
.class Thing
    .property speed
    .method go Thing_go
.end
.function Main 2
    LineNumber 12
    PushConstanti32 @Helper
    JumpRelative 0
    PushConstanti16 -300
    PushConstanti8 -1
    PushConstantf32 0.1
    PushConstantf32 0x7FC00001
    PushConstantColor8888 0x11223344
    PushConstantColor5551 0x1234
    PushConstantString "tab\there \"quoted\""
    PushConstantString "new one"
    GetVariableValue $score
    SetVariableValue 0x8100
    IncrementVariable 3
    CreateObject Thing
    GetMemberValue speed
    SetMemberValue "Odd Name"
top:
    CompareAndBranchIfFalse top
    BranchAlways 0
    CallGameFunction "Game" "Run" 2
    CallGameFunctionFromString "Game" 1
    .byte 0xC0 0x84
    Halt
.function Helper 0
Thing_go:
    Return
)";

} // namespace

// The trip goes from text to image to text to image, and it is the two images that are compared.
// The printed text need not repeat the source, since label names are not kept, so a failure prints
// it for reading.
TEST(OSIAssembler, DisassemblyAssemblesToTheSameBytes)
{
    std::vector<MtUInt8> image = Assemble(kEverything);
    std::string text = MrOSIDisassemble(image);
    MtOSIAssembly again = MrOSIAssemble(text);
    // An assembly error ends the test here, so the comparisons below do not run on the image of a
    // failed assembly.
    ASSERT_EQ(again.mError, "") << text;
    EXPECT_EQ(again.mImage, image) << text;
    // Equal bytes cannot show that an operand was printed by name, so the text itself is searched.
    // The label written as top comes back under a name that starts with L.
    EXPECT_NE(text.find("PushConstanti32 @Helper"), std::string::npos) << text;
    EXPECT_NE(text.find("CompareAndBranchIfFalse L"), std::string::npos) << text;
}

TEST(OSIAssembler, RefusesBadTextWithItsLine)
{
    struct MtCase {
        const char* mText;
        const char* mError;
    } cases[] = {
        {".function F 0\n Frobnicate", "line 2: unknown opcode Frobnicate"},
        {".function F 0\n PushConstanti8 300", "line 2: number out of range: 300"},
        {".function F 0\n PushConstanti8", "line 2: PushConstanti8 takes 1 operand(s)"},
        {".function F 0\n BranchAlways nowhere", "line 2: undefined label nowhere"},
        {".function F 0\n CreateObject Nope", "line 2: undefined class Nope"},
        {".function F 0\n CallGameFunctionDirect 0 0",
         "line 2: CallGameFunctionDirect is made at run time and never stored"},
        {".class C\n.function F 0", "line 2: .class without .end"},
        {"a:\na:", "line 2: label defined twice: a"},
        {".string \"open", "line 1: unterminated string"},
        {".frob", "line 1: unknown directive .frob"},
    };
    for (const MtCase& c : cases)
        EXPECT_EQ(MrOSIAssemble(c.mText).mError, c.mError) << c.mText;
}

TEST(OSIAssembler, DisassemblerReportsAMalformedImage)
{
    // Three bytes are too short for the first count, and the failure comes back as the returned
    // text instead of being raised.
    EXPECT_EQ(MrOSIDisassemble({0, 0, 0}),
              "error: An OSI Error Occured\n"
              "Malformed script image: the image ends before its constant-string count");
}
