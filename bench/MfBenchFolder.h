#pragma once
// A folder of its own under the system's temporary folder, removed with the object: two
// benchmarks run at once, or one beside a test, never write into each other's files.

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

class McBenchFolder {
public:
    McBenchFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvine-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        mPath = pattern;
    }
    ~McBenchFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(mPath, ignored);
    }
    McBenchFolder(const McBenchFolder&) = delete;
    McBenchFolder& operator=(const McBenchFolder&) = delete;

    const std::filesystem::path& Path() const { return mPath; }

private:
    std::filesystem::path mPath;
};
