/*
 * Turns two kinds of keyframe file into per-bone scale, position and rotation tracks, and samples
 * them into one matrix per bone. A "bkd" image is checked and kept by Load and decoded later by
 * Prep, while an "apr" image is checked and decoded at once by LoadPrepped. Both paths size a
 * single memory block with a dry run of the layout, carve the tracks from it and fill a table from
 * bone to track. Play looks bones up in that table and gives identity matrices while no tracks
 * exist. It also moves the search hint stored in each track, so sampling changes shared state.
 */
#include "render/ZorvAnimation/MfBKDAnimation.h"

#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfLittleEndian.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfQuat.h"
#include "render/ZorvAnimation/MfTCBInterpolator.h"
#include "render/ZorvAnimation/MfTCBQuatInterpolator.h"

#include <cstring>
#include <new>

namespace {

// Lengths and key times are stored in ticks of 1/60 second; GetLength and Play convert to and from
// seconds.
constexpr float kSecondsPerTick = 0.016666668f;
constexpr float kTicksPerSecond = 60.0f;

// Key file: a 4-byte header (length, node count), then 20-byte nodes whose offsets, counted from
// the start of the file, lead to packed key arrays.
constexpr MtULong kBKDHeaderSize = 4;
// Four 16-bit fields and three 32-bit offsets: 8 + 12 = 20 bytes.
constexpr MtULong kBKDNodeSize = 20;
// A 16-bit time and four 16-bit components. A vector key has a 32-bit time and three floats
// instead, hence 16 bytes.
constexpr MtULong kBKDQuatKeySize = 10;
constexpr MtULong kBKDVectorKeySize = 16; // position and scale keys

// The members stand in file order because ReadNode fills them by position; reordering them would
// mix up counts and offsets.
struct BKDNode {
    MtUInt16 mBoneID;
    MtUInt16 mNumQuatKeys;
    MtUInt16 mNumPosKeys;
    MtUInt16 mNumScaleKeys;
    MtULong mQuatKeys;
    MtULong mPosKeys;
    MtULong mScaleKeys;
};

// Does not check i, so the caller must know that the node table fits in the image, as Load
// establishes first. Node 2 starts at 4 + 20 * 2 = 44.
BKDNode ReadNode(const MtUInt8* image, MtULong i)
{
    const MtUInt8* at = image + kBKDHeaderSize + kBKDNodeSize * i;
    return {MrLoadLE16(at),     MrLoadLE16(at + 2),  MrLoadLE16(at + 4), MrLoadLE16(at + 6),
            MrLoadLE32(at + 8), MrLoadLE32(at + 12), MrLoadLE32(at + 16)};
}

float QuatKeyTime(const MtUInt8* key)
{
    return float(MrLoadLE16(key));
}

// Above 2^24 neighbouring tick values can round to the same float: 16777216 and 16777217 do. This
// is why CheckKeyArray compares the converted times and not the raw integers.
float VectorKeyTime(const MtUInt8* key)
{
    return float(MrLoadLE32(key));
}

// A key array of a node must lie inside the image, and its times must strictly ascend (as the
// floats the tracks keep: an equal pair would divide by zero).
void CheckKeyArray(MtULong imageSize, const MtUInt8* image, MtULong offset, MtULong count, MtULong keySize,
                   float (*timeOf)(const MtUInt8*))
{
    // An array without keys passes whatever its offset says, since no track is made for it and the
    // offset is never followed.
    if (count == 0)
        return;
    // Summed in 64 bits so that a large offset cannot wrap round and pass. Three vector keys at
    // offset 100 need an image of at least 148 bytes.
    if (MtUInt64(offset) + MtUInt64(count) * keySize > imageSize)
        MrThrow(kFileBad);
    const MtUInt8* keys = image + offset;
    for (MtULong k = 1; k < count; ++k)
        if (!(timeOf(keys + k * keySize) > timeOf(keys + (k - 1) * keySize)))
            MrThrow(kFileBad);
}

// Prepared file: a 7-byte header, then per track 4 bytes and its key records.
constexpr MtULong kAPRHeaderSize = 7;
// A record's tag byte holds the ticks since the previous record in its low six bits and two flags
// for the keys that follow. 0xC5 means 5 ticks later, with both a position and a rotation. A tag
// with neither flag only advances the time, which is how gaps above 63 ticks can be spanned.
constexpr MtUInt8 kTagStep = 0x3F;
constexpr MtUInt8 kTagPosition = 0x40;
constexpr MtUInt8 kTagRotation = 0x80;
constexpr MtULong kFirstPositionSize = 12;
// One unused leading bit and three 13-bit differences fill 40 bits.
constexpr MtULong kDeltaPositionSize = 5;
// Four 16-bit components take 8 bytes, and eight 9-bit fields take the other 9.
constexpr MtULong kRotationSize = 17;

// Reads a prepared image front to back; running past its end raises kFileBad.
class McPreppedReader {
public:
    McPreppedReader(const MtUInt8* data, MtULong size) : mData(data), mSize(size) {}

