#include "platform/video/MfMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include "platform/file/MfWholeFile.h"
#include "platform/window/MfWindow.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>

namespace {

// Local files only, and only containers and decoders a movie of the game's comes in.
constexpr const char* kFormats = "bink,avi,matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,ogg,nut";
constexpr const char* kCodecs = "binkvideo,binkaudio_rdft,binkaudio_dct,rawvideo,mpeg4,h264,vp8,vp9,theora,"
                                "ffv1,mjpeg,vorbis,opus,flac,mp3,mp3float,aac,pcm_s16le,pcm_u8,pcm_f32le";

// Demuxers and decoders tell damage only in their log: a Matroska demuxer, say, takes data it
// cannot read for the file's end and answers a clean end of file, as it does at a whole file's.
// Their reports of errors are counted for the whole process, those of the decoder's own threads
// with the reader's (only the movie that opens uses the library); nothing is printed.
std::atomic<unsigned> sDamageReports{0};

void CountDamageReports(void*, int level, const char*, va_list)
{
    if (level <= AV_LOG_ERROR)
        ++sDamageReports;
}

// The log hook is one for the whole process and is read by every thread that calls the library:
// set once, before the first movie opens, and never undone, as no line of FFmpeg's is printed.
void CountDamageReportsFromNowOn()
{
    [[maybe_unused]] static const bool installed = (av_log_set_callback(CountDamageReports), true);
}

// A movie's pictures are decoded twice, once to count them as it opens: a few threads halve the
// time that takes.
constexpr int kPictureThreads = 4;
// How many pictures the count decodes between two looks at whether the game was asked to stop.
constexpr MtULong kPicturesPerStopLook = 16;

std::string Describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The damage reported while the container's header was read goes to headerDamage, where given.
bool OpenInput(const char* path, AVFormatContext*& format, std::string& error,
               unsigned* headerDamage = nullptr)
{
    // The library's own open would wait on a FIFO for a writer.
    if (!MrFileReadable(path)) {
        error = std::string("it cannot be read (") + MrFileErrorText(path, errno) + ")";
        return false;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", kFormats, 0);
    av_dict_set(&options, "codec_whitelist", kCodecs, 0);
    const unsigned before = sDamageReports;
    int result = avformat_open_input(&format, path, nullptr, &options);
    av_dict_free(&options);
    if (headerDamage)
        *headerDamage = sDamageReports - before;
    if (result < 0) {
        error = "not a movie that plays here (" + Describe(result) + ")";
        return false;
    }
    result = avformat_find_stream_info(format, nullptr);
    if (result < 0) {
        error = "its streams cannot be read (" + Describe(result) + ")";
        return false;
    }
    return true;
}

AVCodecContext* OpenDecoder(const AVStream* stream, std::string& error)
{
    const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
    AVCodecContext* context = codec ? avcodec_alloc_context3(codec) : nullptr;
    if (!context) {
        error = "no decoder for its codec";
        return nullptr;
    }
    AVDictionary* options = nullptr;
    av_dict_set(&options, "codec_whitelist", kCodecs, 0);
    av_dict_set_int(&options, "max_pixels", std::int64_t(McMovieDecoder::kMaxSide) * McMovieDecoder::kMaxSide,
                    0);
    int result = avcodec_parameters_to_context(context, stream->codecpar);
    if (result >= 0 && stream->codecpar->codec_type == AVMEDIA_TYPE_VIDEO)
        context->thread_count = kPictureThreads;
    if (result >= 0)
        result = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = "its decoder refuses it (" + Describe(result) + ")";
        avcodec_free_context(&context);
    }
    return context;
}

// The soundtrack's samples, converted to interleaved 16 bits in at most two channels.
class McSoundtrack {
public:
    McSoundtrack(AVCodecContext* decoder, std::vector<MtInt16>& pcm) : mDecoder(decoder), mPcm(pcm)
    {
        AVChannelLayout in;
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, decoder->ch_layout.nb_channels);
        else
            av_channel_layout_copy(&in, &decoder->ch_layout);
        mChannels = std::min(2, in.nb_channels);
        AVChannelLayout out;
        av_channel_layout_default(&out, mChannels);
        if (mChannels < 1 ||
            swr_alloc_set_opts2(&mResampler, &out, AV_SAMPLE_FMT_S16, decoder->sample_rate, &in,
                                decoder->sample_fmt, decoder->sample_rate, 0, nullptr) < 0 ||
            swr_init(mResampler) < 0)
            mChannels = 0;
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        mFrame = av_frame_alloc();
    }
    ~McSoundtrack()
    {
        swr_free(&mResampler);
        av_frame_free(&mFrame);
    }
    McSoundtrack(const McSoundtrack&) = delete;
    McSoundtrack& operator=(const McSoundtrack&) = delete;

