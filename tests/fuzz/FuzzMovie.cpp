// A movie file of arbitrary bytes through the movie library's calls: opened by the allow-listed
// demuxers and decoders, its soundtrack handed to a silent backend, then played frame by frame
// into a buffer smaller than most pictures, at most a few dozen frames.
#include "MfFuzzFile.h"

#include "platform/audio/MfSilentSoundBackend.h"
#include "platform/video/MfBink.h"

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static McSilentSoundBackend backend;
    BinkSetSoundSystem(BinkOpenDirectSound, &backend);
    const std::string path = MrWriteFuzzFile("movie", data, size);
    HBINK movie = BinkOpen(path.c_str(), 0);
    if (!movie)
        return 0;
    constexpr MtULong kColumns = 40, kRows = 30;
    std::vector<MtUInt8> buffer(kColumns * 4 * kRows);
    for (MtULong frame = 0; frame < 48 && movie->FrameNum < movie->Frames; ++frame) {
        BinkDoFrame(movie);
        BinkCopyToBuffer(movie, buffer.data(), kColumns * 4, kRows, frame % 7 * 6, frame % 5 * 6, 0);
        BinkNextFrame(movie);
    }
    BinkClose(movie);
    return 0;
}
