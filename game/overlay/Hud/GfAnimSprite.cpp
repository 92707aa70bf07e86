/*
 * Builds and controls a flip-book that holds one sprite per frame, either in mSprites for the
 * world or in mHudSprites for the screen. Changes to position, size or colour go to every frame,
 * not just the current one, so nothing jumps when the frame advances. Methods that serve both
 * forms try the world frames first and fall back to the HUD frames. Refused counts leave both
 * lists empty and the sprite stopped.
 */
#include "overlay/Hud/GfAnimSprite.h"

#include "Object/Octree/GfOctreeDirector.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"

#include <cstdlib>

MR_DEFINE_TYPE_INFO(GcAnimSprite, McRenderObject)

namespace {

constexpr float kDropHeight = 2.5f;
constexpr float kRestHeight = 1.5f;
constexpr int kLastNamedFrame = 9999;

MtInt16 RandomBelow(int count)
{
    // A count of 0 would divide by zero. The absolute value is taken after the remainder, which
    // may be negative, so the result lies between 0 and count - 1.
    return count > 0 ? MtInt16(std::abs(MrRandom(kDefaultChannel) % count)) : MtInt16(0);
}

} // namespace

McFixedStringTemplate<64> GrFrameName(const _McBaseString& prefix, int frame)
{
    // Capped because a fifth digit would break the four-digit pattern; frame 7 of "fire" is
    // "fire0007".
    if (frame > kLastNamedFrame)
        frame = kLastNamedFrame;
    McFixedStringTemplate<64> name;
    name.Format("%s%04d", prefix.c_str(), frame);
    return name;
}

// mOrigPos is copied from mPos, which works because the class declares mPos first; the other
// constructors rely on this too.
GcAnimSprite::GcAnimSprite() : mPos(0.0f, 0.0f, 0.0f), mOrigPos(mPos) {}

GcAnimSprite::GcAnimSprite(const char*, float width, float height, MtInt16 frames, MtInt16 rate, float x,
                           float y, float z, const _McBaseString& prefix, bool randomStart, bool bounce,
                           float yStep, bool loop)
    : mFrames(frames), mRate(rate), mWidth(width), mHeight(height), mYStep(yStep), mPos(x, y, z),
      mOrigPos(mPos), mBounce(bounce), mLoop(loop), mPlaying(loop)
{
    // Must come before the resize: a negative count cast to an unsigned size would ask for a huge
    // list.
    if (!CheckCounts(prefix))
        return;
    mSprites.resize(std::size_t(mFrames));
    for (int i = 0; i < mFrames; ++i) {
        mSprites[std::size_t(i)] = new GcSprite(mWidth, mHeight, x, y, z, GrFrameName(prefix, i));
        mSprites[std::size_t(i)]->EnableAlphaChannel(true);
    }
    mCurFrame = randomStart ? RandomBelow(mFrames) : MtInt16(0);
    SetBounds();
}

GcAnimSprite::GcAnimSprite(float width, float height, MtInt16 frames, MtInt16 rate, float x, float y, float z,
                           const _McBaseString& prefix)
    : mFrames(frames), mRate(rate), mWidth(width), mHeight(height), mPos(x, y, z), mOrigPos(mPos),
      mLoop(true), mPlaying(true)
{
    if (!CheckCounts(prefix))
        return;
    mHudSprites.resize(std::size_t(mFrames));
    for (int i = 0; i < mFrames; ++i) {
        // HUD frames are given two corners instead of a size; z is kept in mPos but does not reach
        // them.
        mHudSprites[std::size_t(i)] = new GcHudSprite(x, y, x + mWidth, y + mHeight, GrFrameName(prefix, i));
        mHudSprites[std::size_t(i)]->mDoAlphaChannel = true;
    }
}

bool GcAnimSprite::CheckCounts(const _McBaseString& prefix) const
{
    if (mFrames > 0 && mRate > 0)
        return true;
    __MrDebugMessageRelease("Animated sprite %s has %d frames at rate %d: not drawn", prefix.c_str(),
                            int(mFrames), int(mRate));
    // Needed for looping sprites, which the constructors mark as playing before the counts are
    // checked. Play cannot restart such a sprite, as both lists are empty.
    const_cast<GcAnimSprite*>(this)->mPlaying = false;
    return false;
}

