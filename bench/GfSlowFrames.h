#pragma once
// The slowest frames of a run of the game drawn on the GL device, each kept with what it drew:
// every draw call with its primitive type, vertex and primitive counts, vertex format and the
// pixels its vertices can cover, the pixels filled, the live particles of each emitter, the
// model shadows queued, the projectiles in flight, and where the hero, the camera and the mud
// boss were. Draw calls reach it through the program's GL draw calls, which the program that
// uses it wraps at link time (glDrawArrays, glDrawElements, glVertexAttribPointer, glBindBuffer).

#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "platform/d3d/MfDrawBounds.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct MtRecordedDraw {
    D3DPRIMITIVETYPE mType;
    std::uint32_t mVertices; // vertices or indices read
    std::uint32_t mPrimitives;
    DWORD mFVF;
    MtPixelRect mCovers; // empty when the vertices could not be read
    bool mBlend, mDepth, mStencil;
    // Point lists: the largest size a vertex or the state gives, before the distance scale when
    // mPointScale, and the most the state lets a point be drawn.
    float mPointSize, mPointSizeMost;
    bool mPointScale;
};

struct MtRecordedEmitter {
    MtULong mClass, mLive, mMax;
    McPoint3d mAt;
};

struct MtRecordedFrame {
    unsigned long mFrame = 0;
    double mSeconds = 0.0;
    std::uint64_t mFilled = 0;
    std::vector<MtRecordedDraw> mDraws;
    std::vector<MtRecordedEmitter> mEmitters;
    // The characters whose model shadows the frame marked.
    std::vector<McIdentifier> mShadows;
    std::size_t mProjectiles = 0;
    std::string mScene;
};

class GcSlowFrames {
public:
    // Keeps the `slowest` slowest frames, and up to a hundred more of those that took longer than
    // `slowSeconds`. With countFills every frame's filled pixels are counted, which slows each
    // pixel the software renderer shades.
    GcSlowFrames(std::size_t slowest, double slowSeconds, bool countFills);
    ~GcSlowFrames();

    // Called before each frame's update with the frames run so far: the frame before ends here.
    void Frame(unsigned long frames);
    // Wall-clock seconds of each frame ended so far.
    const std::vector<double>& Times() const { return mTimes; }
    const std::vector<MtRecordedFrame>& Kept() const { return mKept; }
    void Print(std::FILE* out) const;

    // From the wrapped GL calls.
    void Draw(unsigned mode, int count, bool indexed, unsigned indexType, const void* indices);

private:
    void Keep(MtRecordedFrame&& frame);

    std::size_t mSlowest;
    double mSlowSeconds;
    bool mCountFills;
    std::vector<double> mTimes;
    std::vector<MtRecordedFrame> mKept;
    MtRecordedFrame mCurrent;
    double mStarted = -1.0;
    std::uint64_t mFilledBefore = 0;
};
