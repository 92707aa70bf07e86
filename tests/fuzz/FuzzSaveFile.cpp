// A save file from arbitrary bytes: the load either refuses it or takes a record whose own save
// gives back the bytes it read.
#include "MfFuzzFile.h"

#include "Area/Save/GfSaveRecord.h"
#include "Area/Save/GfSaver.h"
#include "platform/window/MfVideoBackend.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A save of another version is moved aside and the player told: the box goes to standard
    // error, where nobody has to answer it, and each input starts in an empty folder.
    static const bool headless = [] {
        MrSetVideoBackend(MeVideoBackend::kNull);
        return true;
    }();
    (void)headless;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(MrFuzzFolder(), ignored))
        std::filesystem::remove(entry.path(), ignored);
    GcSaver::sPathString = MrWriteFuzzFile("player0.sav", data, size).c_str();
    if (!GcSaver::Load())
        return 0;
    const std::vector<MtUInt8> again = GrWriteSaveRecord(GrReadSaveRecord(data, size));
    if (again.size() > size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
