/*
 * Decodes one audio track on a thread of its own and hands it to a sound stream at the pace it is
 * played. Open builds the demuxer, decoder, converter and stream, each from the ones before, and
 * the constructor starts the thread that runs Decode. There packets become samples in pcm, which
 * Place and Drop line up with the first picture and Feed queues. Callers meet that thread through
 * the atomics mQueued, mDecoded and mStop, and through mWake, which cuts short a wait in Feed. The
 * thread is joined before the parts it uses are freed.
 */
#include "platform/video/MfMovieSoundtrack.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "platform/audio/MfSoundBackend.h"
#include "platform/video/MfMovieLibrary.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// The soundtrack's samples, converted to interleaved 16 bits in at most two channels at the
// stream's rate and added to a buffer of the caller's.
class McSoundConverter {
public:
    McSoundConverter(AVCodecContext* decoder, AVRational timeBase, int rate)
        : mDecoder(decoder), mTimeBase(timeBase)
    {
        // Set before use: the library releases what a layout it copies or fills held.
        AVChannelLayout in{};
        // A decoder may know only the number of channels and not their places; the usual layout
        // for that number then serves, stereo for two.
        if (decoder->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
            av_channel_layout_default(&in, decoder->ch_layout.nb_channels);
        else if (av_channel_layout_copy(&in, &decoder->ch_layout) < 0)
            in.nb_channels = 0;
        // Six channels are mixed down to two, one stays one, and 0 marks a layout that could not
        // be copied.
        mChannels = std::min(2, in.nb_channels);
        AVChannelLayout out{};
        av_channel_layout_default(&out, mChannels);
        if (mChannels < 1 || decoder->sample_rate < 1 ||
            swr_alloc_set_opts2(&mResampler, &out, AV_SAMPLE_FMT_S16, rate, &in, decoder->sample_fmt,
                                decoder->sample_rate, 0, nullptr) < 0 ||
            swr_init(mResampler) < 0)
            mChannels = 0;
        av_channel_layout_uninit(&in);
        av_channel_layout_uninit(&out);
        mFrame = av_frame_alloc();
        if (!mFrame)
            mChannels = 0;
    }
    ~McSoundConverter()
    {
        swr_free(&mResampler);
        av_frame_free(&mFrame);
    }
    McSoundConverter(const McSoundConverter&) = delete;
    McSoundConverter& operator=(const McSoundConverter&) = delete;

    // 0 when its samples cannot be converted.
    int Channels() const { return mChannels; }
    // Where the first samples decoded are stamped, in seconds; NaN before them or without a stamp.
    double FirstSeconds() const { return mFirstSeconds; }

    // Decodes the packet (null: the decoder's rest, and the resampler's) and adds its samples to pcm.
    void Add(const AVPacket* packet, std::vector<MtInt16>& pcm)
    {
        // A packet the decoder refuses adds nothing, and the caller goes on with the next one.
        if (mChannels < 1 || avcodec_send_packet(mDecoder, packet) < 0)
            return;
        // One packet may give no frame or several; taking them all leaves the decoder ready for
        // the next packet.
        while (avcodec_receive_frame(mDecoder, mFrame) == 0) {
            // Only the first frame is looked at, stamped or not, since later samples simply follow
            // it. A stamp of 24000 in a time base of 1/48000 is 0.5 seconds.
            if (!mStamped) {
                mStamped = true;
                const std::int64_t at =
                    mFrame->pts != AV_NOPTS_VALUE ? mFrame->pts : mFrame->best_effort_timestamp;
                if (at != AV_NOPTS_VALUE)
                    mFirstSeconds = double(at) * av_q2d(mTimeBase);
            }
            Convert(const_cast<const std::uint8_t**>(mFrame->extended_data), mFrame->nb_samples, pcm);
            av_frame_unref(mFrame);
        }
        if (!packet)
            Convert(nullptr, 0, pcm);
    }

private:
    void Convert(const std::uint8_t** samples, int frames, std::vector<MtInt16>& pcm)
    {
        // An upper bound that counts what the resampler still holds, so pcm is grown to it and
        // then cut to what was made: 1000 samples with room for 1060 stereo frames grow to 3120,
        // and 1044 frames made leave 3088. A failed conversion leaves pcm as long as it was.
        const int room = swr_get_out_samples(mResampler, frames);
        const std::size_t at = pcm.size();
        if (room < 1)
            return;
        pcm.resize(at + std::size_t(room) * std::size_t(mChannels));
        // Taken after the resize, which may move the samples.
        auto* out = reinterpret_cast<std::uint8_t*>(pcm.data() + at);
        const int made = swr_convert(mResampler, &out, room, samples, frames);
        pcm.resize(at + std::size_t(std::max(made, 0)) * std::size_t(mChannels));
    }

    // Borrowed: the soundtrack frees it, after the converter.
    AVCodecContext* mDecoder;
    AVRational mTimeBase;
    SwrContext* mResampler = nullptr;
    AVFrame* mFrame = nullptr;
    int mChannels = 0;
    bool mStamped = false;
    double mFirstSeconds = std::numeric_limits<double>::quiet_NaN();
};

std::unique_ptr<McMovieSoundtrack> McMovieSoundtrack::Open(const char* path, McSoundBackend& backend)
{
    const McUncountedReports uncounted;
    std::string ignored;
    AVFormatContext* format = nullptr;
    AVCodecContext* decoder = nullptr;
    std::unique_ptr<McSoundConverter> converter;
    std::unique_ptr<McSoundStream> stream;
    int track = -1;
    double picturesFrom = std::numeric_limits<double>::quiet_NaN();
    if (MrOpenMovieInput(path, format, ignored)) {
        const int video = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
        // The picture track is passed as the related stream, so that audio of the same program is
        // preferred.
        track = av_find_best_stream(format, AVMEDIA_TYPE_AUDIO, -1, video, nullptr, 0);
        decoder = track >= 0 ? MrOpenMovieDecoder(format->streams[track], ignored) : nullptr;
        if (video >= 0 && format->streams[video]->start_time != AV_NOPTS_VALUE)
            picturesFrom =
                double(format->streams[video]->start_time) * av_q2d(format->streams[video]->time_base);
    }
    MtULong rate = 0;
    if (decoder && decoder->sample_rate > 0) {
        // Converter and stream share this rate, so a frame of pcm is a frame of the stream's play
        // position.
        rate = backend.StreamRate(MtULong(decoder->sample_rate));
        converter = std::make_unique<McSoundConverter>(decoder, format->streams[track]->time_base, int(rate));
    }
    if (converter && converter->Channels() > 0)
        stream = backend.CreateStream(MtULong(converter->Channels()), rate);
    // Nothing else owns the demuxer and decoder yet, so every failure above ends here; both
    // release calls accept null.
    if (!stream) {
        converter.reset();
        avcodec_free_context(&decoder);
        avformat_close_input(&format);
        return nullptr;
    }
    for (unsigned i = 0; i < format->nb_streams; ++i)
        if (int(i) != track)
            format->streams[i]->discard = AVDISCARD_ALL;
    return std::unique_ptr<McMovieSoundtrack>(new McMovieSoundtrack(
        format, decoder, track, std::move(converter), std::move(stream), rate, picturesFrom));
}

// mThread is declared last, so the members Decode uses are set before the thread starts;
// mConverter likewise comes before mChannels, which reads it.
McMovieSoundtrack::McMovieSoundtrack(AVFormatContext* format, AVCodecContext* decoder, int track,
                                     std::unique_ptr<McSoundConverter> converter,
                                     std::unique_ptr<McSoundStream> stream, MtULong rate, double picturesFrom)
    : mFormat(format), mDecoder(decoder), mTrack(track), mConverter(std::move(converter)),
      mStream(std::move(stream)), mChannels(MtULong(mConverter->Channels())), mRate(rate),
      mPicturesFrom(picturesFrom), mThread([this] { Decode(); })
{
}

McMovieSoundtrack::~McMovieSoundtrack()
{
    // Comes before the join, which would otherwise wait until the rest of the track had been fed.
    Stop();
    mThread.join();
    mStream.reset();
    mConverter.reset();
    avcodec_free_context(&mDecoder);
    avformat_close_input(&mFormat);
}

void McMovieSoundtrack::Play()
{
    mStream->Play();
}

void McMovieSoundtrack::Stop()
{
    {
        // Under the lock the flag cannot change between Feed's test and its wait, where the wake
        // would be missed.
        std::lock_guard lock(mLock);
        mStop = true;
    }
    mWake.notify_all();
    mStream->Stop();
}

bool McMovieSoundtrack::Lost()
{
    return mStream->Lost();
}

MtUInt64 McMovieSoundtrack::Heard()
{
    return mStream->Played();
}

MtUInt64 McMovieSoundtrack::HeardAtMost()
{
    return mStream->PlayedAtMost();
}

double McMovieSoundtrack::Seconds()
{
    return double(Heard()) / double(mRate);
}

bool McMovieSoundtrack::Ended()
{
    // mDecoded is read first: it is set after the last change to mQueued, so the total compared is
    // final.
    return mDecoded && mStream->Played() >= mQueued;
}

bool McMovieSoundtrack::Feed(const MtInt16* samples, std::size_t frames)
{
    // At 48000 frames a second a piece of 12000 waits while more than 36000 are unheard. A piece
    // longer than kAheadSeconds raises the limit to its own length, or it would never fit. Below,
    // the position is held to mQueued so that the unsigned difference cannot wrap.
    const auto ahead = std::max(MtUInt64(kAheadSeconds * double(mRate)), MtUInt64(frames));
    std::unique_lock lock(mLock);
    // The stream's position moves with its device, which tells no one: it is looked at often.
    while (!mStop && mQueued - std::min(mStream->Played(), MtUInt64(mQueued)) + frames > ahead)
        mWake.wait_for(lock, std::chrono::milliseconds(10));
    if (mStop)
        return false;
    // Released first, so that Stop need not wait for Queue to return.
    lock.unlock();
    // An output that takes no more ends the sound there: what it took is all there is to hear.
    if (!mStream->Queue(samples, frames))
        return false;
    mQueued += frames;
    return true;
}

bool McMovieSoundtrack::FeedSilence(MtUInt64 frames, std::size_t piece)
{
    const std::vector<MtInt16> silence(piece * mChannels, 0);
    bool fed = true;
    // 30000 frames in pieces of 12000 go out as 12000, 12000 and 6000.
    for (MtUInt64 left = frames; fed && left > 0; left -= std::min<MtUInt64>(left, piece))
        fed = Feed(silence.data(), std::size_t(std::min<MtUInt64>(left, piece)));
    return fed;
}

bool McMovieSoundtrack::Place(std::vector<MtInt16>& pcm, std::size_t piece)
{
    // Decided once. Samples that came without a stamp are taken to start with the pictures; with
    // neither stamp nor samples the decision waits for a later packet.
    if (mPlaced || std::isnan(mConverter->FirstSeconds())) {
        mPlaced = mPlaced || !pcm.empty();
        return true;
    }
    mPlaced = true;
    const double late = std::isnan(mPicturesFrom) ? 0.0 : mConverter->FirstSeconds() - mPicturesFrom;
    // At 48000 frames a second, sound at 0.5 seconds with pictures at 0 gives 24000 frames of
    // silence; sound at 0 with pictures at 0.1 gives 4800 frames to drop.
    const auto frames = MtUInt64(std::llround(std::fabs(late) * double(mRate)));
    if (late > 0.0)
        return FeedSilence(frames, piece);
    mDropping = frames;
    return true;
}

void McMovieSoundtrack::Drop(std::vector<MtInt16>& pcm)
{
    // The count may outlast one call: dropping 4800 frames from packets of 1024 takes four whole
    // ones and 704 frames of a fifth.
    const std::size_t frames = std::size_t(std::min<MtUInt64>(mDropping, pcm.size() / mChannels));
    pcm.erase(pcm.begin(), pcm.begin() + std::ptrdiff_t(frames * mChannels));
    mDropping -= frames;
}

void McMovieSoundtrack::Decode()
{
    const McUncountedReports uncounted;
    const std::size_t frames = std::size_t(kPieceSeconds * double(mRate));
    const std::size_t piece = frames * mChannels;
    std::vector<MtInt16> pcm;
    pcm.reserve(piece * 2);
    AVPacket* packet = av_packet_alloc();
    bool fed = packet != nullptr;
    while (fed && !mStop && av_read_frame(mFormat, packet) >= 0) {
        if (packet->stream_index == mTrack)
            mConverter->Add(packet, pcm);
        av_packet_unref(packet);
        // Before Feed, because silence has to be queued ahead of the samples it precedes.
        fed = Place(pcm, frames);
        Drop(pcm);
        if (fed && pcm.size() >= piece) {
            fed = Feed(pcm.data(), pcm.size() / mChannels);
            pcm.clear();
        }
    }
    if (fed && !mStop) {
        mConverter->Add(nullptr, pcm);
        // Again, since a short track may give its first samples only when the decoder is emptied.
        fed = Place(pcm, frames);
        Drop(pcm);
        if (fed && !pcm.empty())
            Feed(pcm.data(), pcm.size() / mChannels);
    }
    av_packet_free(&packet);
    // Set last and on every way out, so Ended can also turn true after a refusal or a read error.
    mDecoded = true;
}
