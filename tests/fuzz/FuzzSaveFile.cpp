// A save file from arbitrary bytes: the load either refuses it or takes a record whose own save
// gives back the bytes it read.
#include "MfFuzzFile.h"

#include "Area/Save/GfSaveRecord.h"
#include "Area/Save/GfSaver.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    GcSaver::sPathString = MrWriteFuzzFile("player0.sav", data, size).c_str();
    if (!GcSaver::Load())
        return 0;
    const std::vector<MtUInt8> again = GrWriteSaveRecord(GrReadSaveRecord(data, size));
    if (again.size() > size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
