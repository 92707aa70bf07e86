/*
 * Settles the process's video backend on first use and remembers it: the environment is read at
 * most once, and any value but "null" means GL.
 */
#include "platform/window/MfVideoBackend.h"

#include <cstdlib>
#include <cstring>
#include <optional>

namespace {
std::optional<MeVideoBackend> sChosen;
}

MeVideoBackend MrVideoBackend()
{
    if (!sChosen) {
        const char* name = std::getenv("QUARVINE_VIDEO");
        sChosen = name && std::strcmp(name, "null") == 0 ? MeVideoBackend::kNull : MeVideoBackend::kGL;
    }
    return *sChosen;
}

void MrSetVideoBackend(MeVideoBackend backend)
{
    sChosen = backend;
}
