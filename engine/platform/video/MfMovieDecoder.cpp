#include "platform/video/MfMovieDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/cpu.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "platform/file/MfWholeFile.h"
#include "platform/video/MfMovieLibrary.h"
#include "platform/video/MfPictureDecoderThreads.h"
#include "platform/window/MfWindow.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Local files only, and only containers and decoders a movie of the game's comes in.
constexpr const char* kFormats = "bink,avi,matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,ogg,nut";
constexpr const char* kCodecs = "binkvideo,binkaudio_rdft,binkaudio_dct,rawvideo,mpeg4,h264,vp8,vp9,theora,"
                                "ffv1,mjpeg,vorbis,opus,flac,mp3,mp3float,aac,pcm_s16le,pcm_u8,pcm_f32le";

// Demuxers and decoders tell damage only in their log: a Matroska demuxer, say, takes data it
// cannot read for the file's end and answers a clean end of file, as it does at a whole file's.
// Their reports of errors are counted for the whole process, those of the decoder's own threads
// with the reader's (only the movie that plays uses the library for its pictures); nothing is
// printed. The soundtrack's decoding is not judged: its reports are not counted.
std::atomic<unsigned> sDamageReports{0};
thread_local bool tUncounted = false;

void CountDamageReports(void*, int level, const char*, va_list)
{
    if (level <= AV_LOG_ERROR && !tUncounted)
        ++sDamageReports;
}

} // namespace

McUncountedReports::McUncountedReports() : mBefore(tUncounted)
{
    tUncounted = true;
}

McUncountedReports::~McUncountedReports()
{
    tUncounted = mBefore;
}

