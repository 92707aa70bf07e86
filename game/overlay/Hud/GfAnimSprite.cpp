#include "overlay/Hud/GfAnimSprite.h"

#include "Object/Octree/GfOctreeDirector.h"
#include "overlay/Hud/GfHudQuad.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr float kDropHeight = 2.5f;
constexpr float kRestHeight = 1.5f;

} // namespace

GcAnimSprite::GcAnimSprite(const char* name, float width, float height, MtUInt16 frames,
                           MtUInt16 passesPerFrame, float x, float y, float z, const char* artPrefix, bool,
                           bool, float, bool looping)
    : McSprite(McFixedStringTemplate<255>(artPrefix), width, height), mName(name), mPosition(x, y, z),
      mFrames(frames), mPassesPerFrame(passesPerFrame ? passesPerFrame : 1), mArtPrefix(artPrefix),
      mLooping(looping), mTextures(frames)
{
    mDoAlphaChannel = true;
}

void GcAnimSprite::Drop()
{
    const McPoint3d start(mPosition.mX, mPosition.mY + kDropHeight, mPosition.mZ);
    McPoint3d hit;
    if (GcOctreeDirector::CastRay(start, mPosition, &hit, nullptr))
        mPosition = McPoint3d(hit.mX, hit.mY + kRestHeight, hit.mZ);
}

void GcAnimSprite::Yaw(float degrees)
{
    const float radians = degrees * 0.0055555557f * 3.1415927f;
    const float s = float(std::sin(double(radians)));
    const float c = float(std::cos(double(radians)));
    mRotations.PostConcat(McMatrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
}

void GcAnimSprite::SetTransparency(MtUInt8 value)
{
    mDoTransparency = value < 255;
    mTransparentValue = float(double(value) * (1.0 / 255.0));
}

int GcAnimSprite::Render(McRenderNode* node)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!renderer || mFrames == 0)
        return McRenderer::kDone;
    if (renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    McMatrix model = mRotations;
    if (mFaceCamera && !GetModelMatrix(*node, model))
        return McRenderer::kDone;
    model[3][0] += mPosition.mX;
    model[3][1] += mPosition.mY;
    model[3][2] += mPosition.mZ;

    McAutoRefPtr<McDrawableTexture>& texture = mTextures[mFrame];
    if (!texture) {
        char frameName[300];
        std::snprintf(frameName, sizeof frameName, "%s%04u", mArtPrefix.c_str(), unsigned(mFrame));
        texture = McDrawableTexture::Create(frameName);
    }
    // The quad's top edge is +y in the sprite's plane: the HUD's downward rows turned up.
    McRGBAFloats colour = mDoColor ? mDiffuseColor : kWhiteRGBAFloats;
    if (mDoTransparency)
        colour.mAlpha *= mTransparentValue;
    MrDrawQuad(model, -mHalfWidth, mHalfHeight, mHalfWidth, -mHalfHeight, 0.0f, texture, colour);

    if (++mPass >= mPassesPerFrame) {
        mPass = 0;
        if (mFrame + 1 < mFrames)
            ++mFrame;
        else if (mLooping)
            mFrame = 0;
    }
    return McRenderer::kDone;
}
