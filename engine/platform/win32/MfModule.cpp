/*
 * Finds the running executable through the /proc/self/exe link and cuts its folder from that path.
 */
#include "platform/win32/MfModule.h"

#include <cstring>
#include <limits.h>
#include <string>
#include <unistd.h>

DWORD GetModuleFileNameA(HINSTANCE module, char* buffer, DWORD size)
{
    if (module || !buffer || size == 0)
        return 0;
    char path[PATH_MAX];
    // readlink adds no terminator; the length it returns bounds the copy.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0) {
        buffer[0] = '\0';
        return 0;
    }
    // A path of 20 characters with a size of 5 gives 4 and the terminator.
    const DWORD copied = DWORD(length) < size ? DWORD(length) : size - 1;
    std::memcpy(buffer, path, copied);
    buffer[copied] = '\0';
    return copied;
}

HINSTANCE GetModuleHandleA(const char*)
{
    // Only its address is used: non-null and the same at each call.
    static char instance;
    return reinterpret_cast<HINSTANCE>(&instance);
}

std::string MrExecutableDirectory()
{
    char path[PATH_MAX];
    // A failed lookup leaves an empty string, and so an empty folder.
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string directory(path);
    const std::size_t cut = directory.find_last_of("/\\");
    directory.erase(cut == std::string::npos ? 0 : cut);
    return directory;
}