    const MtUInt8* Take(MtULong n)
    {
        // Compared with what is left, not as mAt + n, which could overflow. The subtraction cannot
        // go below zero as long as mAt stays within mSize.
        if (n > mSize - mAt)
            MrThrow(kFileBad);
        const MtUInt8* at = mData + mAt;
        mAt += n;
        return at;
    }
    MtUInt8 Byte() { return *Take(1); }
    MtULong At() const { return mAt; }
    // Unchecked: pass only a position that At returned for the same image.
    void Seek(MtULong at) { mAt = at; }

private:
    const MtUInt8* mData;
    MtULong mSize;
    MtULong mAt = 0;
};

// A two's-complement field of count bits starting at bit first, bits counted from the most
// significant bit of bytes[0] on.
MtLong SignedBits(const MtUInt8* bytes, MtULong first, MtULong count)
{
    MtULong value = 0;
    for (MtULong bit = first; bit < first + count; ++bit)
        value = (value << 1) | ((bytes[bit / 8] >> (7 - bit % 8)) & 1u);
    // Flipping the sign bit and subtracting its weight extends the sign. For 13 bits all set,
    // 0x1FFF ^ 0x1000 is 4095, and 4095 - 4096 gives -1.
    const MtULong sign = 1u << (count - 1);
    return MtLong(value ^ sign) - MtLong(sign);
}

// What ScanPrepped learns about one track, kept so that the block can be sized before any key is
// decoded.
struct MtPreppedTrack {
    MtULong mFirstRecord; // image offset of the first key record
    MtUInt8 mNumRecords;
    MtUInt8 mBoneID;
    MtUInt8 mNumPosKeys;
    MtUInt8 mNumRotKeys;
};

// Reads the header of every track and walks its records: the key bits of the records must count
// exactly the track's key counts, the header's totals must be their sums, and the keys of a kind
// must come at strictly rising times.
MtULong ScanPrepped(const MtUInt8* image, MtULong size,
                    MtPreppedTrack (&tracks)[McBKDAnimation::kNumBoneSlots], MtUInt16& length)
{
    McPreppedReader in(image, size);
    const MtUInt8* header = in.Take(kAPRHeaderSize);
    const MtULong totalPos = MrLoadLE16(header);
    const MtULong totalRot = MrLoadLE16(header + 2);
    length = MrLoadLE16(header + 4);
    const MtULong numTracks = header[6];
    // The caller's array has exactly kNumBoneSlots entries, so a larger count would write past it.
    if (numTracks > McBKDAnimation::kNumBoneSlots)
        MrThrow(kFileBad);

    MtULong sumPos = 0, sumRot = 0;
    for (MtULong i = 0; i < numTracks; ++i) {
        const MtUInt8* head = in.Take(4);
        MtPreppedTrack& track = tracks[i];
        // The position is taken after the 4-byte head, so it already points at the first tag.
        track = {in.At(), head[0], head[1], head[2], head[3]};
        MtULong time = 0, pos = 0, rot = 0;
        MtULong lastPosTime = 0, lastRotTime = 0;
        for (MtULong r = 0; r < track.mNumRecords; ++r) {
            const MtUInt8 tag = in.Byte();
            time += tag & kTagStep;
            if (tag & kTagPosition) {
                // A step of 0 is allowed between keys of different kinds, but not between two of
                // the same kind. Time never runs backwards here, so testing for equality is
                // enough.
                if (pos > 0 && time == lastPosTime)
                    MrThrow(kFileBad);
                in.Take(pos == 0 ? kFirstPositionSize : kDeltaPositionSize);
                lastPosTime = time;
                ++pos;
            }
            if (tag & kTagRotation) {
                if (rot > 0 && time == lastRotTime)
                    MrThrow(kFileBad);
                in.Take(kRotationSize);
                lastRotTime = time;
                ++rot;
            }
        }
        // These counts later size the key arrays. The match guarantees that DecodePreppedTrack
        // neither writes past an array nor meets a key whose track is null.
        if (pos != track.mNumPosKeys || rot != track.mNumRotKeys)
            MrThrow(kFileBad);
        sumPos += pos;
        sumRot += rot;
    }
    if (sumPos != totalPos || sumRot != totalRot)
        MrThrow(kFileBad);
    return numTracks;
}

// Decodes one checked track's records into its tracks.
void DecodePreppedTrack(McPreppedReader& in, const MtPreppedTrack& track, McTCBInterpolator* position,
                        McTCBQuatInterpolator* rotation)
{
    // Either track pointer may be null when the file has no keys of that kind. Records are walked
    // just as in ScanPrepped, so a change to the record format has to be made in both.
    in.Seek(track.mFirstRecord);
    MtULong time = 0, p = 0, r = 0;
    for (MtULong record = 0; record < track.mNumRecords; ++record) {
        const MtUInt8 tag = in.Byte();
        time += tag & kTagStep;
        if (tag & kTagPosition) {
            position->mTimes[p] = float(time);
            if (p == 0) {
                const MtUInt8* raw = in.Take(kFirstPositionSize);
                for (int c = 0; c < 3; ++c)
                    position->mValues[c][0] = MrLoadLEFloat(raw + 4 * c);
            } else {
                const MtUInt8* delta = in.Take(kDeltaPositionSize);
                for (int c = 0; c < 3; ++c) {
                    // The fields start at bits 1, 14 and 27. Each is a difference in tenths from
                    // the previous decoded key, so a raw 25 adds 2.5, and every key depends on
                    // those before it.
                    const float d = float(SignedBits(delta, 1 + 13 * MtULong(c), 13));
                    position->mValues[c][p] = position->mValues[c][p - 1] + 0.1f * d;
                }
            }
            ++p;
        }
        if (tag & kTagRotation) {
            const MtUInt8* raw = in.Take(kRotationSize);
            rotation->mTimes[r] = float(time);
            McQuat& value = rotation->mValues[r];
            for (int c = 0; c < 4; ++c) {
                // Maps the 16-bit range to -1 up to just below 1; 16384 becomes 0.5.
                value.m[c] = float(MtInt16(MrLoadLE16(raw + 2 * c))) / 32768.0f;
                // The first four 9-bit fields go to mA and the next four, from bit 36 on, to mB; a
                // raw 128 becomes 0.5. As both come from the file, PrepareTrack is not run on the
                // rotation track.
                rotation->mA[r].m[c] = float(SignedBits(raw + 8, 9 * MtULong(c), 9)) / 256.0f;
                rotation->mB[r].m[c] = float(SignedBits(raw + 8, 9 * MtULong(4 + c), 9)) / 256.0f;
            }
            rotation->mAngle[r] = 0.0f;
            rotation->mAxis[r] = McQuat();
            ++r;
        }
    }
    // Runs only after the last key has been stored, so that it sees the whole track.
    if (position)
        position->PrepareTrack();
}

// Hands out the pieces of the track block in order, each on its own alignment. With no base it
// only measures, so the same layout code sizes the block and then carves it.
class McBlockCarver {
public:
    explicit McBlockCarver(unsigned char* base) : mBase(base) {}

