#include "platform/process/MfRunProgram.h"

#include <cerrno>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

std::vector<std::string> MrSplitCommandLine(const char* commandLine)
{
    std::vector<std::string> words;
    if (!commandLine)
        return words;
    std::string word;
    bool inWord = false;
    bool quoted = false;
    for (const char* c = commandLine; *c; ++c) {
        if (*c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (!quoted && (*c == ' ' || *c == '\t' || *c == '\n' || *c == '\r')) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += *c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

bool MrRunProgram(const char* commandLine)
{
    std::vector<std::string> words = MrSplitCommandLine(commandLine);
    if (words.empty())
        return false;
    std::vector<char*> arguments;
    for (std::string& word : words)
        arguments.push_back(word.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        return false;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return true;
}