    int Channels() const { return mChannels; }

    // Decodes the packet (null: the decoder's rest) and keeps what fits the length limit.
    void Add(const AVPacket* packet)
    {
        if (mChannels < 1 || avcodec_send_packet(mDecoder, packet) < 0)
            return;
        const std::size_t limit =
            std::size_t(McMovieDecoder::kMaxSoundSeconds * mDecoder->sample_rate) * std::size_t(mChannels);
        while (avcodec_receive_frame(mDecoder, mFrame) == 0) {
            const int room = swr_get_out_samples(mResampler, mFrame->nb_samples);
            const std::size_t at = mPcm.size();
            if (room > 0 && at < limit) {
                mPcm.resize(at + std::size_t(room) * std::size_t(mChannels));
                auto* out = reinterpret_cast<std::uint8_t*>(mPcm.data() + at);
                const int made =
                    swr_convert(mResampler, &out, room,
                                const_cast<const std::uint8_t**>(mFrame->extended_data), mFrame->nb_samples);
                mPcm.resize(at + std::size_t(std::max(made, 0)) * std::size_t(mChannels));
            }
            av_frame_unref(mFrame);
        }
    }

private:
    AVCodecContext* mDecoder;
    std::vector<MtInt16>& mPcm;
    SwrContext* mResampler = nullptr;
    AVFrame* mFrame = nullptr;
    int mChannels = 0;
};

// Where the packet's time ends, in AV_TIME_BASE units from the movie's start; 0 when unknown.
std::int64_t PacketEnd(const AVFormatContext& format, const AVPacket& packet)
{
    const std::int64_t at = packet.pts != AV_NOPTS_VALUE ? packet.pts : packet.dts;
    if (at == AV_NOPTS_VALUE || packet.duration < 0 || at > INT64_MAX - packet.duration)
        return 0;
    const std::int64_t end =
        av_rescale_q(at + packet.duration, format.streams[packet.stream_index]->time_base, AV_TIME_BASE_Q);
    const std::int64_t start = format.start_time != AV_NOPTS_VALUE ? format.start_time : 0;
    std::int64_t fromStart = 0;
    return __builtin_sub_overflow(end, start, &fromStart) ? 0 : fromStart;
}

// Far more than a frame or a sound packet that the last time stamps leave uncounted.
constexpr std::int64_t kSlack = AV_TIME_BASE / 2;

// Where the movie's data ends before the length its container states (an estimate of the length
// tells nothing), as "at ... of the ... s it says it lasts"; empty when it does not.
std::string DataEndsBeforeItsLength(const AVFormatContext& format, std::int64_t dataEnd)
{
    if (format.duration_estimation_method != AVFMT_DURATION_FROM_STREAM || format.duration <= kSlack ||
        dataEnd >= format.duration - kSlack)
        return {};
    char text[96];
    std::snprintf(text, sizeof text, "at %.2f s of the %.2f s it says it lasts",
                  double(dataEnd) / AV_TIME_BASE, double(format.duration) / AV_TIME_BASE);
    return text;
}

// What reading a movie's pictures met of damage that the container or the decoder marks
// without a log line.
struct MtPictureDamage {
    // Picture packets marked damaged by the container or refused by the decoder.
    MtULong mPackets = 0;
    // Whether the last picture packet read was one of those.
    bool mLast = false;
    // How the reading of packets ended (AVERROR_EOF at the file's end).
    int mReadEnd = 0;
};

// Decodes the movie's next picture into frame; false once there is none. Every packet read is
// shown to seen first. What the decoder refuses is passed over, its picture missing, so that the
// pictures counted up front are those that play.
bool NextPicture(AVFormatContext* format, AVCodecContext* video, int stream, AVPacket* packet, AVFrame* frame,
                 bool& flushed, MtPictureDamage& damage, const std::function<void(const AVPacket&)>& seen)
{
    for (;;) {
        const int received = avcodec_receive_frame(video, frame);
        if (received == 0)
            return true;
        if (received == AVERROR_EOF || (received == AVERROR(EAGAIN) && flushed))
            return false;
        if (received != AVERROR(EAGAIN)) {
            ++damage.mPackets;
            if (flushed)
                continue;
        }
        const int read = av_read_frame(format, packet);
        if (read < 0) {
            damage.mReadEnd = read;
            avcodec_send_packet(video, nullptr);
            flushed = true;
            continue;
        }
        seen(*packet);
        if (packet->stream_index == stream) {
            damage.mLast =
                (packet->flags & AV_PKT_FLAG_CORRUPT) != 0 || avcodec_send_packet(video, packet) < 0;
            damage.mPackets += damage.mLast ? 1 : 0;
        }
        av_packet_unref(packet);
    }
}

