/*
 * Keeps a temporary folder's path in the object itself: a non-empty path means a folder is held
 * and mounted.
 */
#include "tests/support/MfScratchRoot.h"

#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"

#include <cstdlib>
#include <string>

bool McScratchRoot::Mount(const char* prefix)
{
    Release();
    std::string pattern =
        (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    if (!mkdtemp(pattern.data()))
        return false;
    // Assigned only once mkdtemp has succeeded, so a failure leaves Release nothing to remove.
    assign(pattern);
    MrMountSystemVolume("Root", c_str());
    return true;
}

void McScratchRoot::Release()
{
    if (empty())
        return;
    McFileManager::UnMountVolume("Root");
    std::error_code ignored;
    std::filesystem::remove_all(*this, ignored);
    clear();
}
