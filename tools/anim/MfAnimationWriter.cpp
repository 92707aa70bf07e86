/*
 * Turns a description of tracks and keys into the bytes of one of two animation formats. The key
 * file puts down its nodes with zero offsets and patches each once the keys it points to have
 * their place. The prepared file runs a track's rotations through the animation's own
 * interpolator, merges position and rotation keys by time, and packs them as short records behind
 * their counts. Both collect their output in a McByteWriter, and a failed Require throws before
 * any bytes are returned.
 */
#include "tools/anim/MfAnimationWriter.h"

#include "base/MfError.h"
#include "render/ZorvAnimation/MfTCBQuatInterpolator.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace {

// Numbers go out low byte first whatever the host's byte order: U16(0x1234) appends 34 12.
class McByteWriter {
public:
    void U8(MtUInt8 v) { mBytes.push_back(v); }
    void U16(MtUInt16 v)
    {
        U8(MtUInt8(v));
        U8(MtUInt8(v >> 8));
    }
    void U32(MtULong v)
    {
        U16(MtUInt16(v));
        U16(MtUInt16(v >> 16));
    }
    void F32(float v)
    {
        MtULong bits;
        std::memcpy(&bits, &v, sizeof bits);
        U32(bits);
    }
    // Overwrites four bytes already written and does not grow the buffer, so at + 4 must not
    // exceed Size().
    void Put32At(MtULong at, MtULong v)
    {
        for (int i = 0; i < 4; ++i)
            mBytes[at + i] = MtUInt8(v >> (8 * i));
    }
    MtULong Size() const { return MtULong(mBytes.size()); }
    std::vector<MtUInt8> mBytes;
};

// Collects fields of given widths most significant bit first, as the prepared file reads them.
class McBitPacker {
public:
    void Put(MtLong value, MtULong bits)
    {
        // Takes the low bits in two's complement, so -1 in 9 bits is nine ones; the caller clamps
        // the value to the field's range first.
        for (MtULong i = bits; i-- > 0;)
            PutBit((MtULong(value) >> i) & 1u);
    }
    void PutBit(MtULong bit)
    {
        // Each new byte starts at zero, which leaves the unused low bits of the last one clear:
        // Put(5, 3) alone gives 0xA0.
        if (mUsed % 8 == 0)
            mBytes.push_back(0);
        mBytes.back() |= MtUInt8(bit << (7 - mUsed % 8));
        ++mUsed;
    }
    std::vector<MtUInt8> mBytes;

private:
    MtULong mUsed = 0;
};

// Rounds to the nearest step, then clamps: 1.0 at scale 32768 becomes 32767, where 32768 would
// turn into -32768 in 16 bits.
MtLong Quantise(float value, float scale, MtLong lowest, MtLong highest)
{
    return std::clamp(MtLong(std::lround(double(value) * double(scale))), lowest, highest);
}

void Require(bool holds)
{
    if (!holds)
        MrThrow(kOutOfRange);
}

// A rotation track prepared as the animation prepares it: rebuilt keys and control quaternions.
struct MtPreparedRotations {
    // The storage is counted in 16-byte chunks, rounded up, so that the block given to AllocMemory
    // starts on a 16-byte boundary.
    explicit MtPreparedRotations(const std::vector<MtAnimQuatKey>& keys)
        : mStorage((keys.size() * McTCBQuatInterpolator::kBytesPerKey + 15) / 16)
    {
        mTrack.mNumKeys = MtULong(keys.size());
        mTrack.AllocMemory(reinterpret_cast<unsigned char*>(mStorage.data()));
        for (MtULong k = 0; k < mTrack.mNumKeys; ++k) {
            const MtAnimQuatKey& key = keys[k];
            mTrack.mTimes[k] = key.mTime;
            mTrack.mValues[k] =
                McQuat(key.mX / 32768.0f, key.mY / 32768.0f, key.mZ / 32768.0f, key.mW / 32768.0f);
        }
        // Runs last, when all times and values are in place; mA and mB are read only after it.
        mTrack.PrepareTrack();
    }

    struct alignas(16) Chunk {
        unsigned char mBytes[16];
    };
    std::vector<Chunk> mStorage;
    McTCBQuatInterpolator mTrack;
};

// Equal times are refused too: in the map of WritePreppedTrack the later key would replace the
// earlier, and the key counts would no longer match the records.
template <class Key> void RequireAscending(const std::vector<Key>& keys)
{
    for (MtULong k = 1; k < keys.size(); ++k)
        Require(keys[k].mTime > keys[k - 1].mTime);
}