// Counts the pictures missing between those shown, by their time stamps and the movie's frame
// rate.
class McMissingPictures {
public:
    McMissingPictures(AVFormatContext* format, int stream)
    {
        const AVRational rate = av_guess_frame_rate(format, format->streams[stream], nullptr);
        if (rate.num > 0 && rate.den > 0)
            mStep = av_rescale_q(1, av_inv_q(rate), format->streams[stream]->time_base);
    }

    void Shown(const AVFrame& frame)
    {
        const std::int64_t at = frame.best_effort_timestamp;
        if (mStep < 1 || at == AV_NOPTS_VALUE)
            return;
        if (mLast != AV_NOPTS_VALUE && at > mLast && (at - mLast) / mStep < INT32_MAX)
            mMissing += MtULong(std::max<std::int64_t>(0, (at - mLast + mStep / 2) / mStep - 1));
        mLast = std::max(mLast, at);
    }

    MtULong Missing() const { return mMissing; }

private:
    std::int64_t mStep = 0;
    std::int64_t mLast = AV_NOPTS_VALUE;
    MtULong mMissing = 0;
};

// What the scan of a movie's packets and pictures found.
struct MtScanFindings {
    // Where the data ends, in AV_TIME_BASE units from the movie's start.
    std::int64_t mDataEnd = 0;
    // Where the last packet ends in the file.
    std::int64_t mBytesEnd = 0;
    // The damage reported while the container's header was read, and while its data was.
    unsigned mHeaderDamage = 0;
    unsigned mDataDamage = 0;
    bool mLastPictureDamaged = false;
    MtULong mShown = 0;
    MtULong mMissing = 0;
};

// Sets the decoder's mEndsEarly, mLengthOff and mDamage from what its scan found. Data that ends
// short of the stated length ends early only where damage was reported while it was read: a whole
// movie's data ends there too when its header is stale, as re-cut files and some writers leave
// it, and so does one whose header alone is damaged (its metadata, say), which costs no picture.
// A damaged last picture, or damage reported and a quarter of the file left unread (past a whole
// movie's packets there is only an index, which in a short MP4 movie may be that much), tells the
// end of data that states no length or misstates it.
void Judge(const AVFormatContext& format, const MtScanFindings& found, McMovieDecoder& decoder)
{
    const std::string shortOfItsLength = DataEndsBeforeItsLength(format, found.mDataEnd);
    const std::int64_t bytes = format.pb ? avio_size(format.pb) : -1;
    const bool damaged = found.mDataDamage + found.mHeaderDamage > 0;
    const bool aQuarterUnread = bytes > 0 && found.mBytesEnd < bytes - bytes / 4;
    if (found.mDataDamage > 0 && !shortOfItsLength.empty()) {
        decoder.mEndsEarly = "its data is damaged and ends " + shortOfItsLength;
    } else if (found.mLastPictureDamaged || (damaged && aQuarterUnread)) {
        char at[48];
        std::snprintf(at, sizeof at, "at %.2f s", double(found.mDataEnd) / AV_TIME_BASE);
        decoder.mEndsEarly =
            "its data is damaged and ends " + (shortOfItsLength.empty() ? at : shortOfItsLength);
    } else if (!shortOfItsLength.empty()) {
        decoder.mLengthOff = "its data ends " + shortOfItsLength;
    }
    if (decoder.mEndsEarly.empty() && damaged && found.mMissing > 0)
        decoder.mDamage = "its data is damaged: " + std::to_string(found.mMissing) + " of its " +
                          std::to_string(found.mShown + found.mMissing) + " pictures are skipped";
}

} // namespace

McMovieDecoder::~McMovieDecoder()
{
    sws_freeContext(mScaler);
    av_packet_free(&mPacket);
    av_frame_free(&mFrame);
    avcodec_free_context(&mVideo);
    avformat_close_input(&mFormat);
}

