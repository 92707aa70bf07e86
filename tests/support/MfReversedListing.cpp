#include "tests/support/MfReversedListing.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dirent.h>
#include <dlfcn.h>
#include <map>
#include <mutex>
#include <vector>

namespace {

std::atomic<int> sReversed{0};
std::mutex sLock;

// A listing begun while the order is reversed: every entry, read at its first call.
struct McListing {
    std::vector<dirent> entries;
    std::size_t next = 0;
};

std::map<DIR*, McListing>& Listings()
{
    // Never destroyed: folders may be listed while static objects are.
    static auto* listings = new std::map<DIR*, McListing>;
    return *listings;
}

template <class Function> Function System(const char* name)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, name));
}

// A record of the system's holds only as much of the name as it needs: copied field by field.
dirent Copy(const dirent& entry)
{
    dirent copy{};
    copy.d_ino = entry.d_ino;
    copy.d_off = entry.d_off;
    copy.d_reclen = entry.d_reclen;
    copy.d_type = entry.d_type;
    std::memcpy(copy.d_name, entry.d_name, std::min(std::strlen(entry.d_name), sizeof copy.d_name - 1));
    return copy;
}

} // namespace

McReversedListing::McReversedListing()
{
    ++sReversed;
}

McReversedListing::~McReversedListing()
{
    --sReversed;
}

extern "C" dirent* readdir(DIR* folder)
{
    static const auto system = System<dirent* (*)(DIR*)>("readdir");
    std::lock_guard guard(sLock);
    const auto found = Listings().find(folder);
    if (found == Listings().end() && sReversed == 0)
        return system(folder);
    McListing& listing = found != Listings().end() ? found->second : Listings()[folder];
    if (found == Listings().end()) {
        while (const dirent* entry = system(folder))
            listing.entries.push_back(Copy(*entry));
        std::sort(listing.entries.begin(), listing.entries.end(),
                  [](const dirent& a, const dirent& b) { return std::strcmp(a.d_name, b.d_name) > 0; });
    }
    return listing.next < listing.entries.size() ? &listing.entries[listing.next++] : nullptr;
}

extern "C" int closedir(DIR* folder)
{
    static const auto system = System<int (*)(DIR*)>("closedir");
    {
        std::lock_guard guard(sLock);
        Listings().erase(folder);
    }
    return system(folder);
}
