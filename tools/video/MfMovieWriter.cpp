/*
 * Writes synthetic movies through FFmpeg and can afterwards change the length a finished file
 * states. MrWriteMovie sets up the tracks, then writes the header, the pictures, the tone and the
 * trailer, in that order, and stops working at the first step that fails. Colours and samples come
 * from plain formulas that are also callable from outside, so the expected content of a movie can
 * be computed without reading it. MrStateMovieLength works on the file's bytes alone and leaves
 * its size and its media data as they were.
 */
#include "tools/video/MfMovieWriter.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/samplefmt.h>
}

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string_view>
#include <vector>

namespace {

// One encoder with its stream; packets go straight to the file.
struct McTrack {
    // Owned by the track and freed with it, while mStream belongs to the format context.
    AVCodecContext* mCodec = nullptr;
    AVStream* mStream = nullptr;

    ~McTrack() { avcodec_free_context(&mCodec); }

    // Hands one frame to the encoder and writes whatever packets are ready. A null frame drains
    // the encoder, which has to be done once at the end of each track, or pictures and samples it
    // still holds are lost.
    bool Send(AVFormatContext* file, const AVFrame* frame)
    {
        if (avcodec_send_frame(mCodec, frame) < 0)
            return false;
        AVPacket* packet = av_packet_alloc();
        bool ok = packet != nullptr;
        // Any result but 0 ends the loop, be it that the encoder wants more input or that it is
        // drained; neither counts as a failure.
        while (ok && avcodec_receive_packet(mCodec, packet) == 0) {
            // The muxer may replace the stream's time base when the header is written, so it is
            // read anew for each packet. Time 3 in units of 1/25 becomes 120 in units of 1/1000.
            av_packet_rescale_ts(packet, mCodec->time_base, mStream->time_base);
            packet->stream_index = mStream->index;
            // Takes over the packet's data and leaves the packet blank, ready for the next round.
            ok = av_interleaved_write_frame(file, packet) >= 0;
        }
        av_packet_free(&packet);
        return ok;
    }
};

// What each container is written with: its muxer and its codecs.
struct MtMovieKind {
    const char* mContainer;
    const char* mMuxer;
    AVCodecID mVideo;
    AVCodecID mAudio;
};

// The defaults for each container; a description may name other codecs in their place.
constexpr MtMovieKind kKinds[] = {
    {"nut", "nut", AV_CODEC_ID_RAWVIDEO, AV_CODEC_ID_PCM_S16LE},
    {"mkv", "matroska", AV_CODEC_ID_MPEG4, AV_CODEC_ID_PCM_S16LE},
    {"avi", "avi", AV_CODEC_ID_MPEG4, AV_CODEC_ID_PCM_S16LE},
    {"mp4", "mp4", AV_CODEC_ID_MPEG4, AV_CODEC_ID_AAC},
    {"ogv", "ogg", AV_CODEC_ID_THEORA, AV_CODEC_ID_VORBIS},
    {"webm", "webm", AV_CODEC_ID_VP8, AV_CODEC_ID_VORBIS},
};

// Only allocates the stream and the encoder. The caller then sets the format, size and time base
// and calls Finish.
bool OpenTrack(AVFormatContext* file, McTrack& track, AVCodecID id)
{
    const AVCodec* codec = avcodec_find_encoder(id);
    if (!codec)
        return false;
    track.mStream = avformat_new_stream(file, nullptr);
    track.mCodec = avcodec_alloc_context3(codec);
    // Such containers keep the codec's setup data in their own header; the flag must be set before
    // the encoder is opened.
    if (track.mCodec && (file->oformat->flags & AVFMT_GLOBALHEADER))
        track.mCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    return track.mStream && track.mCodec;
}

bool Finish(McTrack& track)
{
    // Opening comes first, because it is what produces the setup data that the second call copies
    // to the stream.
    if (avcodec_open2(track.mCodec, track.mCodec->codec, nullptr) < 0 ||
        avcodec_parameters_from_context(track.mStream->codecpar, track.mCodec) < 0)
        return false;
    track.mStream->time_base = track.mCodec->time_base;
    return true;
}

// Draws each picture into one reused frame, sends it, and drains the encoder at the end.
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
    // A negative mSoundFrom starts the sound before the pictures, which is done by delaying the
    // pictures: -1.0 in a time base of 1/25 gives 25. WriteTone handles the positive case, so at
    // most one track is shifted.
    const auto later =
        std::int64_t(std::llround(std::max(-movie.mSoundFrom, 0.0) / av_q2d(video.mCodec->time_base)));
    // The pictures are drawn in BGR0 and converted to the encoder's format by hand for YUV, one
    // colour a picture, so that long movies are written quickly.
    for (MtULong i = 0;
         ok && i < movie.mFrames && (movie.mPictureTimes.empty() || i < movie.mPictureTimes.size()); ++i) {
        // The encoder may still refer to the previous picture's buffer; this moves the frame to a
        // copy in that case.
        ok = av_frame_make_writable(frame) >= 0;
        MtUInt8 b, g, r;
        MrMovieFrameColour(i, b, g, r);
        // Luma in the limited video range: black gives 16 and white 235.
        const auto luma = [](int pr, int pg, int pb) {
            return MtUInt8(std::lround(0.257 * pr + 0.504 * pg + 0.098 * pb + 16));
        };
        for (MtULong y = 0; ok && y < movie.mHeight; ++y) {
            // Rows are linesize bytes apart, which can be more than the picture's width.
            MtUInt8* row = frame->data[0] + y * MtULong(frame->linesize[0]);
            if (frame->format == AV_PIX_FMT_BGR0) {
                for (MtULong x = 0; x < movie.mWidth; ++x) {
                    MtUInt8* p = row + x * 4;
                    p[0] = b, p[1] = g, p[2] = r, p[3] = 0;
                }
            } else {
                std::memset(row, luma(r, g, b), movie.mWidth);
                // The two colour planes have half the rows and half the columns, rounded up: a 5
                // by 5 picture has 3 by 3 colour samples, filled from rows 0, 2 and 4.
                if (y % 2 == 0) {
                    std::memset(frame->data[1] + y / 2 * MtULong(frame->linesize[1]),
                                MtUInt8(std::lround(-0.148 * r - 0.291 * g + 0.439 * b + 128)),
                                (movie.mWidth + 1) / 2);
                    std::memset(frame->data[2] + y / 2 * MtULong(frame->linesize[2]),
                                MtUInt8(std::lround(0.439 * r - 0.368 * g - 0.071 * b + 128)),
                                (movie.mWidth + 1) / 2);
                }
            }
        }
        // The first pixel white.
        if (ok && frame->format == AV_PIX_FMT_BGR0)
            std::memset(frame->data[0], 255, 3);
        else if (ok)
            frame->data[0][0] = luma(255, 255, 255);
        // Must match the time base chosen in MrWriteMovie: milliseconds when picture times are
        // given, otherwise one unit per picture.
        frame->pts = later + (movie.mPictureTimes.empty()
                                  ? std::int64_t(i)
                                  : std::int64_t(std::llround(movie.mPictureTimes[i] * 1000.0)));
        ok = ok && video.Send(file, frame);
    }
    av_frame_free(&frame);
    return ok && video.Send(file, nullptr);
}

