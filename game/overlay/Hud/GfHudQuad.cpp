/*
 * Draws one quad at once through the Direct3D 8 device: four vertices on the stack, an identity
 * world transform, the stage 0 and blending states, then a strip of two triangles. View and
 * projection are used as they stand, so the HUD camera must be set before the call. The world
 * transform and the states stay changed afterwards; only the texture is unbound.
 */
#include "overlay/Hud/GfHudQuad.h"

#include "platform/d3d/MfD3DMath.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfD3DColour.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableTexture.h"
#include "render/MfDxStates.h"

namespace {

// The order of the fields is fixed by kHudVertexFVF: position, diffuse colour, one texture point.
struct MtHudVertex {
    float mX, mY, mZ;
    D3DCOLOR mColour;
    float mU, mV;
};

constexpr DWORD kHudVertexFVF = D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_TEX1;

} // namespace

void GrDrawHudQuad(float left, float top, float right, float bottom, float z, McDrawableTexture* texture,
                   const McRGBAFloats& colour, float u0, float v0, float u1, float v1)
{
    IDirect3DDevice8* device = McDrawableContext::mD3DDevice;
    if (!device)
        return;
    const D3DCOLOR tint = MrD3DColour(colour);
    // Strip order: the triangles are corners 0, 1, 2 and 1, 2, 3, sharing the diagonal from top
    // right to bottom left.
    const MtHudVertex quad[4] = {{left, top, z, tint, u0, v0},
                                 {right, top, z, tint, u1, v0},
                                 {left, bottom, z, tint, u0, v1},
                                 {right, bottom, z, tint, u1, v1}};
    D3DMATRIX identity;
    D3DUtil_SetIdentityMatrix(identity);
    device->SetTransform(D3DTS_WORLD, &identity);

    IDirect3DTexture8* image = texture ? texture->mTexture : nullptr;
    // Without a texture the stage passes the tint through alone, in colour and alpha; with one it
    // multiplies the two.
    const DWORD colourOp = image ? D3DTOP_MODULATE : D3DTOP_SELECTARG2;
    McDxStates::SetTextureStageState(0, D3DTSS_COLOROP, colourOp);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    McDxStates::SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAOP, colourOp);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    McDxStates::SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    McDxStates::SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    McDxStates::SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    McDxStates::SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    device->SetTexture(0, image);
    device->SetVertexShader(kHudVertexFVF);
    device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(MtHudVertex));
    device->SetTexture(0, nullptr);
}
