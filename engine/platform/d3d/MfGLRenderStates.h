#pragma once
// Platform-internal: Direct3D 8's render and sampler states in GL's terms, sent to GL only where
// they differ from what GL holds already.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <array>

#include "platform/d3d/MfDirect3DDevice8.h"

// What GL holds of the render states it has been given.
struct MtGLAppliedStates {
    bool mDepthTest = false, mDepthMask = true, mBlend = false, mCull = false, mStencil = false,
         mOffset = false;
    bool mDither = true;
    GLenum mDepthFunc = GL_LESS, mBlendSource = GL_ONE, mBlendDest = GL_ZERO, mBlendEquation = GL_FUNC_ADD;
    GLenum mCullFace = GL_BACK, mPolygonMode = GL_FILL, mShadeModel = GL_SMOOTH;
    GLenum mStencilFunc = GL_ALWAYS, mStencilFail = GL_KEEP, mStencilDepthFail = GL_KEEP,
           mStencilPass = GL_KEEP;
    GLint mStencilReference = 0;
    GLuint mStencilMask = ~0u, mStencilWriteMask = ~0u;
    DWORD mColourMask = 0xF;
    float mOffsetUnits = 0.0f;
};

// What GL holds of one texture's sampler states (none yet at first).
struct MtGLSamplerState {
    GLint mMin = -1, mMag = -1, mWrapS = -1, mWrapT = -1, mBaseLevel = -1;
    float mAnisotropy = -1.0f, mLodBias = -1000.0f;
    DWORD mBorder = 0xFFFFFFFF;
};

// A state's bits read as the float Direct3D keeps in them.
float MrFloatOf(DWORD bits);
// An ARGB colour as red, green, blue and alpha from 0 to 1.
void MrColourToFloats(D3DCOLOR colour, float* out);
GLenum MrGLPrimitiveMode(D3DPRIMITIVETYPE type);

// Sends the render states that differ from applied, or all of them with force, and records
// them there. Blending is on as blend says, which may differ from the state's (see
// MfOpaqueOutput.h).
void MrApplyRenderStates(MtGLAppliedStates& applied, bool force, const MtDeviceState& state, bool blend);

// Sends the sampler states of stage states ts that differ from held, to the texture bound now.
void MrApplySampler(MtGLSamplerState& held, const std::array<DWORD, kD3DTextureStateCount>& ts);

// Whether the stencil test passes on a pixel holding stencil, as GL decides it: the reference
// clamped to the 8 bits.
bool MrStencilPasses(const MtDeviceState& state, DWORD stencil);
