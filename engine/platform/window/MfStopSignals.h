#pragma once
// SIGTERM and SIGINT ask the program to stop. SDL's handlers turn a request into a quit event,
// which the message loop acts on by closing the window; a program stuck in its frame never reads
// that event, so a request made after one ends the program at once, with the signal's own status,
// and a user can always stop it from a terminal. A long call into the scripts, which the message
// loop waits on, reads the count of requests to stop itself sooner, and looks for a quit event
// (the window closed) waiting for the message loop, which it counts as a request too.

// Puts the second-request rule in front of the handlers SDL installed when its events started;
// called when a window is made, once more does nothing. A signal without a handler of SDL's
// (one the program was started with ignored, say) keeps its action.
void MrEndOnASecondStopSignal();

// How many requests to stop have come: the first signal the handlers heard and the first quit
// event counted while it waited, each once.
int MrStopRequests();

// Counts a quit event waiting for the message loop (the window closed) as a request to stop, once:
// a second one counts for nothing more, nor does it end the program as a second signal does. The
// look for one sits beside the window's event pump (MrCountAWaitingQuit in MfWindow.h).
void MrCountAQuitAsAStopRequest();
