#pragma once
// A skeletal animation: per animated bone up to three key tracks (scale, rotation, position),
// played into one matrix per bone identifier. It is read from a key file (".bkd": keys kept in
// the loaded image and turned into tracks by Prep) or from a prepared file (".apr": quantised
// keys with their rotation control quaternions, decoded straight into tracks). Times in the files
// count ticks of 1/60 s; Play and GetLength speak seconds.
//
// Both images stay one block of bytes, read field by field; a 32-bit file offset is resolved
// against the image when it is used. Every track of an animation lies in one block from the
// engine heap, carved with each object and array on its own alignment.

#include "base/MfTypes.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfFastMatrix.h"

#include <cstddef>

class McTCBInterpolator;
class McTCBQuatInterpolator;

class McBKDAnimation : public MxReferenceCountable {
public:
    // Bone identifiers 0 to 109 reach a matrix.
    static constexpr MtULong kNumBoneSlots = 110;
    // A bone table entry of a bone without a track.
    static constexpr MtULong kNoTrack = 0xFFFFFFFF;

    // A new animation, read by the text after the last "." of name: "bkd" as a key file, "apr"
    // as a prepared file (case-sensitive); anything else reads nothing. Never null: a missing,
    // unreadable or corrupt file leaves it unloaded (a corrupt one is named in the release log).
    static McAutoRefPtr<McBKDAnimation> Create(const char* name);

    McBKDAnimation() = default;
    McBKDAnimation(const McBKDAnimation&) = delete;
    McBKDAnimation& operator=(const McBKDAnimation&) = delete;
    ~McBKDAnimation() override;

    // Read a key file or a prepared file, once, into a fresh animation. A missing file leaves it
    // unloaded quietly; a file that breaks its format raises kFileBad and leaves it unloaded.
    void Load(const char* name);
    void LoadPrepped(const char* name);

    // Builds the tracks of a loaded key file. When the block cannot be allocated the animation
    // stays unprepared.
    void Prep();
    // Frees the tracks. A key file may be prepared again; a prepared file is unloaded by it.
    void Cleanup();
    // Writes all count matrices: scale, then rotation, then translation per bone, at time
    // seconds (held at the length). Bones without a track, bones from 110 up, and every bone of
    // an animation that is not prepared get the identity. Returns 0.
    MtULong Play(McFastMatrix* matrices, MtULong count, float time);
    // The length in seconds; 0 when not loaded.
    float GetLength() const;

    bool IsLoaded() const { return mIsLoaded; }
    bool IsPrepped() const { return mIsPrepped; }

protected:
    // The size of the track block that Prep carves for the loaded key file.
    void CalcMemSize();

private:
    // Carves the track block for the given key counts per track; false when it cannot be had.
    template <class KeysOf> bool AllocTracks(KeysOf keysOf);
    // The bone table from each track's bone identifier: the first track of a bone wins.
    template <class BoneOf> void FillBoneTable(BoneOf boneOf);
    void FreeTracks();

    MtUInt8* mAnimFile = nullptr;    // the key-file image
    MtUInt8* mPreppedFile = nullptr; // the prepared-file image
    MtULong mFileSize = 0;
    MtUInt16 mLength = 0; // ticks
    MtULong mNumTracks = 0;
    bool mIsLoaded = false;
    bool mIsPrepped = false;
    bool mWasPrePrepped = false;

    std::size_t mMemorySize = 0;
    unsigned char* mMemoryBlock = nullptr;
    MtULong* mBoneIndexArray = nullptr;
    McTCBInterpolator** mTCBArray = nullptr;
    McTCBInterpolator** mTCBScaleArray = nullptr;
    McTCBQuatInterpolator** mTCBQuatArray = nullptr;
};
