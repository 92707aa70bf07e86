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

// The letter is passed over, as it always was; the player is told, on the terminal at once and in
// the log once the whole line is read (a line that ends in the help box leaves the log alone).
std::string UnknownOptionLine(char letter, const std::string& word)
{
    const std::string line =
        "Unknown option \"-" + std::string(1, letter) + "\" (in \"" + word + "\") ignored";
    std::fprintf(stderr, "%s\n", line.c_str());
    return line;
}

void PrintHelp(std::FILE* stream)
{
    for (const char* c = kHelpText; *c; ++c)
        if (*c != '\r')
            std::fputc(*c, stream);
    std::fflush(stream);
}

// Help needs no video: with no display named, SDL would only warn on its way to finding none.
bool DisplayNamed()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY") || std::getenv("SDL_VIDEODRIVER");
}

} // namespace

void Usage(const char* caption)
{
    // Someone who asked for help from a terminal reads it there too, box or no box.
    if (isatty(STDOUT_FILENO))
        PrintHelp(stdout);
    // Help is no part of a game's run: a game running beside this one keeps its release log.
    MrSetMessageBoxEcho(nullptr);
    if (!DisplayNamed()) {
        std::fprintf(stderr, "%s\n", caption);
        PrintHelp(stderr);
        std::_Exit(kUsageExitCode);
    }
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
    std::vector<std::string> unknown;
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
                unknown.push_back(UnknownOptionLine(letter, word));
                break;
            }
        }
    }
    for (const std::string& line : unknown)
        __MrDebugMessageRelease("%s", line.c_str());
}