// Stores sample s of the channel of the frame, from -1 to 1, in the encoder's sample format.
void PutSample(AVFrame& frame, int channel, int s, double value)
{
    const bool planar = av_sample_fmt_is_planar(AVSampleFormat(frame.format)) != 0;
    // A planar format has one plane per channel; in the others the channels alternate, so sample
    // 10 of the second of two channels is at 10 * 2 + 1 = 21.
    const int at = planar ? s : s * frame.ch_layout.nb_channels + channel;
    std::uint8_t* data = frame.data[planar ? channel : 0];
    switch (frame.format) {
    case AV_SAMPLE_FMT_S16:
    case AV_SAMPLE_FMT_S16P:
        // Scaling by 32767 keeps both -1 and 1 within 16 bits.
        reinterpret_cast<MtInt16*>(data)[at] = MtInt16(std::lround(32767.0 * value));
        break;
    default: // AV_SAMPLE_FMT_FLT or AV_SAMPLE_FMT_FLTP, as OpenAudio chose
        reinterpret_cast<float*>(data)[at] = float(value);
        break;
    }
}

// Sends the tone in chunks of the size the encoder asks for, then drains it. The last chunk is
// shorter when the total does not divide evenly.
bool WriteTone(AVFormatContext* file, McTrack& audio, const McMovieDescription& movie)
{
    const std::size_t total = MrMovieToneSamples(movie);
    // A frame_size of 0, as PCM encoders have, means any chunk length will do.
    const std::size_t chunk = audio.mCodec->frame_size > 0 ? std::size_t(audio.mCodec->frame_size) : 1024;
    // The time base is one sample, so a start of 0.5 s at 48000 Hz is 24000.
    const auto later =
        std::int64_t(std::llround(std::max(movie.mSoundFrom, 0.0) * double(movie.mSampleRate)));
    AVFrame* frame = av_frame_alloc();
    bool ok = frame != nullptr;
    for (std::size_t at = 0; ok && at < total; at += chunk) {
        // Drops the last chunk's buffer, which the encoder may still hold, and clears the frame's
        // fields too; that is why format, rate and channels are set again each time.
        av_frame_unref(frame);
        frame->format = audio.mCodec->sample_fmt;
        frame->sample_rate = int(movie.mSampleRate);
        av_channel_layout_default(&frame->ch_layout, int(movie.mChannels));
        frame->nb_samples = int(std::min(chunk, total - at));
        ok = av_frame_get_buffer(frame, 0) >= 0;
        for (int s = 0; ok && s < frame->nb_samples; ++s)
            for (MtULong channel = 0; channel < movie.mChannels; ++channel)
                PutSample(*frame, int(channel), s, MrMovieToneSample(movie, channel, at + std::size_t(s)));
        frame->pts = later + std::int64_t(at);
        ok = ok && audio.Send(file, frame);
    }
    av_frame_free(&frame);
    return ok && audio.Send(file, nullptr);
}

