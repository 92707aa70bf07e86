#pragma once
// Opening only plain files, and never waiting to: a FIFO with no writer would hold an ordinary
// open for ever, and a device would read without end.

#include <sys/types.h>

// Opens path with open(2)'s flags, only when it is a plain file or is created as one. Anything
// else (a folder, a FIFO, a device, a socket) is refused before it is opened where it can be,
// and never waited on. The descriptor, in blocking mode; -1 with errno set otherwise: EISDIR for
// a folder, EACCES for anything else that is not a plain file (MrFileErrorText tells those as
// "not a regular file").
int MrOpenPlainFile(const char* path, int flags, mode_t mode = 0666);

// The same, but a character device (/dev/null, a terminal) is opened as well, for a log that the
// user points there. A FIFO, a folder or a socket is still refused.
int MrOpenPlainFileOrDevice(const char* path, int flags, mode_t mode = 0666);

// Whether path itself (not a folder on the way to it) is there but is no plain file: a folder,
// FIFO, device or socket, or a symbolic link that leads round in a loop. A missing file is not.
bool MrIsNoPlainFile(const char* path);
