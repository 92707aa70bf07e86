#pragma once
// Writes skeletal animations from one description of the motion: as a key file (".bkd"), whose
// keys are stored as given, or as a prepared file (".apr"), whose rotation keys are rebuilt and
// given their control quaternions as the animation's preparation does, then quantised (positions
// to steps of 0.1 after the first key, control quaternions to 1/256). Values the chosen format
// cannot hold raise kOutOfRange.

#include "base/MfTypes.h"

#include <vector>

struct MtAnimVectorKey {
    MtULong mTime; // ticks of 1/60 s
    float mX, mY, mZ;
};

struct MtAnimQuatKey {
    MtUInt16 mTime;
    MtInt16 mX, mY, mZ, mW; // times 32768
};

struct MtAnimTrack {
    MtUInt16 mBoneID;
    std::vector<MtAnimQuatKey> mRotations;
    std::vector<MtAnimVectorKey> mPositions;
    std::vector<MtAnimVectorKey> mScales; // key files only
};

struct MtAnimation {
    MtUInt16 mLength; // ticks
    std::vector<MtAnimTrack> mTracks;
};

// Header, nodes, then each node's rotation, position and scale keys.
std::vector<MtUInt8> MrWriteBKD(const MtAnimation& animation);
// At most 110 tracks, bone identifiers and per-track key counts below 256, no scale keys.
std::vector<MtUInt8> MrWriteAPR(const MtAnimation& animation);
