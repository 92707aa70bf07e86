#pragma once
// The window with a title on an X display that other tests and programs may share: one of this
// process's (by the _NET_WM_PID that SDL gives its windows) before any other's; 0 when none has it.
// The answer is an Xlib Window.

struct _XDisplay;

unsigned long MrFindWindowNamed(_XDisplay* display, const char* title);
