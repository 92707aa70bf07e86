#pragma once
// Where a sound, or the listener, reads a point or a direction: storage of its own, or a
// field of an object it follows. A followed object is kept alive by a counted reference for
// as long as it is followed, so the field never dangles. Owned storage, once released, reads
// as the given default instead of through a null pointer.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"

template <class T> class GcSoundAnchor {
public:
    explicit GcSoundAnchor(const T& fallback) : mOwn(fallback), mFallback(fallback) {}

    const T& Get() const { return mFollowed ? *mFollowed : mOwn; }
    // Whether the value is storage of the anchor's own.
    bool IsLocal() const { return mLocal; }

    // Stores the value in own storage; 1 when that storage was taken up now (the anchor
    // followed something or had released its storage), else 0.
    MtLong Set(const T& value)
    {
        const MtLong taken = mLocal ? 0 : 1;
        Unfollow();
        mLocal = true;
        mOwn = value;
        return taken;
    }
    T& Local() { return mOwn; }

    // Reads the field of keeper from now on.
    void Follow(const T* field, MxReferenceCountable* keeper)
    {
        Release();
        mFollowed = field;
        mKeeper = keeper;
    }
    // Gives up own storage (it reads as the fallback) and any following.
    void Release()
    {
        Unfollow();
        mLocal = false;
        mOwn = mFallback;
    }

private:
    void Unfollow()
    {
        mFollowed = nullptr;
        mKeeper = nullptr;
    }

    T mOwn;
    T mFallback;
    bool mLocal = false;
    const T* mFollowed = nullptr;
    McAutoRefPtr<MxReferenceCountable> mKeeper;
};
