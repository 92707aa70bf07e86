// A block archive's directory and every block it names, from arbitrary bytes.
#include "MfFuzzFile.h"

#include "foundation/MfBlockFile.h"
#include "foundation/MfMemory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = MrWriteFuzzFile("archive.blk", data, size);
    MrGuard([&] {
        McBlockFile archive;
        if (!archive.LoadHeader(path.c_str()))
            return;
        for (int i = 0; i < archive.GetNumBlocks() && i < 64; ++i) {
            const McBlock& block = archive.GetBlock(i);
            MrFree(archive.LoadDiskBlock(block.mName));
            MrFree(archive.LoadDiskBlockPart(block.mName, 1, 8));
        }
    });
    return 0;
}