// The audio track in the first of the encoder's sample formats that PutSample writes.
bool OpenAudio(AVFormatContext* file, McTrack& audio, AVCodecID id, const McMovieDescription& movie)
{
    if (!OpenTrack(file, audio, id))
        return false;
    constexpr AVSampleFormat kWritten[] = {AV_SAMPLE_FMT_S16, AV_SAMPLE_FMT_S16P, AV_SAMPLE_FMT_FLT,
                                           AV_SAMPLE_FMT_FLTP};
    // The encoder's list ends with AV_SAMPLE_FMT_NONE, and its order decides, not that of
    // kWritten. Without a list or a common format the choice stays NONE and the function fails.
    const AVSampleFormat* offered = audio.mCodec->codec->sample_fmts;
    audio.mCodec->sample_fmt = AV_SAMPLE_FMT_NONE;
    for (; offered && *offered != AV_SAMPLE_FMT_NONE && audio.mCodec->sample_fmt == AV_SAMPLE_FMT_NONE;
         ++offered)
        if (std::find(std::begin(kWritten), std::end(kWritten), *offered) != std::end(kWritten))
            audio.mCodec->sample_fmt = *offered;
    audio.mCodec->sample_rate = int(movie.mSampleRate);
    av_channel_layout_default(&audio.mCodec->ch_layout, int(movie.mChannels));
    // WriteTone counts its times in samples and depends on this.
    audio.mCodec->time_base = AVRational{1, int(movie.mSampleRate)};
    audio.mCodec->bit_rate = 64000;
    return audio.mCodec->sample_fmt != AV_SAMPLE_FMT_NONE && Finish(audio);
}

// The header fields that state a movie's length, rewritten in place by container.