    template <class T> T* Take(std::size_t count, std::size_t alignment = alignof(T))
    {
        // Rounds the offset up to a multiple of the alignment: 13 with alignment 8 becomes 16. The
        // address is aligned only if the base is at least as strictly aligned.
        mAt = (mAt + alignment - 1) / alignment * alignment;
        T* at = mBase ? reinterpret_cast<T*>(mBase + mAt) : nullptr;
        mAt += sizeof(T) * count;
        return at;
    }
    std::size_t Size() const { return mAt; }

private:
    unsigned char* mBase;
    std::size_t mAt = 0;
};

// Key counts of one track; 0 means that no track of that kind is placed.
struct MtTrackKeys {
    MtULong mScale;
    MtULong mPosition;
    MtULong mRotation;
};

// Places the track object and then its key arrays. Both pieces are taken before the null test,
// because a measuring run must count the arrays too.
McTCBInterpolator* PlaceVectorTrack(McBlockCarver& carver, MtULong numKeys)
{
    McTCBInterpolator* track = carver.Take<McTCBInterpolator>(1);
    unsigned char* arrays =
        carver.Take<unsigned char>(std::size_t(numKeys) * McTCBInterpolator::kBytesPerKey, alignof(float));
    if (!track)
        return nullptr;
    new (track) McTCBInterpolator();
    track->mNumKeys = numKeys;
    track->AllocMemory(arrays);
    return track;
}

// Works like PlaceVectorTrack, but the key arrays start on a 16-byte boundary.
McTCBQuatInterpolator* PlaceQuatTrack(McBlockCarver& carver, MtULong numKeys)
{
    McTCBQuatInterpolator* track = carver.Take<McTCBQuatInterpolator>(1);
    unsigned char* arrays =
        carver.Take<unsigned char>(std::size_t(numKeys) * McTCBQuatInterpolator::kBytesPerKey, 16);
    if (!track)
        return nullptr;
    new (track) McTCBQuatInterpolator();
    track->mNumKeys = numKeys;
    track->AllocMemory(arrays);
    return track;
}

// Lays out the bone table, three pointer tables and then each track's objects. It runs once to
// measure and once to carve, so keysOf must return the same counts both times or the tracks would
// overrun the block.
template <class KeysOf>
void LayOutTracks(McBlockCarver& carver, MtULong numTracks, KeysOf keysOf, MtULong*& bones,
                  McTCBInterpolator**& positions, McTCBInterpolator**& scales,
                  McTCBQuatInterpolator**& rotations)
{
    bones = carver.Take<MtULong>(McBKDAnimation::kNumBoneSlots);
    positions = carver.Take<McTCBInterpolator*>(numTracks);
    scales = carver.Take<McTCBInterpolator*>(numTracks);
    rotations = carver.Take<McTCBQuatInterpolator*>(numTracks);
    for (MtULong i = 0; i < numTracks; ++i) {
        const MtTrackKeys keys = keysOf(i);
        McTCBInterpolator* scale = keys.mScale ? PlaceVectorTrack(carver, keys.mScale) : nullptr;
        McTCBInterpolator* position = keys.mPosition ? PlaceVectorTrack(carver, keys.mPosition) : nullptr;
        McTCBQuatInterpolator* rotation = keys.mRotation ? PlaceQuatTrack(carver, keys.mRotation) : nullptr;
        // Null while measuring, when the pointer tables do not exist either.
        if (bones) {
            scales[i] = scale;
            positions[i] = position;
            rotations[i] = rotation;
        }
    }
}

void SetIdentity(McFastMatrix& m)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = r == c ? 1.0f : 0.0f;
}

