#include "program/MfCommandLine.h"

#include "Directors/GfHudDirector.h"
#include "platform/window/MfMessageBox.h"

#include <cstdlib>
#include <cstring>
#include <string>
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

} // namespace

void Usage(const char* caption)
{
    MessageBoxA(nullptr, kHelpText, caption, MB_OK);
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
        const std::string options = words[i].substr(1);
        for (char letter : options) {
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
            default: // "f", "s" and unknown letters
                break;
            }
        }
    }
}
