#pragma once
// The run-time library's "system" for a command line, without a shell: the line is split
// into an argument vector and the program is started directly, so no character of it is
// interpreted by a command interpreter.

#include <string>
#include <vector>

// Words are separated by blanks; a double-quoted stretch belongs to its word as it stands,
// blanks included, without the quotes.
std::vector<std::string> MrSplitCommandLine(const char* commandLine);

// Starts the program (searched in PATH when its name holds no '/') with the words of the
// command line as its arguments and waits until it ends. True when it could be started;
// its exit code is not reported.
bool MrRunProgram(const char* commandLine);
