#pragma once
// Platform-internal: SIGTERM and SIGINT ask the program to stop. SDL's handlers turn a request
// into a quit event, which the message loop acts on by closing the window; a program stuck in
// its frame never reads that event, so a request made after one ends the program at once, with
// the signal's own status, and a user can always stop it from a terminal.

// Puts the second-request rule in front of the handlers SDL installed when its events started;
// called when a window is made, once more does nothing. A signal without a handler of SDL's
// keeps its action.
void MrEndOnASecondStopSignal();
