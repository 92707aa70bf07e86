#pragma once
// While one lives, the process's calls into OpenAL that make buffers and queue them on a source are
// watched: it counts the buffers made, it can refuse to make them, as an output out of memory
// does, and it can hold one queueing back until its source has played all it had and stopped, as
// a source does that runs dry just as the next piece comes, and it can hold a thread back just
// after it has read how many buffers a source has played, until the source has played them all,
// as a busy machine puts a thread aside. The program that uses it takes alGenBuffers,
// alSourceQueueBuffers and alGetSourcei over; without one alive, or unasked, they do what
// OpenAL's do.

#include <cstddef>

class McOpenALQueueWatch {
public:
    McOpenALQueueWatch();
    ~McOpenALQueueWatch();
    McOpenALQueueWatch(const McOpenALQueueWatch&) = delete;
    McOpenALQueueWatch& operator=(const McOpenALQueueWatch&) = delete;

    // The buffers made since this watch began.
    std::size_t BuffersMade() const;
    // While refused, a call to make buffers makes none and leaves OpenAL's error set.
    void RefuseBuffers(bool refused);
    // The next queueing, on any thread, first waits for its source to stop (a deadline of ten
    // seconds bounds a hang only).
    void HoldNextQueueing();
    // Whether a held queueing found its source still playing, and so waited for it to run dry.
    bool HeldWhilePlaying() const;
    // The calling thread's second read of how many buffers a playing source has played that finds
    // the source some way into the one buffer it has left waits, once read, for it to stop (the
    // same deadline).
    void HoldReadInTheLastBuffer();
    // Whether the source that buffers were last queued on plays.
    bool LastSourcePlaying() const;
};
