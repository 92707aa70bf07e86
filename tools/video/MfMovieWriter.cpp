#include "tools/video/MfMovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
}

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// One encoder with its stream; packets go straight to the file.
struct McTrack {
    AVCodecContext* mCodec = nullptr;
    AVStream* mStream = nullptr;

    ~McTrack() { avcodec_free_context(&mCodec); }

    bool Send(AVFormatContext* file, const AVFrame* frame)
    {
        if (avcodec_send_frame(mCodec, frame) < 0)
            return false;
        AVPacket* packet = av_packet_alloc();
        bool ok = packet != nullptr;
        while (ok && avcodec_receive_packet(mCodec, packet) == 0) {
            av_packet_rescale_ts(packet, mCodec->time_base, mStream->time_base);
            packet->stream_index = mStream->index;
            ok = av_interleaved_write_frame(file, packet) >= 0;
        }
        av_packet_free(&packet);
        return ok;
    }
};

bool OpenTrack(AVFormatContext* file, McTrack& track, AVCodecID id)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return false;
    track.mStream = avformat_new_stream(file, nullptr);
    track.mCodec = avcodec_alloc_context3(codec);
    return track.mStream && track.mCodec;
}

bool Finish(McTrack& track)
{
    if (avcodec_open2(track.mCodec, track.mCodec->codec, nullptr) < 0 ||
        avcodec_parameters_from_context(track.mStream->codecpar, track.mCodec) < 0)
        return false;
    track.mStream->time_base = track.mCodec->time_base;
    return true;
}

bool WritePictures(AVFormatContext* file, McTrack& video, const McMovieDescription& movie)
{
    AVFrame* frame = av_frame_alloc();
    bool ok = frame != nullptr;
    if (ok) {
        frame->format = video.mCodec->pix_fmt;
        frame->width = int(movie.mWidth);
        frame->height = int(movie.mHeight);
        ok = av_frame_get_buffer(frame, 0) >= 0;
    }
    // The pictures are drawn in BGR0 and converted to the encoder's format by hand for YUV.
    for (MtULong i = 0; ok && i < movie.mFrames; ++i) {
        ok = av_frame_make_writable(frame) >= 0;
        MtUInt8 b, g, r;
        MrMovieFrameColour(i, b, g, r);
        for (MtULong y = 0; ok && y < movie.mHeight; ++y) {
            for (MtULong x = 0; x < movie.mWidth; ++x) {
                const bool marker = x == 0 && y == 0;
                const MtUInt8 pb = marker ? 255 : b, pg = marker ? 255 : g, pr = marker ? 255 : r;
                if (frame->format == AV_PIX_FMT_BGR0) {
                    MtUInt8* p = frame->data[0] + y * MtULong(frame->linesize[0]) + x * 4;
                    p[0] = pb, p[1] = pg, p[2] = pr, p[3] = 0;
                } else {
                    frame->data[0][y * MtULong(frame->linesize[0]) + x] =
                        MtUInt8(std::lround(0.257 * pr + 0.504 * pg + 0.098 * pb + 16));
                    if (x % 2 == 0 && y % 2 == 0) {
                        frame->data[1][y / 2 * MtULong(frame->linesize[1]) + x / 2] =
                            MtUInt8(std::lround(-0.148 * pr - 0.291 * pg + 0.439 * pb + 128));
                        frame->data[2][y / 2 * MtULong(frame->linesize[2]) + x / 2] =
                            MtUInt8(std::lround(0.439 * pr - 0.368 * pg - 0.071 * pb + 128));
                    }
                }
            }
        }
        frame->pts = std::int64_t(i);
        ok = ok && video.Send(file, frame);
    }
    av_frame_free(&frame);
    return ok && video.Send(file, nullptr);
}

