#pragma once
// Which video backend the process runs on: the real one (an SDL window, drawn with OpenGL)
// or the headless one for tests (no window, no display needed; frames still run).
// Chosen by the environment variable QUARVINE_VIDEO ("null" or "gl", default "gl"), or by
// MrSetVideoBackend before the first window is made.

enum class MeVideoBackend { kGL, kNull };

MeVideoBackend MrVideoBackend();
void MrSetVideoBackend(MeVideoBackend backend);