namespace {

// The log hook is one for the whole process and is read by every thread that calls the library:
// set once, before the first movie opens, and never undone, as no line of FFmpeg's is printed.
void CountDamageReportsFromNowOn()
{
    [[maybe_unused]] static const bool installed = (av_log_set_callback(CountDamageReports), true);
}

// How many packets the count reads between two looks at whether the game was asked to stop.
constexpr MtULong kPacketsPerStopLook = 32;

std::string Describe(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

} // namespace

bool MrOpenMovieInput(const char* path, AVFormatContext*& format, std::string& error, unsigned* headerDamage)
{
    CountDamageReportsFromNowOn();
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

AVCodecContext* MrOpenMovieDecoder(const AVStream* stream, std::string& error)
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
        context->thread_count =
            MrPictureDecoderThreads(stream->codecpar->width, stream->codecpar->height, av_cpu_count());
    if (result >= 0)
        result = avcodec_open2(context, codec, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = "its decoder refuses it (" + Describe(result) + ")";
        avcodec_free_context(&context);
    }
    return context;
}

namespace {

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
// The bytes a container puts before a packet's data (a Matroska block's header, up to 8): more
// left past the last packet read is a packet cut off, fewer a file cut where a packet begins.
constexpr std::int64_t kPacketHeaderBytes = 8;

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

// An AVI file that holds fewer bytes than its RIFF header states is cut off: once its index is
// gone its reader states the length from the data and reports nothing. "its data is cut off..."
// then; empty otherwise (OpenDML's further RIFF chunks lie past the first one's size).
std::string AviCutOff(const AVFormatContext& format, std::int64_t bytes, std::int64_t dataEnd)
{
    std::uint8_t head[12] = {};
    if (std::strcmp(format.iformat->name, "avi") != 0 || !format.pb || bytes < 12 ||
        avio_seek(format.pb, 0, SEEK_SET) != 0 || avio_read(format.pb, head, 12) != 12 ||
        std::memcmp(head, "RIFF", 4) != 0)
        return {};
    const std::int64_t stated =
        std::int64_t(head[4] | head[5] << 8 | head[6] << 16 | std::uint32_t(head[7]) << 24) + 8;
    if (stated <= bytes)
        return {};
    char text[128];
    std::snprintf(
        text, sizeof text, "its data is cut off at %.2f s: its file holds %lld of the %lld bytes it states",
        double(dataEnd) / AV_TIME_BASE, static_cast<long long>(bytes), static_cast<long long>(stated));
    return text;
}

// A file that holds fewer bytes than its container's index lists packets in (by where they begin
// alone where it gives no size, as Matroska's does) is cut off: an MP4 whose index comes first, cut
// short as a download that stopped, reads as a whole movie that ends where the file does. "its
// data is cut off..." then; empty otherwise.
std::string IndexedPastItsEnd(const AVFormatContext& format, std::int64_t bytes, std::int64_t dataEnd)
{
    std::int64_t indexed = 0;
    for (unsigned s = 0; s < format.nb_streams; ++s) {
        AVStream* stream = format.streams[s];
        const int entries = avformat_index_get_entries_count(stream);
        for (int i = 0; i < entries; ++i) {
            const AVIndexEntry* entry = avformat_index_get_entry(stream, i);
            if (entry && entry->pos >= 0 && entry->size >= 0 && entry->pos <= INT64_MAX - entry->size)
                indexed = std::max(indexed, entry->pos + entry->size);
        }
    }
    if (bytes < 0 || indexed <= bytes)
        return {};
    char text[128];
    std::snprintf(text, sizeof text,
                  "its data is cut off at %.2f s: its file holds %lld of the %lld bytes its index lists",
                  double(dataEnd) / AV_TIME_BASE, static_cast<long long>(bytes),
                  static_cast<long long>(indexed));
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

// Decodes the movie's next picture into frame; false once there is none. What the decoder
// refuses is passed over, its picture missing.
bool NextPicture(AVFormatContext* format, AVCodecContext* video, int stream, AVPacket* packet, AVFrame* frame,
                 bool& flushed, MtPictureDamage& damage)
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
        if (packet->stream_index == stream) {
            damage.mLast =
                (packet->flags & AV_PKT_FLAG_CORRUPT) != 0 || avcodec_send_packet(video, packet) < 0;
            damage.mPackets += damage.mLast ? 1 : 0;
        }
        av_packet_unref(packet);
    }
}

// How many pictures the movie holds from the first shown to the last, by their time stamps and
// the movie's frame rate: those missing between them counted in, a picture whose stamp the damage
// has moved off the rate's steps not counted twice. The span is measured in pictures exactly,
// the rate against the stream's time base, and rounded to the nearest: a step in the time base's
// units need not be whole (41.67 ms at 24 a second in Matroska's milliseconds), and stamps rounded
// to the time base are off by far less than half a step.
class McPictureSpan {
public:
    void Measure(AVFormatContext* format, int stream)
    {
        const AVRational rate = av_guess_frame_rate(format, format->streams[stream], nullptr);
        const AVRational base = format->streams[stream]->time_base;
        if (rate.num > 0 && rate.den > 0 && base.num > 0 && base.den > 0) {
            mStep = av_inv_q(rate);
            mBase = base;
        }
    }

    void Shown(const AVFrame& frame)
    {
        const std::int64_t at = frame.best_effort_timestamp;
        if (mStep.num < 1 || at == AV_NOPTS_VALUE)
            return;
        mFirst = mFirst == AV_NOPTS_VALUE ? at : std::min(mFirst, at);
        mLast = mLast == AV_NOPTS_VALUE ? at : std::max(mLast, at);
    }

    // 0 when the stamps tell nothing.
    MtULong Pictures() const
    {
        std::int64_t span = 0;
        if (mFirst == AV_NOPTS_VALUE || __builtin_sub_overflow(mLast, mFirst, &span))
            return 0;
        const std::int64_t steps = av_rescale_q(span, mBase, mStep);
        return steps >= 0 && steps < INT32_MAX ? MtULong(steps + 1) : 0;
    }

private:
    AVRational mStep{0, 1};
    AVRational mBase{0, 1};
    std::int64_t mFirst = AV_NOPTS_VALUE;
    std::int64_t mLast = AV_NOPTS_VALUE;
};

} // namespace

