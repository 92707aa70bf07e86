#pragma once
// The game's command line: "-nointro" as the whole line turns the intro movie off;
// otherwise words that begin with "-" hold option letters: "?" and "h" show the help box,
// "f" and "s" are accepted, "c" and "o" each take the next word. None of "-f", "-s", "-c"
// and "-o" changes anything further; any other letter is passed over with one line on standard
// error and in the log naming it.

// Parses the command line (the arguments after the program's name, one blank apart).
void ProcessCommandLine(const char* commandLine);

// Shows the help box with the given caption (and writes the help to standard output when that
// is a terminal; with no display named, the caption and the help go to standard error in the
// box's place) and ends the process with exit code 20. The release log is left as it was.
[[noreturn]] void Usage(const char* caption);
