// A WAV member of the sound archive from arbitrary bytes: its header read at the fixed offsets,
// its data read as far as the header says, and a buffer made of it on the silent backend.
#include "MfFuzzFile.h"

#include "Audio/GfBlockWaveReader.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfSystemVolume.h"
#include "platform/audio/MfSilentSoundBackend.h"
#include "tools/formats/MfBlockArchiveWriter.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    MrMountSystemVolume("Root", MrFuzzFolder().c_str());
    McBlockArchiveWriter archive;
    archive.Add("fuzz.wav", std::vector<MtUInt8>(data, data + size));
    const std::vector<MtUInt8> bytes = archive.Bytes();
    MrWriteFuzzFile("Sounds.blk", bytes.data(), bytes.size());
    McBlockFile& sounds = GcBlockWaveReader::sSoundBlockFile;
    if (sounds.LoadHeader("Root/Sounds.blk")) {
        GcBlockWaveReader reader;
        if (reader.Open("Root/data/sounds/FUZZ.wav") == 0) {
            const MtULong dataSize = reader.GetHeader().ChunkSize_data;
            std::vector<MtUInt8> samples(dataSize);
            if (reader.Read(samples.data()) == 0) {
                McSilentSoundBackend backend;
                if (const MtSoundBufferID buffer =
                        backend.CreateBuffer(reader.GetFormat(), dataSize, 0x400A0))
                    backend.WriteData(buffer, samples.data(), dataSize);
            }
        }
    }
    sounds.Cleanup();
    MrInitFileManager(true);
    return 0;
}
