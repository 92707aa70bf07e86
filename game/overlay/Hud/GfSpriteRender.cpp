// The world sprite's drawing: its world matrix, and the device states its transparency,
// alpha channel and tint need around the draw.
#include "overlay/Hud/GfSprite.h"

#include "Directors/Camera/GfLookatCamera.h"
#include "overlay/Hud/GfSpriteMaterial.h"
#include "overlay/Hud/GfSpriteStates.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDxStates.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

namespace {

// Compared with SetTransparency's value / 255: 12 gives 0.047 and is not drawn, 13 gives 0.051 and
// is.
constexpr float kThreshold = 0.05f;

// Null when no camera is current or when the current node holds another kind of object; a sprite
// that faces the camera is then not drawn.
const GcLookatCamera* CurrentCamera()
{
    const McRenderNode* node = McCameraDirector::sCurrentCamera;
    return node ? dynamic_cast<const GcLookatCamera*>(static_cast<McRenderObject*>(node->mRenderObject))
                : nullptr;
}

// The view's 3x3 transposed: its rows are the camera's right, up and view axes.
McMatrix Billboard(const McMatrix& view)
{
    McMatrix b = kIdentityMatrix;
    // Only the 3x3 is copied, so the translation row stays zero and Render can fill in the
    // position itself.
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            b[row][column] = view[column][row];
    return b;
}

// Stage 0's colour made texture times factor; the values found are kept to be put back.
struct McKeptColourStates {
    MtULong mArg1 = 0;
    MtULong mOp = 0;
    MtULong mArg2 = 0;
    bool mKept = false;

    // All three values are read before the first is written, so PutBack has the complete earlier
    // state. States that already match are not set again.
    void Tint()
    {
        McDxStates::GetTextureStageState(0, D3DTSS_COLORARG1, &mArg1);
        McDxStates::GetTextureStageState(0, D3DTSS_COLOROP, &mOp);
        McDxStates::GetTextureStageState(0, D3DTSS_COLORARG2, &mArg2);
        mKept = true;
        if (mArg1 != D3DTA_TEXTURE)
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
        if (mOp != D3DTOP_MODULATE)
            McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
        if (mArg2 != D3DTA_TFACTOR)
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_TFACTOR);
    }
    void PutBack() const
    {
        // Lets Render call this on every drawn path, whether or not Tint ran. A value equal to the
        // tint's own was not changed and needs no restoring.
        if (!mKept)
            return;
        if (mArg1 != D3DTA_TEXTURE)
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, mArg1);
        if (mOp != D3DTOP_MODULATE)
            McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, mOp);
        if (mArg2 != D3DTA_TFACTOR)
            McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, mArg2);
    }
};

} // namespace

// Every early return comes before the first device state is changed, so those paths have nothing
// to put back. Past that point control must run to the end, where the states are restored.
int GcSprite::Render(McRenderNode*)
{
    const bool t = mDoTransparency, a = mDoAlphaChannel, c = mDoColor;
    if (t && mTransparentValue < kThreshold)
        return McRenderer::kDone;
    const McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    // Blended billboards have to wait for the transparent bucket; the answer names the bucket to
    // come back in. With no current renderer the sprite is drawn at once.
    if ((t || a) && mStyle == kBillboard && renderer &&
        renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;
    if (!mTexture)
        return McRenderer::kDone;

    McMatrix b = kIdentityMatrix;
    if (faceCamera) {
        const GcLookatCamera* camera = CurrentCamera();
        if (!camera || !McGraphicsDriver::mpDevice)
            return McRenderer::kDone;
        b = Billboard(*camera->GetViewMatrix());
        McGraphicsDriver::mpDevice->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }
    // The result is scale, then own rotation, then camera facing. Scaling has to come first, or
    // the size would stretch along the turned axes and skew the quad.
    McMatrix w = b;
    w.PreConcat(myRotations);
    w.PreConcat(mScale);
    // The translation row is still zero here. With the middle at x = 10 and the centre at x = 12,
    // the offset of 2 is turned to lie along the camera's right axis and added to the middle, so
    // tiles of one picture stay joined. Without faceCamera b is identity and the result is the
    // plain centre.
    if (tile) {
        McPoint3d offset(mX - mMidX, mY - mMidY, mZ - mMidZ);
        MrPointXMatrix(offset, b);
        w[3][0] += mMidX + offset.mX;
        w[3][1] += mMidY + offset.mY;
        w[3][2] += mMidZ + offset.mZ;
    } else {
        w[3][0] = mX;
        w[3][1] = mY;
        w[3][2] = mZ;
    }

    mTexture->SetDiffuse(0, McFastColor(0.7f, 0.7f, 0.7f, 1.0f));
    if (t || a) {
        McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
        McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
        McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
        if (t) {
            if (a) {
                McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
                McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            } else {
                // The factor alone gives the alpha, so the picture's own alpha plays no part and
                // the whole quad fades evenly. With the alpha channel on as well, the two are
                // multiplied.
                McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
            }
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
            McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, MrAlphaFactor(mTransparentValue));
        } else {
            // This overwrites the member, so an earlier SetTransparency value does not outlast the
            // draw. The reference becomes 1: GREATEREQUAL drops alpha 0 only, GREATER drops 0 and
            // 1.
            mTransparentValue = 1.0f;
            McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
            const bool blend = mAlphaStyle == kBlend;
            McDxStates::SetRenderState(D3DRS_ALPHAFUNC, blend ? D3DCMP_GREATER : D3DCMP_GREATEREQUAL);
            McDxStates::SetRenderState(D3DRS_ALPHAREF, MtULong(mTransparentValue));
            if (blend) {
                McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
                McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
            }
        }
    }
    McKeptColourStates colour;
    // The device has one texture factor, and transparency already keeps its alpha there, so the
    // sprite's own colour is used only without transparency.
    const bool tinted = c && !t;
    if (tinted) {
        colour.Tint();
        McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, GrColourFactor(mDiffuseColor));
    }
    if (McDrawableSwitches::sUseSpecialLightColor) {
        if (tinted) {
            // The light is OR-ed into the tint bit by bit rather than added, so no channel carries
            // into the next: 0x41 with 0x03 gives 0x43.
            MtULong factor = 0;
            McDxStates::GetRenderState(D3DRS_TEXTUREFACTOR, &factor);
            McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, factor | McDrawableSwitches::sSpecialLightColor);
        } else {
            colour.Tint();
            McDxStates::SetRenderState(D3DRS_TEXTUREFACTOR, McDrawableSwitches::sSpecialLightColor);
        }
    }

    // A missing picture skips only the draw; the states set above are still undone below.
    if (GrHasPicture(mTexture)) {
        McFastMatrix world = GrFastMatrix(w);
        mTexture->Draw(McGraphicsDriver::mpContext, &world, 1, 0.0f, 0);
    }

    if (faceCamera)
        McDxStates::SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    // These go back to fixed values, not to the ones found. ALPHAARG2 must leave the factor, or
    // later draws that use it would take this sprite's fade.
    if (t || a) {
        McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
        if (a)
            McDxStates::SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
        if (t)
            McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_TEXTURE);
    }
    colour.PutBack();
    return McRenderer::kDone;
}
