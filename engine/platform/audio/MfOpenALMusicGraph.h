#pragma once
// A music graph over OpenAL: a feeder thread decodes the MP3 source with libmpg123 into a
// queue of four short buffers on one streaming source, so music keeps playing while the main
// thread is busy. The main thread commands it (run, pause, stop, seek, volume, balance) under
// one lock and polls the end of the track.

#include "platform/audio/MfMp3Decoder.h"
#include "platform/audio/MfMusicGraph.h"

#include <AL/al.h>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

struct McOpenALContext;

class McOpenALMusicGraph : public McMusicGraph {
public:
    explicit McOpenALMusicGraph(std::shared_ptr<McOpenALContext> context);
    McOpenALMusicGraph(const McOpenALMusicGraph&) = delete;
    McOpenALMusicGraph& operator=(const McOpenALMusicGraph&) = delete;
    // Ends the feeder thread, wherever the track is.
    ~McOpenALMusicGraph() override;

    bool AddSource(const char* path) override;
    void RemoveSource() override;
    void Run() override;
    void Pause() override;
    void Stop() override;
    void SetPositions(MtInt64 start) override;
    MtInt64 GetCurrentPosition() override;
    bool IsComplete() override { return mComplete; }
    void PutVolume(long volume) override;
    void PutBalance(long balance) override;

    static constexpr int kQueueLength = 4;
    static constexpr std::size_t kFramesPerBuffer = 11025;

private:
    void Feed();
    // Under the lock: takes back the count oldest buffers queued, counting their frames as played.
    void TakeBack(std::size_t count);
    // Under the lock: takes back the buffers the source has played.
    void TakeBackPlayed();
    // Under the lock: takes back what has played, decodes into free buffers and keeps the
    // source going; marks the end once the decoder and the queue are both empty. Nothing once
    // the device is gone: the music stands.
    void FillQueue();
    void ClearQueue();

    std::shared_ptr<McOpenALContext> mContext;
    ALuint mSource = 0;
    ALuint mBuffers[kQueueLength] = {};
    std::deque<ALuint> mFree;
    // The frame counts of the queued buffers, oldest first.
    std::deque<std::size_t> mQueued;
    MtInt64 mPlayedFrames = 0;

    std::mutex mLock;
    std::condition_variable mWake;
    McMp3Decoder mDecoder;
    bool mRunning = false;
    bool mDecoderEnded = false;
    bool mQuit = false;
    float mLeftGain = 1.0f;
    float mRightGain = 1.0f;
    std::atomic<bool> mComplete{false};
    std::thread mThread;
};