// The last key whose time is not after t, resuming from the track's hint. Walking forward from
// the hint suffices while time runs forward; a time before the hint's key, or a hint past the
// end, starts again from key 0. A t at or after the last key finds the last key.
template <class Track> bool FindKey(Track& track, float t, MtULong& key)
{
    const MtULong n = track.mNumKeys;
    const float* times = track.mTimes;
    bool found = false;
    // With times 0, 10, 20 and the hint at 0, t = 12 stops at key 2 and yields key 1, which
    // becomes the new hint. A following t = 5 finds nothing from there and takes the second loop,
    // which yields key 0.
    MtULong i = track.mLastKeyValue;
    for (; i < n && !(times[i] > t); ++i) {
        key = i;
        found = true;
    }
    if (found) {
        // Reaching the end leaves the hint as it was.
        if (i < n)
            track.mLastKeyValue = key;
        return true;
    }
    for (i = 0; i < n && !(times[i] > t); ++i) {
        key = i;
        found = true;
    }
    // When t lies before the first key, nothing is found and the hint is set to kNoTrack.
    if (i < n)
        track.mLastKeyValue = found ? key : McBKDAnimation::kNoTrack;
    return found;
}

// Needs a key after the given one. The strictly rising times checked at load keep the divisor
// above zero; keys at 10 and 20 with t = 12.5 give 0.25.
template <class Track> float KeyFraction(const Track& track, MtULong key, float t)
{
    return (t - track.mTimes[key]) / (track.mTimes[key + 1] - track.mTimes[key]);
}

