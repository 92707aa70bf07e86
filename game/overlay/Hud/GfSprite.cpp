/*
 * Holds the state a world sprite is drawn from: size, centre, middle, rotation, transparency and
 * material. The setters only store values or rebuild the scale and rotation matrices; Render
 * combines these with the camera at each draw, so a change shows from the next draw on.
 * EnableAlphaChannel also writes to the current material, so it has to follow the texture it is
 * meant for.
 */
#include "overlay/Hud/GfSprite.h"

#include "overlay/Hud/GfSpriteMaterial.h"

#include <cmath>

MR_DEFINE_TYPE_INFO(GcSprite, McRenderObject)

namespace {

void SinCos(float radians, float& s, float& c)
{
    s = float(std::sin(double(radians)));
    c = float(std::cos(double(radians)));
}

} // namespace

float GrDegreesToRadians(float degrees)
{
    return degrees * 0.0055555557f * 3.1415927f;
}

GcSprite::GcSprite() = default;

GcSprite::GcSprite(float width, float height, float x, float y, float z, const _McBaseString& textureName)
    : McSprite(textureName, width, height), mX(x), mY(y), mZ(z)
{
    mScale[0][0] = width;
    mScale[1][1] = height;
    mTexture = GrLoadSpriteMaterial(textureName.c_str());
}

void GcSprite::SetPosition(float width, float height, float x, float y, float z)
{
    SetDimensions(width, height);
    mX = x;
    mY = y;
    mZ = z;
}

void GcSprite::SetPosition(const McPoint3d& position)
{
    mX = position.mX;
    mY = position.mY;
    mZ = position.mZ;
}

void GcSprite::SetDimensions(float width, float height)
{
    mHalfWidth = width * 0.5f;
    mHalfHeight = height * 0.5f;
    // Starting from identity drops whatever else was put into mScale. A width of 4 gives
    // mHalfWidth 2, which GetWidth doubles again, and mScale[0][0] 4.
    mScale = kIdentityMatrix;
    mScale[0][0] = width;
    mScale[1][1] = height;
}

void GcSprite::SetTexture(const _McBaseString& textureName)
{
    mTextureName = textureName;
    mTexture = GrLoadSpriteMaterial(textureName.c_str());
}

void GcSprite::SetMiddle(float x, float y, float z)
{
    mMidX = x;
    mMidY = y;
    mMidZ = z;
}

void GcSprite::Turn(const McMatrix& rotation)
{
    myRotations.PostConcat(rotation);
}

void GcSprite::Roll(float degrees)
{
    float s, c;
    SinCos(GrDegreesToRadians(degrees), s, c);
    // Each row is where an axis goes: Roll(90) has s = 1 and c = 0, so +X turns to +Y.
    Turn(McMatrix(c, s, 0, 0, -s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1));
}

void GcSprite::Pitch(float degrees)
{
    float s, c;
    SinCos(GrDegreesToRadians(degrees), s, c);
    Turn(McMatrix(1, 0, 0, 0, 0, c, s, 0, 0, -s, c, 0, 0, 0, 0, 1));
}

void GcSprite::Yaw(float degrees)
{
    float s, c;
    SinCos(GrDegreesToRadians(degrees), s, c);
    Turn(McMatrix(c, 0, -s, 0, 0, 1, 0, 0, s, 0, c, 0, 0, 0, 0, 1));
}

void GcSprite::SetRotate(float xDegrees, float yDegrees, float zDegrees)
{
    myRotations.MakeRotation(
        McPoint3d(GrDegreesToRadians(xDegrees), GrDegreesToRadians(yDegrees), GrDegreesToRadians(zDegrees)));
}

void GcSprite::SetTransparency(MtLong value)
{
    // 128 gives about 0.502, and 510 gives 2.0.
    mTransparentValue = float(double(value) * (1.0 / 255.0));
}

void GcSprite::EnableAlphaChannel(bool on)
{
    mDoAlphaChannel = on;
    // Without a texture only the flag is kept, and Render still reads it.
    if (mTexture)
        mTexture->SetAlpha(0, on);
}
