#pragma once
// The run-time library's "system" for a command line, without a shell: the line is split
// into an argument vector and the program is started directly, so no character of it is
// interpreted by a command interpreter.

#include <chrono>
#include <functional>
#include <string>
#include <vector>

// Words are separated by blanks; a double-quoted stretch belongs to its word as it stands,
// blanks included, without the quotes.
std::vector<std::string> MrSplitCommandLine(const char* commandLine);

// Asked as a wait on a program goes on, with the time it has waited, first before its first
// pause and then at most 50 ms apart, whether the wait ends there: true ends it (see
// McProgramEnd::stopped).
using MtEndsTheWait = std::function<bool(std::chrono::steady_clock::duration waited)>;

// Starts the program (searched in PATH when its name holds no '/') with the words of the
// command line as its arguments and waits until it ends or endsTheWait ends the wait; it inherits
// what MrRunProgramAndWait's program does. True when it could be started; its exit code is not
// reported.
bool MrRunProgram(const char* commandLine, const MtEndsTheWait& endsTheWait);

// How a program run by MrRunProgramAndWait ended.
struct McProgramEnd {
    // False when it could not be started (missing, not executable); errno-style reason in error.
    bool started = false;
    int error = 0;
    // The exit status of a program that exited, or the signal that ended it (0 when none).
    int exitStatus = 0;
    int signal = 0;
    // The caller ended the wait (the game was asked to stop, say): the program was left running,
    // its end unknown.
    bool stopped = false;

    bool Succeeded() const { return started && !stopped && signal == 0 && exitStatus == 0; }
};

// Starts the program at path with arguments (argument 0 first) and waits for it without a time
// limit, until it ends or endsTheWait, when given, ends the wait. The child inherits the
// environment, the current folder and the caller's standard output and error, but no other file
// descriptor; its standard input is the null device, so a program that reads it ends its input at
// once (the game has no input to give it, and a terminal it was started from is not the
// program's). SIGPIPE has its default action in it, whatever the game does with it.
McProgramEnd MrRunProgramAndWait(const std::string& path, const std::vector<std::string>& arguments,
                                 const MtEndsTheWait& endsTheWait = {});

// Where a program named name is run from: the running executable's folder first, then the
// folders of PATH (never the current folder unless PATH names it). Empty when none holds an
// executable file of that name.
std::string MrFindProgram(const char* name);
