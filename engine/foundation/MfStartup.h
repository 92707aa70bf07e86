#pragma once
// The program's entry: takes the heap, starts the subsystems, runs the application's main
// function and stops the subsystems again.

#include "platform/win32/MfWin32Types.h"

// The application's main function (AppMain), called once after every subsystem has started.
// The program hands it in, since the application stands above this library.
using MtAppMain = int (*)(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);

// Called from main: makes the executable's folder the current one (where the release log
// is written from the first message on), takes the heap, joins the arguments after the program's name into
// one command line (single blanks between them) and runs WinMain with appMain; returns the exit code.
int _QelMainCRTStartup(int argumentCount, char** arguments, MtAppMain appMain);

// Starts the subsystems, runs the application's main function and stops the subsystems.
// Whatever the application raises ends the run with the result 1; otherwise the result is 0.
int WinMain(HINSTANCE instance, HINSTANCE previous, char* commandLine, int showCommand);

// Does nothing; calling it keeps this file linked.
void MfDeadStripHelper();