std::uint64_t ReadBig(const std::string& bytes, std::size_t at, int size)
{
    std::uint64_t value = 0;
    // The cast to an unsigned byte keeps values from 0x80 on from being sign-extended into the
    // higher bits.
    for (int i = 0; i < size; ++i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

void PutBig(std::string& bytes, std::size_t at, int size, std::uint64_t value)
{
    // Goes from the last byte to the first, taking the lowest eight bits each time.
    for (int i = size - 1; i >= 0; --i, value >>= 8)
        bytes[at + std::size_t(i)] = char(value & 0xFF);
}

std::uint32_t ReadLittle(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    // Starts with the last byte, the highest: 10 02 00 00 reads as 0x210.
    for (int i = 3; i >= 0; --i)
        value = value << 8 | std::uint8_t(bytes[at + std::size_t(i)]);
    return value;
}

void PutLittle(std::string& bytes, std::size_t at, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i, value >>= 8)
        bytes[at + std::size_t(i)] = char(value & 0xFF);
}

// The Info's Duration element: an eight-byte big-endian float of milliseconds (the time scale
// FFmpeg writes), in the file's first bytes.
bool StateMatroskaLength(std::string& bytes, double seconds)
{
    // Two bytes of ID and the size byte 0x88, which says 8; the value follows at once, hence the
    // 11 bytes checked.
    const std::size_t at = bytes.find(std::string_view("\x44\x89\x88", 3));
    if (at == std::string::npos || at > 4096 || at + 11 > bytes.size())
        return false;
    // The float's bit pattern is written, not a rounded integer: 12.5 s becomes the double
    // 12500.0.
    PutBig(bytes, at + 3, 8, std::bit_cast<std::uint64_t>(seconds * 1000.0));
    return true;
}

// The movie header's duration, in its own time scale.
bool StateQuickTimeLength(std::string& bytes, double seconds)
{
    const std::size_t box = bytes.find("mvhd");
    if (box == std::string::npos || box + 36 > bytes.size())
        return false;
    // Version 1 of the box has 8-byte dates and duration. From the name on, 4 bytes of name, 4 of
    // version and flags and two dates precede the time scale: 4 + 4 + 4 + 4 = 16, or 4 + 4 + 8 + 8
    // = 24. The 36 bytes checked above cover the longer form.
    const bool wide = bytes[box + 4] == 1;
    const std::size_t scaleAt = box + (wide ? 24 : 16);
    const auto scale = double(ReadBig(bytes, scaleAt, 4));
    PutBig(bytes, scaleAt + 4, wide ? 8 : 4, std::uint64_t(std::llround(seconds * scale)));
    // With a scale of 0 the caller drops the altered bytes without writing them.
    return scale > 0;
}

// Each stream header's length, in its own rate and scale, and the main header's frame count.
bool StateAviLength(std::string& bytes, double seconds)
{
    bool stated = false;
    // Offsets count from the chunk's name, so the header's data start at 8. The 44 bytes required
    // end with the length field at 40.
    for (std::size_t at = bytes.find("strh"); at != std::string::npos && at + 44 <= bytes.size();
         at = bytes.find("strh", at + 4)) {
        const std::uint32_t scale = ReadLittle(bytes, at + 28), rate = ReadLittle(bytes, at + 32);
        if (scale == 0)
            return false;
        // The length is in units of scale / rate seconds: 10 s at rate 25 and scale 1 gives 250.
        PutLittle(bytes, at + 40, std::uint32_t(std::llround(seconds * rate / scale)));
        stated = true;
    }
    const std::size_t main = bytes.find("avih");
    if (!stated || main == std::string::npos || main + 28 > bytes.size() || ReadLittle(bytes, main + 8) == 0)
        return false;
    // The field at 8 is the microseconds per frame: 10 s at 40000 gives 250 frames.
    PutLittle(bytes, main + 24, std::uint32_t(std::llround(seconds * 1e6 / ReadLittle(bytes, main + 8))));
    return true;
}

} // namespace

// The last picture is shown for one full step. 50 pictures at 25 / 1 last 2 s; with picture times
// it is the last time plus 0.04 s.
double MrMoviePictureSeconds(const McMovieDescription& movie)
{
    const double step = double(movie.mRateBase) / double(movie.mFramesPerSecond);
    return movie.mPictureTimes.empty() ? double(movie.mFrames) * step : movie.mPictureTimes.back() + step;
}

// Depends on the sample's number alone, so chunks join without a break. Channels past the first
// sound half as high again, 660 Hz beside 440.
double MrMovieToneSample(const McMovieDescription& movie, MtULong channel, std::size_t s)
{
    const double hz = channel == 0 ? movie.mToneHz : movie.mToneHz * 1.5;
    return movie.mToneLevel * std::sin(2.0 * std::numbers::pi * hz * double(s) / double(movie.mSampleRate));
}

// A negative mSoundSeconds means as long as the pictures; a fraction of a sample is dropped.
std::size_t MrMovieToneSamples(const McMovieDescription& movie)
{
    const double seconds = movie.mSoundSeconds >= 0.0 ? movie.mSoundSeconds : MrMoviePictureSeconds(movie);
    return std::size_t(seconds * double(movie.mSampleRate));
}

// Keeps blue and green within 40 to 239 and red within 41 to 200, so no picture is black or white.
// Picture 1 has blue 69, green 111 and red 187.
void MrMovieFrameColour(MtULong frame, MtUInt8& blue, MtUInt8& green, MtUInt8& red)
{
    blue = MtUInt8(frame * 29 % 200 + 40);
    green = MtUInt8(frame * 71 % 200 + 40);
    red = MtUInt8(200 - frame * 13 % 160);
}