// The vector track's value at t, false when t lies before its first key.
bool VectorAt(McTCBInterpolator& track, float t, float* out)
{
    MtULong k = 0;
    if (!FindKey(track, t, k))
        return false;
    // The last key has no successor to blend with, so its value is held.
    if (k + 1 == track.mNumKeys) {
        for (int c = 0; c < 3; ++c)
            out[c] = track.mValues[c][k];
    } else {
        track.InterpValue(k, k + 1, KeyFraction(track, k, t), out);
    }
    return true;
}

} // namespace

// Picks the loader by the text after the last dot, compared with case. A name with no dot or
// another extension yields an animation with nothing loaded, not a null pointer.
McAutoRefPtr<McBKDAnimation> McBKDAnimation::Create(const char* name)
{
    McAutoRefPtr<McBKDAnimation> animation = new McBKDAnimation;
    const char* dot = std::strrchr(name, '.');
    if (!dot)
        return animation;
    try {
        if (std::strcmp(dot + 1, "bkd") == 0)
            animation->Load(name);
        else if (std::strcmp(dot + 1, "apr") == 0)
            animation->LoadPrepped(name);
    } catch (const McCatchMessage& error) {
        // Only damaged data is absorbed and logged; other errors go on to the caller.
        if (error.mError != kFileBad)
            throw;
        __MrDebugMessageRelease("Animation %s is damaged and was not read", name);
    }
    return animation;
}

// The file images are held until here, since Cleanup frees only the decoded tracks.
McBKDAnimation::~McBKDAnimation()
{
    FreeTracks();
    if (mAnimFile)
        MrBlockFileRelease(mAnimFile);
    if (mPreppedFile)
        MrBlockFileRelease(mPreppedFile);
}

void McBKDAnimation::Load(const char* name)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(name, &data, &size);
    // No data leaves the animation unloaded without raising an error.
    if (!data)
        return;
    const MtUInt8* image = static_cast<const MtUInt8*>(data);
    try {
        if (size < kBKDHeaderSize)
            MrThrow(kFileBad);
        const MtULong numNodes = MrLoadLE16(image + 2);
        // The node table has to fit before any node is read; 10 nodes need 204 bytes.
        if (kBKDHeaderSize + MtUInt64(numNodes) * kBKDNodeSize > size)
            MrThrow(kFileBad);
        for (MtULong i = 0; i < numNodes; ++i) {
            const BKDNode node = ReadNode(image, i);
            CheckKeyArray(size, image, node.mQuatKeys, node.mNumQuatKeys, kBKDQuatKeySize, QuatKeyTime);
            CheckKeyArray(size, image, node.mPosKeys, node.mNumPosKeys, kBKDVectorKeySize, VectorKeyTime);
            CheckKeyArray(size, image, node.mScaleKeys, node.mNumScaleKeys, kBKDVectorKeySize, VectorKeyTime);
        }
        // Set only after all nodes have passed, so a damaged file leaves these members as they
        // were.
        mLength = MrLoadLE16(image);
        mNumTracks = numNodes;
    } catch (...) {
        MrBlockFileRelease(data);
        throw;
    }
    mAnimFile = static_cast<MtUInt8*>(data);
    mFileSize = size;
    // Needs mAnimFile and mNumTracks, which must therefore be set first.
    CalcMemSize();
    mIsLoaded = true;
    mWasPrePrepped = false;
}

// Runs the layout without a base to learn the size Prep will need; the local pointers only receive
// nulls.
void McBKDAnimation::CalcMemSize()
{
    McBlockCarver measure(nullptr);
    MtULong* bones;
    McTCBInterpolator** positions;
    McTCBInterpolator** scales;
    McTCBQuatInterpolator** rotations;
    LayOutTracks(
        measure, mNumTracks,
        [this](MtULong i) {
            const BKDNode node = ReadNode(mAnimFile, i);
            return MtTrackKeys{node.mNumScaleKeys, node.mNumPosKeys, node.mNumQuatKeys};
        },
        bones, positions, scales, rotations);
    mMemorySize = measure.Size();
}

