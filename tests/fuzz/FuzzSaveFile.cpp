// A save file from arbitrary bytes: the load either refuses it or takes a record whose own save
// gives back the bytes it read.
#include "MfFuzzFile.h"

#include "Area/Save/GfSaveRecord.h"
#include "Area/Save/GfSaver.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/window/MfVideoBackend.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A save of another version is moved aside and the player told: the box goes to standard
    // error, where nobody has to answer it, and each input starts in a folder holding only the
    // game's Data. A save loads only when the game has its level and area: the Data holds those
    // of the seed example.sav, lev2 and its area arA1 (its object table).
    static const bool prepared = [] {
        MrSetVideoBackend(MeVideoBackend::kNull);
        const std::filesystem::path level = std::filesystem::path(MrFuzzFolder()) / "Data/Levels/lev2";
        std::filesystem::create_directories(level);
        McBlockArchiveWriter archive;
        archive.Add("arA1_obj.slb", {1, 2, 3, 4});
        return archive.Write(level / "lev2.blk") && archive.Write(level / "arA1.blk");
    }();
    if (!prepared)
        std::abort();
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(MrFuzzFolder(), ignored))
        if (entry.path().filename() != "Data")
            std::filesystem::remove(entry.path(), ignored);
    GcSaver::sPathString = MrWriteFuzzFile("player0.sav", data, size).c_str();
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    const bool loaded = GcSaver::Load();
    MrInitFileManager(true);
    if (!loaded)
        return 0;
    const std::vector<MtUInt8> again = GrWriteSaveRecord(GrReadSaveRecord(data, size));
    if (again.size() > size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
