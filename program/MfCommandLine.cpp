#include "program/MfCommandLine.h"

#include "Directors/GfHudDirector.h"
#include "foundation/MfReleaseLog.h"
#include "platform/window/MfMessageBox.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr const char* kHelpText =
    "The data directory that is used by the game is Data off your current directory\r\n"
    "Command line options:\r\n"
    "\t-? or -h ---------------- This help window\r\n"
    "\t-f ---------------------- Game should run in Full Screen Mode\r\n"
    "\t-c CharacterDirectory --- Name of directory under Data that contains the models\r\n"
    "\t-s ---------------------- Force game to think that 1/60th of a sec passes every frame\r\n"
    "\t-o MainOSIFile ---------- Cause game to load MainOSIFile instead of game.osi\r\n";

constexpr int kUsageExitCode = 20;

std::vector<std::string> Words(const char* text)
{
    std::vector<std::string> words;
    std::string word;
    for (const char* c = text;; ++c) {
        if (*c == '\0' || *c == ' ' || *c == '\n') {
            if (!word.empty())
                words.push_back(word);
            word.clear();
            if (*c == '\0')
                break;
        } else {
            word += *c;
        }
    }
    return words;
}

// The letter is passed over, as it always was; the player is told, on the terminal and in the log.
void ReportUnknownOption(char letter, const std::string& word)
{
    std::fprintf(stderr, "Unknown option \"-%c\" (in \"%s\") ignored\n", letter, word.c_str());
    __MrDebugMessageRelease("Unknown option \"-%c\" (in \"%s\") ignored", letter, word.c_str());
}

// Someone who asked for help from a terminal reads it there too, box or no box.
void PrintHelpOnTerminal()
{
    if (!isatty(STDOUT_FILENO))
        return;
    for (const char* c = kHelpText; *c; ++c)
        if (*c != '\r')
            std::putchar(*c);
    std::fflush(stdout);
}

} // namespace

void Usage(const char* caption)
{
    PrintHelpOnTerminal();
    MrMessageBoxBeforeExit(kUsageExitCode, nullptr, kHelpText, caption, MB_OK);
    // Ends at once: no subsystem is stopped and nothing is destroyed.
    std::_Exit(kUsageExitCode);
}

void ProcessCommandLine(const char* commandLine)
{
    if (!commandLine)
        return;
    if (std::strcmp(commandLine, "-nointro") == 0) {
        GcHudDirector::sCanPlayCinematic = false;
        return;
    }
    const std::vector<std::string> words = Words(commandLine);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (words[i][0] != '-')
            continue;
        // A copy: taking the next word moves i on while this word's letters are still read.
        const std::string word = words[i];
        for (char letter : word.substr(1)) {
            switch (letter) {
            case '?':
            case 'h':
                Usage("Help Requested");
            case 'c':
                if (++i >= words.size())
                    Usage("No directory name provided for -c argument");
                break;
            case 'o':
                if (++i >= words.size())
                    Usage("No osi name provided for -o argument");
                break;
            case 'f':
            case 's':
                break;
            default:
                ReportUnknownOption(letter, word);
                break;
            }
        }
    }
}