bool MrWriteMovie(const std::string& path, const McMovieDescription& movie)
{
    const MtMovieKind* kind =
        std::find_if(std::begin(kKinds), std::end(kKinds),
                     [&movie](const MtMovieKind& k) { return movie.mContainer == k.mContainer; });
    if (kind == std::end(kKinds))
        return false;
    AVCodecID pictures = kind->mVideo;
    if (!movie.mVideoCodec.empty()) {
        // Takes a codec's name, whereas the sound's name further down is that of an encoder.
        const AVCodecDescriptor* named = avcodec_descriptor_get_by_name(movie.mVideoCodec.c_str());
        if (!named)
            return false;
        pictures = named->id;
    }
    const bool raw = pictures == AV_CODEC_ID_RAWVIDEO;
    AVFormatContext* file = nullptr;
    if (avformat_alloc_output_context2(&file, nullptr, kind->mMuxer, path.c_str()) < 0)
        return false;
    McTrack video, audio;
    bool ok = OpenTrack(file, video, pictures);
    if (ok) {
        video.mCodec->width = int(movie.mWidth);
        video.mCodec->height = int(movie.mHeight);
        // These are the two layouts WritePictures can draw; a codec that takes neither fails when
        // it is opened.
        video.mCodec->pix_fmt = raw ? AV_PIX_FMT_BGR0 : AV_PIX_FMT_YUV420P;
        const AVRational rate{int(movie.mFramesPerSecond), int(movie.mRateBase)};
        video.mCodec->time_base = movie.mPictureTimes.empty() ? av_inv_q(rate) : AVRational{1, 1000};
        video.mCodec->framerate = rate;
        video.mCodec->bit_rate = 2000000;
        // A key picture every half second, as MPEG-4's encoder places them by itself.
        video.mCodec->gop_size = 12;
        ok = Finish(video);
    }
    const bool tone = movie.mToneHz > 0.0;
    AVCodecID sound = kind->mAudio;
    if (!movie.mAudioCodec.empty()) {
        const AVCodec* named = avcodec_find_encoder_by_name(movie.mAudioCodec.c_str());
        if (!named)
            return false;
        sound = named->id;
    }
    // Every stream has to exist before the header is written, so the sound is set up before any
    // picture is encoded.
    ok = ok && (!tone || OpenAudio(file, audio, sound, movie));
    // The file is created only after the encoders have opened, so a refused codec leaves no file
    // behind.
    ok = ok && avio_open(&file->pb, path.c_str(), AVIO_FLAG_WRITE) >= 0;
    // Remembered apart from ok, so that the file is closed even if a later step fails.
    const bool opened = ok;
    AVDictionary* options = nullptr;
    // An option of the MP4 family's muxer that moves the index ahead of the data. Other muxers
    // leave it in the dictionary, which is freed either way.
    if (movie.mIndexFirst)
        av_dict_set(&options, "movflags", "+faststart", 0);
    ok = ok && avformat_write_header(file, &options) >= 0;
    av_dict_free(&options);
    ok = ok && WritePictures(file, video, movie);
    ok = ok && (!tone || WriteTone(file, audio, movie));
    ok = ok && av_write_trailer(file) >= 0;
    if (opened)
        avio_closep(&file->pb);
    avformat_free_context(file);
    return ok;
}

// Picks the container by the file's first bytes, not its name; kinds without a case here, such as
// NUT and Ogg, give false and stay unchanged.
bool MrStateMovieLength(const std::string& path, double seconds)
{
    std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
    std::string bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    bool stated = false;
    // Makes the comparisons at offsets 4 and 8 valid, and also ends the call for a file that could
    // not be opened.
    if (bytes.size() < 12)
        return false;
    if (bytes.rfind("\x1A\x45\xDF\xA3", 0) == 0)
        stated = StateMatroskaLength(bytes, seconds);
    else if (bytes.compare(4, 4, "ftyp") == 0)
        stated = StateQuickTimeLength(bytes, seconds);
    else if (bytes.rfind("RIFF", 0) == 0 && bytes.compare(8, 4, "AVI ") == 0)
        stated = StateAviLength(bytes, seconds);
    if (!stated)
        return false;
    file.clear();
    // Reading left the shared position at the end, and a file stream needs a seek between reading
    // and writing.
    file.seekp(0);
    file.write(bytes.data(), std::streamsize(bytes.size()));
    return bool(file.flush());
}
