#pragma once
// Emitter classes for tests, and the release log of a test kept in
// a folder of its own.
#include "foundation/MfReleaseLog.h"
#include "overlay/Particles/GtEmitterClass.h"
#include "tools/formats/MfEmitterTableWriter.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// A class with no lists.
inline GtEmitterClass MrEmitterClass(MtULong id, MtULong parent, MtULong emitterSize = 0)
{
    GtEmitterClass c;
    c.classId = id;
    c.superClassId = parent;
    c.emitterSize = emitterSize;
    return c;
}

// While it lives the test runs in a folder of its own, where the release log starts afresh.
class McReleaseLogFolder {
public:
    McReleaseLogFolder()
    {
        mOld = std::filesystem::current_path();
        std::string pattern = (std::filesystem::temp_directory_path() / "quarvine-log-XXXXXX").string();
        mFolder = mkdtemp(pattern.data());
        std::filesystem::current_path(mFolder);
        gRInformInit = true;
    }
    ~McReleaseLogFolder()
    {
        std::filesystem::current_path(mOld);
        std::filesystem::remove_all(mFolder);
        gRInformInit = true;
    }

    std::string Log() const
    {
        std::ifstream file(mFolder / "ReleaseInform.log", std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

private:
    std::filesystem::path mOld, mFolder;
};
