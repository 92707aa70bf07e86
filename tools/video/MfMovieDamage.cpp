/*
 * Spoils a movie file on disk in one of three ways. Two functions load the whole file, change
 * bytes without changing its length and write it back over itself; the third has FFmpeg find a
 * picture's file offset and truncates the file there. Each returns false with the file untouched
 * if it finds no place to damage.
 */
#include "tools/video/MfMovieDamage.h"

extern "C" {
#include <libavformat/avformat.h>
}

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace {

// A file that cannot be opened gives an empty string, which both callers turn down.
std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Same size as before: written over in place.
bool WriteBytes(const std::string& path, const std::string& bytes)
{
    // Opening for reading and writing neither truncates the file nor creates a missing one.
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(out.flush());
}

} // namespace

bool MrScrambleMovie(const std::string& path, double at)
{
    constexpr std::size_t kBytes = 2048;
    std::string bytes = ReadBytes(path);
    const auto from = std::size_t(double(bytes.size()) * at);
    if (bytes.size() < 8192 || at < 0.0 || from + kBytes > bytes.size())
        return false;
    // The fixed seed and the generator's standardised sequence make the damage repeatable.
    std::mt19937 random(1);
    for (std::size_t i = from; i < from + kBytes; ++i)
        bytes[i] = char(random());
    return WriteBytes(path, bytes);
}

bool MrDamageMovieTags(const std::string& path)
{
    std::string bytes = ReadBytes(path);
    // The TagName element's ID and its one-byte size, 7.
    const std::size_t name = bytes.find("\x45\xA3\x87"
                                        "ENCODER");
    if (name == std::string::npos)
        return false;
    // Still a one-byte size, but now 32 instead of 7.
    bytes[name + 2] = char(0xA0);
    return WriteBytes(path, bytes);
}

bool MrCutMovieAtKeyPicture(const std::string& path, unsigned picture)
{
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, path.c_str(), nullptr, nullptr) < 0)
        return false;
    const int video = avformat_find_stream_info(format, nullptr) >= 0
                          ? av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0)
                          : -1;
    AVPacket* packet = av_packet_alloc();
    std::int64_t at = -1;
    for (unsigned seen = 0; video >= 0 && packet && at < 0 && av_read_frame(format, packet) >= 0;
         av_packet_unref(packet)) {
        if (packet->stream_index != video)
            continue;
        // Counts every video packet, key or not: with key pictures at 24 and 36, asking for 30
        // cuts at 36. A packet of unknown position (-1) lets the search go on.
        if (seen++ >= picture && (packet->flags & AV_PKT_FLAG_KEY))
            at = packet->pos;
    }
    av_packet_free(&packet);
    avformat_close_input(&format);
    std::error_code error;
    if (at > 0)
        std::filesystem::resize_file(path, std::uintmax_t(at), error);
    return at > 0 && !error;
}
