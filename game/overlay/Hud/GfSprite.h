#pragma once
// A textured quad standing in the world: placed by its centre, sized by its scale, turned by
// its own rotation and, by default, turned further to face the camera. A tile of a larger
// picture keeps its offset from the picture's middle turned with the camera.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfMatrix.h"
#include "foundation/MfPoint3d.h"
#include "render/MfDrawableMaterial.h"
#include "render/MfSprite.h"
#include "script/osi/MfOSIClassName.h"

class GcSprite : public McSprite {
public:
    MR_DECLARE_TYPE_INFO(GcSprite)

    // Loads nothing: the owner gives it a texture and a size before it is drawn.
    GcSprite();
    // width by height world units, centred at (x, y, z), with the named texture.
    GcSprite(float width, float height, float x, float y, float z, const _McBaseString& textureName);

    void SetPosition(float width, float height, float x, float y, float z);
    // The centre only; the size stays.
    void SetPosition(const McPoint3d& position);
    void SetDimensions(float width, float height);
    // A name longer than 255 characters raises and changes nothing. The new material's alpha
    // comes from its picture; EnableAlphaChannel again to force it.
    void SetTexture(const _McBaseString& textureName);
    void FaceCamera(bool on) { faceCamera = on; }
    void SetTile(bool on) { tile = on; }
    void SetLinear(bool on) { linear = on; }
    void SetMiddle(float x, float y, float z);
    // Further turns in degrees about Z, X and Y, each applied after the earlier ones.
    void Roll(float degrees);
    void Pitch(float degrees);
    void Yaw(float degrees);
    // Replaces the orientation by Rx . Ry . Rz of the angles in degrees.
    void SetRotate(float xDegrees, float yDegrees, float zDegrees);
    void SetRotate(const McMatrix& rotation) { myRotations = rotation; }
    // value / 255, unclamped; the transparency switch is the owner's.
    void SetTransparency(MtLong value);
    void EnableAlphaChannel(bool on);

    // The centre measured from the middle.
    McPoint3d GetPosition() const { return McPoint3d(mX - mMidX, mY - mMidY, mZ - mMidZ); }
    float GetWidth() const { return 2.0f * mHalfWidth; }
    float GetHeight() const { return 2.0f * mHalfHeight; }

    // 100 while a transparent or alpha-channel billboard is reached outside the transparent
    // bucket; otherwise draws (unless faded below the threshold) and answers -1.
    int Render(McRenderNode* node) override;

    bool faceCamera = true;
    bool tile = false;
    // Stored only: the world sprite always filters linearly.
    bool linear = true;
    float mX = 0.0f;
    float mY = 0.0f;
    float mZ = 0.0f;
    float mMidX = 0.0f;
    float mMidY = 0.0f;
    float mMidZ = 0.0f;
    McMatrix myRotations = kIdentityMatrix;
    McMatrix mScale = kIdentityMatrix;
    McAutoRefPtr<McDrawableMaterial> mTexture;

private:
    void Turn(const McMatrix& rotation);
};

OSI_SCRIPT_CLASS(GcSprite);
// Keeps the script class "GcSprite" in a static link.
void GrLinkSpriteScript();

// Degrees to radians with the single-precision factors the turns use.
float GrDegreesToRadians(float degrees);