void GcAnimSprite::SetBounds()
{
    // Depends on mPos and mWidth, so it has to be called again whenever either changes.
    mBounder = McBoundingSphere(mPos, mWidth * mWidth);
}

void GcAnimSprite::Play(bool random)
{
    if (mLoop || (mSprites.empty() && mHudSprites.empty()))
        return;
    mPlaying = true;
    // Drops the part step left from the last run, so that each play starts its timing afresh.
    mTunedSteps.Reset();
    if (random) {
        // With 7 frames the half is 3, so the start is frame 0, 1 or 2; the step count then starts
        // at 1 to 3 instead of 0.
        mCurFrame = RandomBelow(mFrames / 2);
        mRateCount = MtInt16(RandomBelow(3) + 1);
    } else {
        mCurFrame = 0;
        mRateCount = 0;
    }
}

void GcAnimSprite::Drop()
{
    const McPoint3d start(mOrigPos.mX, mOrigPos.mY + kDropHeight, mOrigPos.mZ);
    const McPoint3d end(mOrigPos.mX, mOrigPos.mY - 0.0f, mOrigPos.mZ);
    // The ray hangs from mOrigPos, so repeated drops do not add up. Built at height 10, it runs
    // from 12.5 down to 10, and a hit at 11 puts the sprite at 12.5.
    if (const GtRayResult ground = GcOctreeDirector::CastRay(start, end); ground.mPolys) {
        mPos.mY = ground.mHit.mY + kRestHeight;
        SetPosition(mPos);
    }
}

void GcAnimSprite::Float()
{
    // SetPosition changes mPos only, so the built position is still there to return to.
    mPos = mOrigPos;
    SetPosition(mPos);
}

void GcAnimSprite::SetPosition(const McPoint3d& position)
{
    mPos = position;
    if (!mSprites.empty()) {
        for (const auto& frame : mSprites)
            frame->SetPosition(mPos);
        // The sphere has to follow the frames.
        SetBounds();
        return;
    }
    for (const auto& frame : mHudSprites)
        frame->SetPosition(mPos.mX, mPos.mY, mPos.mX + mWidth, mPos.mY + mHeight);
}

void GcAnimSprite::SetDimensions(float width, float height)
{
    mWidth = width;
    mHeight = height;
    if (!mSprites.empty()) {
        for (const auto& frame : mSprites)
            frame->SetDimensions(mWidth, mHeight);
        SetBounds();
        return;
    }
    // Resizing a HUD sprite keeps its (x, y) corner and moves the opposite one.
    for (const auto& frame : mHudSprites)
        frame->SetPosition(mPos.mX, mPos.mY, mPos.mX + mWidth, mPos.mY + mHeight);
}

void GcAnimSprite::SetColor(float red, float green, float blue, float alpha)
{
    if (!mSprites.empty()) {
        for (const auto& frame : mSprites)
            frame->McSprite::SetColor(red, green, blue, alpha);
        return;
    }
    for (const auto& frame : mHudSprites)
        frame->McSprite::SetColor(red, green, blue, alpha);
}

void GcAnimSprite::SetTransparency(MtUInt8 value)
{
    for (const auto& frame : mSprites) {
        frame->mDoTransparency = value < 255;
        frame->SetTransparency(value);
    }
}

// The HUD form has no world frames, so Pitch, Yaw and FaceCamera do nothing there.
void GcAnimSprite::Pitch(float degrees)
{
    for (const auto& frame : mSprites)
        frame->Pitch(degrees);
}

void GcAnimSprite::Yaw(float degrees)
{
    for (const auto& frame : mSprites)
        frame->Yaw(degrees);
}

void GcAnimSprite::FaceCamera(bool on)
{
    for (const auto& frame : mSprites)
        frame->FaceCamera(on);
}
