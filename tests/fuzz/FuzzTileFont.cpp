// A tile font whose metrics file holds arbitrary bytes: whatever the reader lets through is
// measured and laid out without reading outside its records.
#include "MfFuzzFile.h"

#include "base/MfError.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "overlay/Fonts/MfTileFont.h"
#include "tools/formats/MfCollectiveArchiveWriter.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    McCollectiveArchiveWriter archive(McCollectiveArchiveWriter::Directory::kHash);
    archive.Add("Fuzz.fnt", std::vector<MtUInt8>(data, data + size));
    const std::vector<MtUInt8> bytes = archive.Bytes();
    MrWriteFuzzFile("Fuzz.col", bytes.data(), bytes.size());
    MrGuard([] {
        const McAutoRefPtr<McTileFont> font = new McTileFont(McFixedStringTemplate<255>("Root/Fuzz"));
        float descent = 0.0f;
        for (const char* text : {"AB C\nD", "\xF0\x41\xFF", "\xFF", "x\xF0"}) {
            const McFixedStringTemplate<255> line(text);
            font->GetStrLen(line);
            font->GetStrHeight(line, descent);
            font->Draw(0.0f, 0.0f, 0.0f, line);
        }
    });
    MrInitFileManager(true);
    return 0;
}