bool McMovieDecoder::Scan(const char* path, std::string& error)
{
    const unsigned damageBefore = sDamageReports;
    unsigned headerDamage = 0;
    AVFormatContext* format = nullptr;
    if (!OpenInput(path, format, error, &headerDamage)) {
        avformat_close_input(&format);
        return false;
    }
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    const int audio = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
    AVCodecContext* pictures = video >= 0 ? OpenDecoder(format->streams[video], error) : nullptr;
    AVCodecContext* sound = nullptr;
    std::string ignored;
    if (pictures && audio >= 0)
        sound = OpenDecoder(format->streams[audio], ignored);
    if (pictures) {
        std::unique_ptr<McSoundtrack> track = sound ? std::make_unique<McSoundtrack>(sound, mPcm) : nullptr;
        AVPacket* packet = av_packet_alloc();
        AVFrame* frame = av_frame_alloc();
        MtScanFindings found;
        found.mHeaderDamage = headerDamage;
        const auto seen = [&](const AVPacket& read) {
            found.mDataEnd = std::max(found.mDataEnd, PacketEnd(*format, read));
            if (read.pos >= 0 && read.size > 0 && read.pos <= INT64_MAX - read.size)
                found.mBytesEnd = std::max(found.mBytesEnd, read.pos + read.size);
            if (track && read.stream_index == audio)
                track->Add(&read);
        };
        McMissingPictures missing(format, video);
        MtPictureDamage damage;
        bool flushed = false;
        bool stopped = false;
        while (packet && frame &&
               NextPicture(format, pictures, video, packet, frame, flushed, damage, seen)) {
            ++mFrames;
            missing.Shown(*frame);
            av_frame_unref(frame);
            // A long movie takes seconds to count: a closed window or a signal ends the count, as
            // it ends a movie that plays.
            if (mFrames % kPicturesPerStopLook == 0 && MrStopAsked()) {
                stopped = true;
                break;
            }
        }
        found.mDataDamage = sDamageReports - damageBefore - headerDamage + unsigned(damage.mPackets);
        found.mLastPictureDamaged = damage.mLast;
        found.mShown = mFrames;
        found.mMissing = missing.Missing();
        Judge(*format, found, *this);
        if (track) {
            track->Add(nullptr);
            mChannels = MtULong(track->Channels());
            mRate = MtULong(sound->sample_rate);
        }
        av_frame_free(&frame);
        av_packet_free(&packet);
        if (damage.mReadEnd < 0 && damage.mReadEnd != AVERROR_EOF && mFrames == 0)
            error = "it is damaged (" + Describe(damage.mReadEnd) + ")";
        if (stopped)
            error = "the game was asked to stop";
    }
    avcodec_free_context(&sound);
    avcodec_free_context(&pictures);
    avformat_close_input(&format);
    if (mChannels == 0)
        mPcm.clear();
    if (video < 0)
        error = "it holds no picture";
    else if (mFrames == 0 && error.empty())
        error = "it holds no frame";
    return error.empty();
}

bool McMovieDecoder::Open(const char* path, std::string& error)
{
    // What goes wrong reaches the game through error, and from there its release log.
    CountDamageReportsFromNowOn();
    if (!Scan(path, error) || !OpenInput(path, mFormat, error))
        return false;
    mStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (mStream < 0) {
        error = "it holds no picture";
        return false;
    }
    mVideo = OpenDecoder(mFormat->streams[mStream], error);
    if (!mVideo)
        return false;
    if (mVideo->width < 1 || mVideo->height < 1 || mVideo->width > kMaxSide || mVideo->height > kMaxSide) {
        error = "its picture is " + std::to_string(mVideo->width) + " by " + std::to_string(mVideo->height);
        return false;
    }
    mWidth = MtULong(mVideo->width);
    mHeight = MtULong(mVideo->height);
    mFrame = av_frame_alloc();
    mPacket = av_packet_alloc();
    return mFrame && mPacket;
}

bool McMovieDecoder::DecodeNext(std::string& error)
{
    MtPictureDamage damage;
    if (NextPicture(mFormat, mVideo, mStream, mPacket, mFrame, mFlushed, damage, [](const AVPacket&) {})) {
        mDecoded = true;
        return true;
    }
    error = "its pictures ended early";
    return false;
}

void McMovieDecoder::CopyTo(MtUInt8* destination, MtULong pitch, MtULong height, MtULong x, MtULong y)
{
    const MtULong columns = pitch / 4;
    if (!mDecoded || x >= columns || y >= height || mFrame->width != int(mWidth) ||
        mFrame->height != int(mHeight))
        return;
    mScaler =
        sws_getCachedContext(mScaler, int(mWidth), int(mHeight), AVPixelFormat(mFrame->format), int(mWidth),
                             int(mHeight), AV_PIX_FMT_BGR0, SWS_POINT, nullptr, nullptr, nullptr);
    if (!mScaler)
        return;
    // Converted whole, then copied clipped to the buffer.
    std::vector<MtUInt8> picture(std::size_t(mWidth) * mHeight * 4);
    std::uint8_t* planes[4] = {picture.data()};
    const int strides[4] = {int(mWidth * 4)};
    sws_scale(mScaler, mFrame->data, mFrame->linesize, 0, int(mHeight), planes, strides);
    const MtULong rows = std::min(mHeight, height - y);
    const std::size_t bytes = std::size_t(std::min(mWidth, columns - x)) * 4;
    for (MtULong row = 0; row < rows; ++row)
        std::memcpy(destination + std::size_t(y + row) * pitch + std::size_t(x) * 4,
                    picture.data() + std::size_t(row) * mWidth * 4, bytes);
}
