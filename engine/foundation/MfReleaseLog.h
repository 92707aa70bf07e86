#pragma once
// The release log "ReleaseInform.log" in the current directory: progress and diagnostic
// messages of the running game. The first message of a run empties the file and writes
// a two-line banner; every message then costs one open, one line and one close, so the
// log holds no file between messages and survives a crash up to the last line. Lines end
// with CR LF, as text files on Windows do.

// True until the first message of the run has been written.
extern bool gRInformInit;

// Formats one message (printf rules; at most 1,023 characters, the rest is cut) and appends
// it as one line. Never raises: when the file cannot be opened or written the line goes to
// standard error instead, after a first line of the run there that says why. A device in the
// log's place (/dev/null) is written to; a FIFO is not waited on.
// Pass outside text (file names, script text) through "%s", never as the format.
void __MrDebugMessageRelease(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The same, but a line already written this run is not written again: for what the log names once
// a run rather than on every load (a missing picture, a font or sound that every load refuses).
void __MrDebugMessageReleaseOnce(const char* format, ...) __attribute__((format(printf, 1, 2)));