// Needs mNumTracks set and no block held, since mMemoryBlock is overwritten. The measuring run
// also sets the four array members to null, which is how they stay if the allocation fails.
template <class KeysOf> bool McBKDAnimation::AllocTracks(KeysOf keysOf)
{
    McBlockCarver measure(nullptr);
    LayOutTracks(measure, mNumTracks, keysOf, mBoneIndexArray, mTCBArray, mTCBScaleArray, mTCBQuatArray);
    mMemorySize = measure.Size();
    mMemoryBlock = static_cast<unsigned char*>(MrMalloc(mMemorySize));
    if (!mMemoryBlock)
        return false;
    McBlockCarver carver(mMemoryBlock);
    LayOutTracks(carver, mNumTracks, keysOf, mBoneIndexArray, mTCBArray, mTCBScaleArray, mTCBQuatArray);
    return true;
}

template <class BoneOf> void McBKDAnimation::FillBoneTable(BoneOf boneOf)
{
    for (MtULong b = 0; b < kNumBoneSlots; ++b)
        mBoneIndexArray[b] = kNoTrack;
    // Going backwards lets the lowest track win when several name the same bone: of tracks 2 and 5
    // for one bone, 2 is written last.
    for (MtULong i = mNumTracks; i-- > 0;) {
        const MtULong bone = boneOf(i);
        // A track whose bone lies outside the table stays in the block, but Play cannot reach it.
        if (bone < kNumBoneSlots)
            mBoneIndexArray[bone] = i;
    }
}

// Also clears mIsPrepped, so Play stops using the table and Prep can rebuild the tracks from a
// kept key file.
void McBKDAnimation::FreeTracks()
{
    MrFree(mMemoryBlock);
    mMemoryBlock = nullptr;
    mBoneIndexArray = nullptr;
    mTCBArray = nullptr;
    mTCBScaleArray = nullptr;
    mTCBQuatArray = nullptr;
    mIsPrepped = false;
}

void McBKDAnimation::LoadPrepped(const char* name)
{
    void* data = nullptr;
    MtULong size = 0;
    MrBlockFileLoad(name, &data, &size);
    if (!data)
        return;
    const MtUInt8* image = static_cast<const MtUInt8*>(data);
    MtPreppedTrack tracks[kNumBoneSlots];
    try {
        mNumTracks = ScanPrepped(image, size, tracks, mLength);
    } catch (...) {
        // ScanPrepped stores the length before its later checks can fail, so it has to be reset
        // here.
        mNumTracks = 0;
        mLength = 0;
        MrBlockFileRelease(data);
        throw;
    }
    const bool allocated = AllocTracks([&tracks](MtULong i) {
        // This format carries no scale keys, so every scale track is null.
        return MtTrackKeys{0, tracks[i].mNumPosKeys, tracks[i].mNumRotKeys};
    });
    if (!allocated) {
        mNumTracks = 0;
        mLength = 0;
        MrBlockFileRelease(data);
        return;
    }
    mPreppedFile = static_cast<MtUInt8*>(data);
    mFileSize = size;

    McPreppedReader in(image, size);
    for (MtULong i = 0; i < mNumTracks; ++i)
        DecodePreppedTrack(in, tracks[i], mTCBArray[i], mTCBQuatArray[i]);
    FillBoneTable([&tracks](MtULong i) { return tracks[i].mBoneID; });
    mIsLoaded = true;
    mIsPrepped = true;
    // Makes Prep do nothing from now on and tells Cleanup that the animation must count as
    // unloaded.
    mWasPrePrepped = true;
}

