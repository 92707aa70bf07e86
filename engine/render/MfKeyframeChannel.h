#pragma once
// A channel of keys in ascending time. Between two keys it holds the earlier key's value, or
// hands the pair to its interpolator; outside the keys see GetElement.

#include "render/MfChannel.h"

#include <algorithm>
#include <vector>

template <class T, class K> class McKeyframeChannel : public McChannel<T, K> {
public:
    MR_DECLARE_TYPE_INFO(McKeyframeChannel)

    // The time of the last key (not the span), 0 without keys.
    double GetDuration() const override { return mKeys.empty() ? 0.0 : mKeys.back().mTime; }

    // N is the first key later than time (a key at exactly time does not stop the scan) and
    // P the key before it. With an interpolator: P and N interpolated; before the first key
    // the first key's value; at or after the last the last key's. Without one: P's value.
    // Anywhere else, and on a channel without keys, out is left as it was passed.
    T& GetElement(double time, T& out) const override
    {
        const auto next =
            std::find_if(mKeys.begin(), mKeys.end(), [time](const K& key) { return key.mTime > time; });
        const bool hasPrevious = next != mKeys.end() && next != mKeys.begin();
        if (this->mInterp) {
            if (hasPrevious)
                return this->mInterp->GetElement(time, *(next - 1), *next, out);
            if (next != mKeys.end())
                out = static_cast<const T&>(*next);
            else if (!mKeys.empty())
                out = static_cast<const T&>(mKeys.back());
        } else if (hasPrevious) {
            out = static_cast<const T&>(*(next - 1));
        }
        return out;
    }

    // Keeps the keys in ascending time; a key goes after those of the same time.
    void AddKey(const K& key)
    {
        const auto at = std::upper_bound(mKeys.begin(), mKeys.end(), key.mTime,
                                         [](double time, const K& other) { return time < other.mTime; });
        mKeys.insert(at, key);
    }
    const std::vector<K>& GetKeys() const { return mKeys; }

private:
    std::vector<K> mKeys;
};

using McPointKeyframeChannel = McKeyframeChannel<McPoint3d, McTimePoint>;
using McQuaternionKeyframeChannel = McKeyframeChannel<McQuaternion, McTimeQuaternion>;
using McPathPointKeyframeChannel = McKeyframeChannel<McPathPoint, McTimePathPoint>;

MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPointKeyframeChannel);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McQuaternionKeyframeChannel);
MR_DECLARE_TEMPLATE_TYPE_INFO_SPECIALIZATION(McPathPointKeyframeChannel);