bool WriteTone(AVFormatContext* file, McTrack& audio, const McMovieDescription& movie)
{
    const auto total = std::size_t(double(movie.mFrames) / movie.mFramesPerSecond * movie.mSampleRate);
    constexpr std::size_t kChunk = 1024;
    AVFrame* frame = av_frame_alloc();
    bool ok = frame != nullptr;
    for (std::size_t at = 0; ok && at < total; at += kChunk) {
        av_frame_unref(frame);
        frame->format = AV_SAMPLE_FMT_S16;
        frame->sample_rate = int(movie.mSampleRate);
        av_channel_layout_default(&frame->ch_layout, 1);
        frame->nb_samples = int(std::min(kChunk, total - at));
        ok = av_frame_get_buffer(frame, 0) >= 0;
        auto* samples = reinterpret_cast<MtInt16*>(frame->data[0]);
        for (int s = 0; ok && s < frame->nb_samples; ++s)
            samples[s] = MtInt16(std::lround(
                32767.0 * movie.mToneLevel *
                std::sin(2.0 * std::numbers::pi * movie.mToneHz * double(at + s) / movie.mSampleRate)));
        frame->pts = std::int64_t(at);
        ok = ok && audio.Send(file, frame);
    }
    av_frame_free(&frame);
    return ok && audio.Send(file, nullptr);
}

} // namespace

void MrMovieFrameColour(MtULong frame, MtUInt8& blue, MtUInt8& green, MtUInt8& red)
{
    blue = MtUInt8(frame * 29 % 200 + 40);
    green = MtUInt8(frame * 71 % 200 + 40);
    red = MtUInt8(200 - frame * 13 % 160);
}

bool MrWriteMovie(const std::string& path, const McMovieDescription& movie)
{
    const bool raw = movie.mContainer == "nut";
    AVFormatContext* file = nullptr;
    if (avformat_alloc_output_context2(&file, nullptr, raw ? "nut" : "matroska", path.c_str()) < 0)
        return false;
    McTrack video, audio;
    bool ok = OpenTrack(file, video, raw ? AV_CODEC_ID_RAWVIDEO : AV_CODEC_ID_MPEG4);
    if (ok) {
        video.mCodec->width = int(movie.mWidth);
        video.mCodec->height = int(movie.mHeight);
        video.mCodec->pix_fmt = raw ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
        video.mCodec->time_base = AVRational{1, int(movie.mFramesPerSecond)};
        video.mCodec->max_b_frames = 0;
        video.mCodec->bit_rate = 2000000;
        if (file->oformat->flags & AVFMT_GLOBALHEADER)
            video.mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        ok = Finish(video);
    }
    const bool tone = movie.mToneHz > 0.0;
    if (ok && tone) {
        ok = OpenTrack(file, audio, AV_CODEC_ID_PCM_S16LE);
        if (ok) {
            audio.mCodec->sample_fmt = AV_SAMPLE_FMT_S16;
            audio.mCodec->sample_rate = int(movie.mSampleRate);
            av_channel_layout_default(&audio.mCodec->ch_layout, 1);
            audio.mCodec->time_base = AVRational{1, int(movie.mSampleRate)};
            ok = Finish(audio);
        }
    }
    ok = ok && avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    const bool opened = ok;
    ok = ok && avformat_write_header(file, nullptr) >= 0;
    ok = ok && WritePictures(file, video, movie);
    ok = ok && (!tone || WriteTone(file, audio, movie));
    ok = ok && av_write_trailer(file) >= 0;
    if (opened)
        avio_closep(&file->pb);
    avformat_free_context(file);
    return ok;
}

bool MrStateMovieLength(const std::string& path, double seconds)
{
    // The header's Duration element: an eight-byte big-endian float of milliseconds (the time
    // scale FFmpeg writes), in the file's first bytes.
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    std::string start(4096, '\0');
    file.read(start.data(), std::streamsize(start.size()));
    start.resize(std::size_t(file.gcount()));
    const std::size_t at = start.find(std::string_view("\x44\x89\x88", 3));
    if (at == std::string::npos)
        return false;
    auto bits = std::bit_cast<std::uint64_t>(seconds * 1000.0);
    char bytes[8];
    for (int i = 7; i >= 0; --i, bits >>= 8)
        bytes[i] = char(bits & 0xFF);
    file.clear();
    file.seekp(std::streamoff(at + 3));
    file.write(bytes, sizeof bytes);
    return bool(file.flush());
}