struct McMovieDecoder::MtFindings {
    // From the count: where the data ends, in AV_TIME_BASE units from the movie's start, and
    // where its last packet ends in the file, which holds mFileBytes.
    std::int64_t mDataEnd = 0;
    std::int64_t mBytesEnd = 0;
    std::int64_t mFileBytes = -1;
    // The damage reported while the container's header was read, and while its data was.
    unsigned mHeaderDamage = 0;
    unsigned mDataDamage = 0;
    // Damage reported past the last picture packet, or that packet marked damaged: where the
    // data ends.
    bool mDamageWhereDataEnds = false;
    // Where the data ends short of the length the container states, and a file cut off short of
    // what its AVI header states or its index lists.
    std::string mShortOfItsLength;
    std::string mCutOff;
    // From the play: the reports before it began, what it met and what it showed.
    unsigned mReportsBefore = 0;
    MtPictureDamage mPlay;
    MtULong mShown = 0;
    McPictureSpan mSpan;
};

McMovieDecoder::McMovieDecoder() : mFound(std::make_unique<MtFindings>()) {}

McMovieDecoder::~McMovieDecoder()
{
    sws_freeContext(mScaler);
    av_packet_free(&mPacket);
    av_frame_free(&mFrame);
    avcodec_free_context(&mVideo);
    avformat_close_input(&mFormat);
}

bool McMovieDecoder::Count(const char* path, std::string& error)
{
    MtFindings& found = *mFound;
    const unsigned damageBefore = sDamageReports;
    AVFormatContext* format = nullptr;
    if (!MrOpenMovieInput(path, format, error, &found.mHeaderDamage)) {
        avformat_close_input(&format);
        return false;
    }
    const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    AVPacket* packet = av_packet_alloc();
    unsigned reportsAtLastPicture = sDamageReports;
    bool lastPictureCorrupt = false;
    int readEnd = 0;
    MtULong packets = 0;
    while (video >= 0 && packet) {
        readEnd = av_read_frame(format, packet);
        if (readEnd < 0)
            break;
        found.mDataEnd = std::max(found.mDataEnd, PacketEnd(*format, *packet));
        if (packet->pos >= 0 && packet->size > 0 && packet->pos <= INT64_MAX - packet->size)
            found.mBytesEnd = std::max(found.mBytesEnd, packet->pos + packet->size);
        if (packet->stream_index == video) {
            // The pictures the container marks to drop (before an MP4 edit list's start, say) are
            // dropped by the decoder too.
            mFrames += (packet->flags & AV_PKT_FLAG_DISCARD) ? 0 : 1;
            lastPictureCorrupt = (packet->flags & AV_PKT_FLAG_CORRUPT) != 0;
            found.mDataDamage += lastPictureCorrupt ? 1 : 0;
            reportsAtLastPicture = sDamageReports;
        }
        av_packet_unref(packet);
        if (++packets % kPacketsPerStopLook == 0 && MrStopAsked()) {
            error = "the game was asked to stop";
            break;
        }
    }
    found.mDataDamage += sDamageReports - damageBefore - found.mHeaderDamage;
    found.mDamageWhereDataEnds = lastPictureCorrupt || sDamageReports != reportsAtLastPicture;
    found.mFileBytes = format->pb ? avio_size(format->pb) : -1;
    found.mShortOfItsLength = DataEndsBeforeItsLength(*format, found.mDataEnd);
    found.mCutOff = AviCutOff(*format, found.mFileBytes, found.mDataEnd);
    if (found.mCutOff.empty())
        found.mCutOff = IndexedPastItsEnd(*format, found.mFileBytes, found.mDataEnd);
    av_packet_free(&packet);
    avformat_close_input(&format);
    if (video < 0)
        error = "it holds no picture";
    else if (error.empty() && readEnd < 0 && readEnd != AVERROR_EOF && mFrames == 0)
        error = "it is damaged (" + Describe(readEnd) + ")";
    else if (error.empty() && mFrames == 0)
        error = "it holds no frame";
    return error.empty();
}