void WritePreppedTrack(McByteWriter& out, const MtAnimTrack& track)
{
    Require(track.mScales.empty());
    RequireAscending(track.mPositions);
    RequireAscending(track.mRotations);
    Require(track.mPositions.size() < 256 && track.mRotations.size() < 256);

    // Per key time, which kinds have a key there.
    std::map<MtULong, std::pair<const MtAnimVectorKey*, MtULong>> times;
    for (const MtAnimVectorKey& key : track.mPositions)
        times[key.mTime].first = &key;
    // Stored as index + 1, since an entry made by a position key alone holds 0 here, which then
    // means no rotation.
    for (MtULong r = 0; r < track.mRotations.size(); ++r)
        times[track.mRotations[r].mTime].second = r + 1;

    const MtPreparedRotations rotations(track.mRotations);
    McByteWriter records;
    MtULong numRecords = 0;
    MtULong now = 0;
    MtULong positions = 0;
    float decoded[3] = {};
    for (const auto& [time, keys] : times) {
        MtULong step = time - now;
        // A record has six bits for the ticks since the one before, so longer gaps are bridged by
        // records without keys: a step of 130 gives 63, 63 and then 4 with the key flags.
        for (; step > 0x3F; step -= 0x3F, ++numRecords)
            records.U8(0x3F);
        now = time;
        const MtAnimVectorKey* position = keys.first;
        const MtULong rotation = keys.second;
        records.U8(MtUInt8(step | (position ? 0x40 : 0) | (rotation ? 0x80 : 0)));
        ++numRecords;
        if (position) {
            const float target[3] = {position->mX, position->mY, position->mZ};
            if (positions++ == 0) {
                for (int c = 0; c < 3; ++c) {
                    records.F32(target[c]);
                    decoded[c] = target[c];
                }
            } else {
                McBitPacker delta;
                delta.PutBit(0);
                for (int c = 0; c < 3; ++c) {
                    // The difference is taken from what a reader will have decoded, not from the
                    // previous key, so rounding does not add up: from 0, the targets 0.04, 0.08
                    // and 0.12 give steps of 0, 1 and 0.
                    const MtLong d = Quantise(target[c] - decoded[c], 10.0f, -4096, 4095);
                    delta.Put(d, 13);
                    decoded[c] = decoded[c] + 0.1f * float(d);
                }
                // One zero bit and three 13-bit fields make 40 bits, five whole bytes.
                for (MtUInt8 byte : delta.mBytes)
                    records.U8(byte);
            }
        }
        if (rotation) {
            const MtULong k = rotation - 1;
            const McTCBQuatInterpolator& prepared = rotations.mTrack;
            for (int c = 0; c < 4; ++c)
                records.U16(MtUInt16(Quantise(prepared.mValues[k].m[c], 32768.0f, -32768, 32767)));
            McBitPacker controls;
            for (const McQuat* control : {&prepared.mA[k], &prepared.mB[k]})
                for (int c = 0; c < 4; ++c)
                    controls.Put(Quantise(control->m[c], 256.0f, -256, 255), 9);
            // Eight 9-bit fields make 72 bits, nine bytes with no padding.
            for (MtUInt8 byte : controls.mBytes)
                records.U8(byte);
        }
    }
    // Records without keys count as well, so the last key can lie no later than tick 255 * 63 =
    // 16065. The records wait in their own buffer because this count precedes them.
    Require(numRecords < 256);
    out.U8(MtUInt8(numRecords));
    out.U8(MtUInt8(track.mBoneID));
    out.U8(MtUInt8(track.mPositions.size()));
    out.U8(MtUInt8(track.mRotations.size()));
    out.mBytes.insert(out.mBytes.end(), records.mBytes.begin(), records.mBytes.end());
}

} // namespace

std::vector<MtUInt8> MrWriteBKD(const MtAnimation& animation)
{
    Require(animation.mTracks.size() < 0x10000);
    McByteWriter out;
    out.U16(animation.mLength);
    out.U16(MtUInt16(animation.mTracks.size()));
    const MtULong nodes = out.Size();
    for (const MtAnimTrack& track : animation.mTracks) {
        Require(track.mRotations.size() < 0x10000 && track.mPositions.size() < 0x10000 &&
                track.mScales.size() < 0x10000);
        out.U16(track.mBoneID);
        out.U16(MtUInt16(track.mRotations.size()));
        out.U16(MtUInt16(track.mPositions.size()));
        out.U16(MtUInt16(track.mScales.size()));
        out.U32(0);
        out.U32(0);
        out.U32(0);
    }
    for (MtULong i = 0; i < animation.mTracks.size(); ++i) {
        const MtAnimTrack& track = animation.mTracks[i];
        // A node is four 16-bit fields and three 32-bit offsets, 20 bytes, so its offsets sit at
        // 8, 12 and 16. They count from the start of the file; a kind without keys still gets the
        // place where its keys would begin.
        const MtULong node = nodes + 20 * i;
        out.Put32At(node + 8, out.Size());
        for (const MtAnimQuatKey& key : track.mRotations) {
            out.U16(key.mTime);
            for (MtInt16 c : {key.mX, key.mY, key.mZ, key.mW})
                out.U16(MtUInt16(c));
        }
        for (MtULong field : {12u, 16u}) {
            out.Put32At(node + field, out.Size());
            for (const MtAnimVectorKey& key : field == 12 ? track.mPositions : track.mScales) {
                out.U32(key.mTime);
                out.F32(key.mX);
                out.F32(key.mY);
                out.F32(key.mZ);
            }
        }
    }
    return out.mBytes;
}

std::vector<MtUInt8> MrWriteAPR(const MtAnimation& animation)
{
    Require(animation.mTracks.size() <= 110);
    MtULong positions = 0, rotations = 0;
    for (const MtAnimTrack& track : animation.mTracks) {
        Require(track.mBoneID < 256);
        positions += MtULong(track.mPositions.size());
        rotations += MtULong(track.mRotations.size());
    }
    Require(positions < 0x10000 && rotations < 0x10000);
    McByteWriter out;
    out.U16(MtUInt16(positions));
    out.U16(MtUInt16(rotations));
    out.U16(animation.mLength);
    out.U8(MtUInt8(animation.mTracks.size()));
    for (const MtAnimTrack& track : animation.mTracks)
        WritePreppedTrack(out, track);
    return out.mBytes;
}