// Decodes the kept key file into tracks. Does nothing if nothing is loaded, if the tracks exist
// already, or if the file came in prepared form.
void McBKDAnimation::Prep()
{
    if (!mIsLoaded || mIsPrepped || mWasPrePrepped)
        return;
    const bool allocated = AllocTracks([this](MtULong i) {
        const BKDNode node = ReadNode(mAnimFile, i);
        return MtTrackKeys{node.mNumScaleKeys, node.mNumPosKeys, node.mNumQuatKeys};
    });
    // The file stays loaded, so Prep may be tried again; until then Play gives identity matrices.
    if (!allocated) {
        FreeTracks();
        return;
    }
    FillBoneTable([this](MtULong i) { return ReadNode(mAnimFile, i).mBoneID; });

    for (MtULong i = 0; i < mNumTracks; ++i) {
        const BKDNode node = ReadNode(mAnimFile, i);
        // Scale and position keys share one layout, so a single loop decodes both.
        const struct {
            McTCBInterpolator* mTrack;
            MtULong mOffset;
        } vectors[] = {{mTCBScaleArray[i], node.mScaleKeys}, {mTCBArray[i], node.mPosKeys}};
        for (const auto& vector : vectors) {
            McTCBInterpolator* track = vector.mTrack;
            if (!track)
                continue;
            // Load has checked that the array lies inside the image, so the keys are read without
            // further tests.
            const MtUInt8* keys = mAnimFile + vector.mOffset;
            for (MtULong k = 0; k < track->mNumKeys; ++k) {
                const MtUInt8* key = keys + k * kBKDVectorKeySize;
                track->mTimes[k] = VectorKeyTime(key);
                for (int c = 0; c < 3; ++c)
                    track->mValues[c][k] = MrLoadLEFloat(key + 4 + 4 * c);
            }
            track->PrepareTrack();
        }
        if (McTCBQuatInterpolator* track = mTCBQuatArray[i]) {
            const MtUInt8* keys = mAnimFile + node.mQuatKeys;
            for (MtULong k = 0; k < track->mNumKeys; ++k) {
                const MtUInt8* key = keys + k * kBKDQuatKeySize;
                track->mTimes[k] = QuatKeyTime(key);
                // The components follow the 2-byte time and are scaled as in the prepared format.
                for (int c = 0; c < 4; ++c)
                    track->mValues[k].m[c] = float(MtInt16(MrLoadLE16(key + 2 + 2 * c))) / 32768.0f;
            }
            track->PrepareTrack();
        }
    }
    mIsPrepped = true;
}

// Drops the decoded tracks. An animation from a key file stays loaded and can be prepared again,
// while one from a prepared file has to be loaded anew.
void McBKDAnimation::Cleanup()
{
    if (!mIsLoaded)
        return;
    FreeTracks();
    // A prepared file's tracks were its only decoded form.
    if (mWasPrePrepped) {
        mIsLoaded = false;
        mLength = 0;
        mNumTracks = 0;
    }
}

// A length of 90 ticks gives 1.5 seconds.
float McBKDAnimation::GetLength() const
{
    return mIsLoaded ? float(mLength) * kSecondsPerTick : 0.0f;
}

// Writes one matrix for each of the count bones, composed as scale, then rotation, then
// translation. Times past the end hold the final pose; a negative time lies before every key and
// gives identity.
MtULong McBKDAnimation::Play(McFastMatrix* matrices, MtULong count, float time)
{
    const float length = GetLength();
    if (time > length)
        time = length;
    const float t = time * kTicksPerSecond;

    for (MtULong b = 0; b < count; ++b) {
        McFastMatrix& m = matrices[b];
        // The bone table is read only when tracks exist and b is inside it; otherwise the pointer
        // may be null or the index too large.
        const MtULong track = mIsPrepped && b < kNumBoneSlots ? mBoneIndexArray[b] : kNoTrack;
        if (track >= mNumTracks) {
            SetIdentity(m);
            continue;
        }
        bool posed = false;
        float scale[3] = {1.0f, 1.0f, 1.0f};
        if (McTCBInterpolator* s = mTCBScaleArray[track]; s && VectorAt(*s, t, scale)) {
            SetIdentity(m);
            m._11 = scale[0];
            m._22 = scale[1];
            m._33 = scale[2];
            posed = true;
        }
        if (McTCBQuatInterpolator* r = mTCBQuatArray[track]) {
            MtULong k = 0;
            if (FindKey(*r, t, k)) {
                McQuat q;
                if (k + 1 == r->mNumKeys) {
                    q = r->mValues[k];
                } else {
                    r->InterpValue(k, k + 1, KeyFraction(*r, k, t), q);
                    // Blending can leave the quaternion off unit length, which would bring scale
                    // into the rotation matrix.
                    q.Normalize();
                }
                q.ToMatrix(m);
                // The rotation has replaced the scale matrix in m, so the scale is applied again.
                // Multiplying row r by scale[r] equals the scale matrix times the rotation.
                if (posed)
                    for (int row = 0; row < 3; ++row)
                        for (int c = 0; c < 4; ++c)
                            m.m[row][c] *= scale[row];
                posed = true;
            }
        }
        if (!posed)
            SetIdentity(m);
        // Added last, so the position is neither scaled nor rotated. Before the first position key
        // nothing is added.
        float p[3];
        if (McTCBInterpolator* position = mTCBArray[track]; position && VectorAt(*position, t, p)) {
            m._41 += p[0];
            m._42 += p[1];
            m._43 += p[2];
        }
    }
    return 0;
}
