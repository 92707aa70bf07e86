#pragma once
// A small file system of a test's own, for what only a whole file system does: refuse every write
// (read-only), or run out of space.

#include <gtest/gtest.h>

#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/mount.h>
#include <system_error>
#include <unistd.h>

// A small file system of its own at the folder, taken down however the test ends. Mounting one
// needs the superuser: Mounted() is false without.
class MtOwnFileSystem {
public:
    MtOwnFileSystem(std::filesystem::path at, std::uintmax_t bytes) : mAt(std::move(at))
    {
        std::filesystem::create_directories(mAt);
        const std::string size = "size=" + std::to_string(bytes / 1024 + 1) + "k";
        mMounted = ::mount("tmpfs", mAt.c_str(), "tmpfs", 0, size.c_str()) == 0;
    }
    ~MtOwnFileSystem()
    {
        if (mMounted)
            ::umount2(mAt.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove_all(mAt, ignored);
    }
    MtOwnFileSystem(const MtOwnFileSystem&) = delete;
    MtOwnFileSystem& operator=(const MtOwnFileSystem&) = delete;

    bool Mounted() const { return mMounted; }
    bool MakeReadOnly() const
    {
        return ::mount(nullptr, mAt.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Takes the rest of the space with a file of its own: no page is left for a new file.
    void Fill() const
    {
        const int filler = ::open((mAt / "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(filler, 0);
        const std::string block(1 << 16, 'f');
        while (::write(filler, block.data(), block.size()) > 0) {
        }
        ::close(filler);
    }

private:
    std::filesystem::path mAt;
    bool mMounted = false;
};
