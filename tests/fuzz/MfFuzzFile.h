#pragma once
// Puts a fuzz input into a file of its own for the readers that open files by path.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

// The process's own folder for its fuzz files, removed when the process ends.
class McFuzzFolder {
public:
    McFuzzFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvine-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern;
    }
    ~McFuzzFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    McFuzzFolder(const McFuzzFolder&) = delete;
    McFuzzFolder& operator=(const McFuzzFolder&) = delete;

    const std::string& Path() const { return mPath; }

private:
    std::string mPath;
};

inline const std::string& MrFuzzFolder()
{
    static const McFuzzFolder folder;
    return folder.Path();
}

inline std::string MrWriteFuzzFile(const char* name, const std::uint8_t* data, std::size_t size)
{
    const std::string path = MrFuzzFolder() + "/" + name;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    return path;
}
