#pragma once
// A process-wide recursive lock (a critical section) and the scoped lock that holds it. A McMutex
// is usable from the first instruction of the program: it needs no construction and is never
// destroyed, so static constructors and code running at exit may take it.

#include <pthread.h>

class McMutex {
public:
    constexpr McMutex() = default;
    McMutex(const McMutex&) = delete;
    McMutex& operator=(const McMutex&) = delete;

    void Enter() { pthread_mutex_lock(&mMutex); }
    void Leave() { pthread_mutex_unlock(&mMutex); }

private:
    pthread_mutex_t mMutex = PTHREAD_RECURSIVE_MUTEX_INITIALIZER_NP;
};

class McAutoMutex {
public:
    explicit McAutoMutex(McMutex& mutex) : mMutex(mutex) { mMutex.Enter(); }
    ~McAutoMutex() { mMutex.Leave(); }
    McAutoMutex(const McAutoMutex&) = delete;
    McAutoMutex& operator=(const McAutoMutex&) = delete;

private:
    McMutex& mMutex;
};