bool McMovieDecoder::Open(const char* path, std::string& error)
{
    // What goes wrong reaches the game through error, and from there its release log.
    CountDamageReportsFromNowOn();
    if (!Count(path, error))
        return false;
    mFound->mReportsBefore = sDamageReports;
    if (!MrOpenMovieInput(path, mFormat, error))
        return false;
    mStream = av_find_best_stream(mFormat, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (mStream < 0) {
        error = "it holds no picture";
        return false;
    }
    mVideo = MrOpenMovieDecoder(mFormat->streams[mStream], error);
    if (!mVideo)
        return false;
    if (mVideo->width < 1 || mVideo->height < 1 || mVideo->width > kMaxSide || mVideo->height > kMaxSide) {
        error = "its picture is " + std::to_string(mVideo->width) + " by " + std::to_string(mVideo->height);
        return false;
    }
    mWidth = MtULong(mVideo->width);
    mHeight = MtULong(mVideo->height);
    mFound->mSpan.Measure(mFormat, mStream);
    mFrame = av_frame_alloc();
    mPacket = av_packet_alloc();
    return mFrame && mPacket;
}

bool McMovieDecoder::DecodeNext(std::string& error)
{
    if (!mJudged && NextPicture(mFormat, mVideo, mStream, mPacket, mFrame, mFlushed, mFound->mPlay)) {
        ++mFound->mShown;
        mFound->mSpan.Shown(*mFrame);
        TimePicture();
        mDecoded = true;
        return true;
    }
    Judge();
    error = mEndsEarly;
    return false;
}

void McMovieDecoder::TimePicture()
{
    const std::int64_t at = mFrame->best_effort_timestamp;
    if (at == AV_NOPTS_VALUE) {
        // One step of the movie's rate after the picture before; a guess of 25 a second without one.
        const AVRational rate = av_guess_frame_rate(mFormat, mFormat->streams[mStream], mFrame);
        mPictureSeconds +=
            mFound->mShown > 1 ? (rate.num > 0 && rate.den > 0 ? av_q2d(av_inv_q(rate)) : 0.04) : 0.0;
        return;
    }
    if (mFirstStamp == INT64_MIN)
        mFirstStamp = at;
    const double seconds = (double(at) - double(mFirstStamp)) * av_q2d(mFormat->streams[mStream]->time_base);
    mPictureSeconds = std::max(seconds, 0.0);
}

void McMovieDecoder::Finish()
{
    std::string ignored;
    while (DecodeNext(ignored)) {
    }
}

// Judged by what the player was shown. Data that ends short of the stated length, or of the file,
// ends early only where damage was reported where it ends (past its last picture packet, with a
// cut-off packet left in the file): a whole movie's data ends there too when its header is stale,
// as re-cut files and some writers leave it, and so does one damaged in its middle that plays on
// to its end, or whose header alone is damaged (its metadata, say), which costs no picture. A
// damaged last picture, damage reported and a quarter of the file left unread (past a whole
// movie's packets there is only an index, which in a short MP4 movie may be that much), an AVI
// file shorter than its header says, or a file shorter than its index lists, tells the end of data
// that states no length or misstates it.
void McMovieDecoder::Judge()
{
    if (mJudged)
        return;
    mJudged = true;
    const MtFindings& found = *mFound;
    const bool damaged = found.mHeaderDamage + found.mDataDamage + found.mPlay.mPackets > 0 ||
                         sDamageReports != found.mReportsBefore;
    const std::int64_t bytes = found.mFileBytes;
    const bool aQuarterUnread = bytes > 0 && found.mBytesEnd < bytes - bytes / 4;
    const bool cutOffPacket = found.mDamageWhereDataEnds && found.mBytesEnd + kPacketHeaderBytes < bytes;
    if (found.mShown == 0) {
        mEndsEarly = "none of its pictures can be decoded";
    } else if (!found.mCutOff.empty()) {
        mEndsEarly = found.mCutOff;
    } else if (found.mPlay.mLast || cutOffPacket || (damaged && aQuarterUnread)) {
        char at[48];
        std::snprintf(at, sizeof at, "at %.2f s", double(found.mDataEnd) / AV_TIME_BASE);
        mEndsEarly = "its data is damaged and ends " +
                     (found.mShortOfItsLength.empty() ? std::string(at) : found.mShortOfItsLength);
    } else if (!found.mShortOfItsLength.empty()) {
        mLengthOff = "its data ends " + found.mShortOfItsLength;
    }
    const MtULong whole = std::max(found.mSpan.Pictures(), found.mShown);
    if (mEndsEarly.empty() && damaged && whole > found.mShown)
        mDamage = "its data is damaged: " + std::to_string(whole - found.mShown) + " of its " +
                  std::to_string(whole) + " pictures are skipped";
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
