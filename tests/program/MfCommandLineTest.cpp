/*
 * Feeds whole command lines to ProcessCommandLine and checks what each leaves behind: the intro
 * switch in GcHudDirector, the text on standard error, or an exit with code 20. The switch is
 * static, so it outlives both a call and a test.
 */
#include "program/MfCommandLine.h"

#include "Directors/GfHudDirector.h"
#include "platform/window/MfVideoBackend.h"

#include <gtest/gtest.h>

namespace {

class CommandLine : public ::testing::Test {
protected:
    void SetUp() override
    {
        MrSetVideoBackend(MeVideoBackend::kNull);
        GcHudDirector::sCanPlayCinematic = true;
    }
};

} // namespace

TEST_F(CommandLine, AcceptedLines)
{
    struct Case {
        const char* line;
        bool intro;
    };
    const Case cases[] = {
        {"", true},
        {"-nointro", false},
        {"-f -s", true},
        {"-fs", true},
        {"-c models -o base.osi", true},
        {"-co models base.osi", true},
        {"-nointro a b", true}, // not the whole line: the two "o" letters take "a" and "b"
        {"plain words\nand -x", true},
    };
    for (const Case& c : cases) {
        // Without this reset the false left by "-nointro" would carry over to "-f -s", which
        // expects true.
        GcHudDirector::sCanPlayCinematic = true;
        ProcessCommandLine(c.line);
        EXPECT_EQ(GcHudDirector::sCanPlayCinematic, c.intro) << c.line;
    }
}

TEST_F(CommandLine, EachUnknownOptionLetterIsNamedOnStandardError)
{
    struct Case {
        const char* line;
        const char* said;
    };
    const Case cases[] = {
        {"-f -s -c models -o base.osi plain", ""},
        {"-x", "Unknown option \"-x\" (in \"-x\") ignored\n"},
        {"-fzs -c -q", "Unknown option \"-z\" (in \"-fzs\") ignored\n"}, // "-q" is the directory's name
        {"-ab", "Unknown option \"-a\" (in \"-ab\") ignored\nUnknown option \"-b\" (in \"-ab\") ignored\n"},
    };
    for (const Case& c : cases) {
        ::testing::internal::CaptureStderr();
        ProcessCommandLine(c.line);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said) << c.line;
    }
}

TEST_F(CommandLine, HelpAndMissingWordsShowTheHelpBoxAndExitWith20)
{
    struct Case {
        const char* line;
        const char* caption;
    };
    // A "c" or "o" letter uses up one following word. In "-nointro a" the first "o" takes "a" and
    // the second finds none; in "-co onlyone" the "c" takes the word, so "o" is the one reported.
    const Case cases[] = {
        {"-?", "Help Requested"},
        {"-f -h", "Help Requested"},
        {"-c", "No directory name provided for -c argument"},
        {"-s -o", "No osi name provided for -o argument"},
        {"-nointro a", "No osi name provided for -o argument"},
        {"-co onlyone", "No osi name provided for -o argument"},
    };
    // The exit happens in a child process, so the loop goes on, and the caption is searched for in
    // that child's standard error.
    for (const Case& c : cases)
        EXPECT_EXIT(ProcessCommandLine(c.line), ::testing::ExitedWithCode(20), c.caption) << c.line;
}
