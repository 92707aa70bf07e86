/*
 * Translates Direct3D device state into what the GLSL programs need: the key that selects a
 * program and the uniform values it reads. UpdateTransforms and UpdateLights derive values and
 * keep them in members; BuildKey reads the resulting light list, and Send uploads derived and raw
 * state together. UpdateLights therefore has to run before BuildKey once the lights have changed.
 * Send compares generation numbers per uniform group, so a program receives only the groups that
 * changed since they were last sent to it.
 */
#include "platform/d3d/MfGLProgramInputs.h"

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d/MfGLRenderStates.h"

namespace {

// Direct3D multiplies row vectors from the left, so the product a * b applies a first and b
// second.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b)
{
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] =
                a.m[i][0] * b.m[0][j] + a.m[i][1] * b.m[1][j] + a.m[i][2] * b.m[2][j] + a.m[i][3] * b.m[3][j];
    return r;
}

// The matrix normals are multiplied by (as row vectors): the inverse transpose of the 3x3
// part, row by row.
void NormalMatrix(const D3DMATRIX& m, float* out)
{
    // Scaling x by 2 gives diagonal cofactors 1, 2, 2 and determinant 2, so the result is 0.5, 1,
    // 1 and normals stay perpendicular to the stretched surface. A singular matrix gives all zeros
    // instead of dividing by zero.
    const float a = m._11, b = m._12, c = m._13, d = m._21, e = m._22, f = m._23, g = m._31, h = m._32,
                i = m._33;
    const float cofactors[9] = {e * i - f * h,    -(d * i - f * g), d * h - e * g,
                                -(b * i - c * h), a * i - c * g,    -(a * h - b * g),
                                b * f - c * e,    -(a * f - c * d), a * e - b * d};
    const float determinant = a * cofactors[0] + b * cofactors[1] + c * cofactors[2];
    const float scale = determinant != 0.0f ? 1.0f / determinant : 0.0f;
    // The inverse is the transposed cofactor matrix over the determinant, so the inverse
    // transpose is the cofactor matrix itself over it.
    for (int k = 0; k < 9; ++k)
        out[k] = cofactors[k] * scale;
}

// Adds the translation row but does not divide by w, so the matrix must be affine, as a view
// matrix normally is.
D3DVECTOR TransformPoint(const D3DVECTOR& p, const D3DMATRIX& m)
{
    return {p.x * m._11 + p.y * m._21 + p.z * m._31 + m._41, p.x * m._12 + p.y * m._22 + p.z * m._32 + m._42,
            p.x * m._13 + p.y * m._23 + p.z * m._33 + m._43};
}

// Leaves out the translation, which has no meaning for a direction, and returns unit length
// because the shader uses the result in dot products as it is. A zero vector stays zero.
D3DVECTOR TransformDirection(const D3DVECTOR& v, const D3DMATRIX& m)
{
    D3DVECTOR r{v.x * m._11 + v.y * m._21 + v.z * m._31, v.x * m._12 + v.y * m._22 + v.z * m._32,
                v.x * m._13 + v.y * m._23 + v.z * m._33};
    const float length = std::sqrt(r.x * r.x + r.y * r.y + r.z * r.z);
    if (length > 0.0f)
        r = {r.x / length, r.y / length, r.z / length};
    return r;
}

// Falls back to the material whenever the vertex lacks the requested colour, so the shader never
// reads an attribute that is not supplied.
std::uint8_t ColourSource(DWORD source, bool colourVertex, bool diffuse, bool specular)
{
    if (colourVertex && source == D3DMCS_COLOR1 && diffuse)
        return 1;
    if (colourVertex && source == D3DMCS_COLOR2 && specular)
        return 2;
    return 0;
}

} // namespace

// Needed after a change of world or view matrix. It does not touch mGeneration: the new values
// reach a program only once the transform group's generation differs from the one last sent.
void McGLProgramInputs::UpdateTransforms(const MtDeviceState& state)
{
    const D3DMATRIX worldView = Multiply(state.mWorld, state.mView);
    std::memcpy(mWorldView, &worldView, sizeof mWorldView);
    NormalMatrix(worldView, mNormal);
}

// Lights are stored in view space, so a new view matrix calls for this as much as a changed light
// does.
void McGLProgramInputs::UpdateLights(const MtDeviceState& state)
{
    mActiveLights.clear();
    // Enabled lights are packed into consecutive slots in index order: with lights 2 and 5 on,
    // they take slots 0 and 1. Those beyond kD3DMaxLights are left out; that limit must not exceed
    // the 8 entries of the key and the shader arrays.
    for (DWORD i = 0; i < kD3DLightIndices && mActiveLights.size() < kD3DMaxLights; ++i)
        if (state.mLightEnabled[i])
            mActiveLights.push_back(i);
    for (std::size_t k = 0; k < mActiveLights.size(); ++k) {
        const D3DLIGHT8& light = state.mLights[mActiveLights[k]];
        const D3DVECTOR position = TransformPoint(light.Position, state.mView);
        const D3DVECTOR direction = TransformDirection(light.Direction, state.mView);
        std::memcpy(&mLightPosition[3 * k], &position, 12);
        std::memcpy(&mLightDirection[3 * k], &direction, 12);
        std::memcpy(&mLightDiffuse[4 * k], &light.Diffuse, 16);
        std::memcpy(&mLightSpecular[4 * k], &light.Specular, 16);
        std::memcpy(&mLightAmbient[4 * k], &light.Ambient, 16);
        const float attenuation[4] = {light.Attenuation0, light.Attenuation1, light.Attenuation2,
                                      light.Range};
        std::memcpy(&mLightAttenuation[4 * k], attenuation, 16);
        // Theta and Phi are full cone angles in radians, while the shader compares against the
        // cosine of the angle from the axis, hence the halves.
        mLightSpot[3 * k] = std::cos(light.Theta / 2.0f);
        mLightSpot[3 * k + 1] = std::cos(light.Phi / 2.0f);
        mLightSpot[3 * k + 2] = light.Falloff;
    }
}

MtGLProgramKey McGLProgramInputs::BuildKey(const MtDeviceState& state, DWORD fvf, bool points) const
{
    const auto& rs = state.mRender;
    // Zeroing the key lets fields that do not apply stay equal, so states without effect do not
    // lead to extra programs.
    MtGLProgramKey key{};
    if (points && rs[D3DRS_POINTSPRITEENABLE] != FALSE)
        key.mPointSprite = (fvf & D3DFVF_PSIZE) ? 2 : 1;
    key.mPretransformed = (fvf & D3DFVF_POSITION_MASK) == D3DFVF_XYZRHW;
    key.mNormal = (fvf & D3DFVF_NORMAL) != 0;
    key.mDiffuse = (fvf & D3DFVF_DIFFUSE) != 0;
    key.mSpecular = (fvf & D3DFVF_SPECULAR) != 0;
    key.mCoordinateSets = std::uint8_t((fvf & D3DFVF_TEXCOUNT_MASK) >> D3DFVF_TEXCOUNT_SHIFT);
    // Pretransformed vertices are already on screen and are never lit. The light count, material
    // sources and viewer flags then stay zero.
    key.mLighting = rs[D3DRS_LIGHTING] != FALSE && !key.mPretransformed;
    if (key.mLighting) {
        key.mLightCount = std::uint8_t(mActiveLights.size());
        for (std::size_t k = 0; k < mActiveLights.size(); ++k)
            key.mLightTypes[k] = std::uint8_t(state.mLights[mActiveLights[k]].Type);
        const bool colourVertex = rs[D3DRS_COLORVERTEX] != FALSE;
        key.mDiffuseSource =
            ColourSource(rs[D3DRS_DIFFUSEMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mAmbientSource =
            ColourSource(rs[D3DRS_AMBIENTMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mSpecularSource =
            ColourSource(rs[D3DRS_SPECULARMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mEmissiveSource =
            ColourSource(rs[D3DRS_EMISSIVEMATERIALSOURCE], colourVertex, key.mDiffuse, key.mSpecular);
        key.mLocalViewer = rs[D3DRS_LOCALVIEWER] != FALSE;
        key.mNormalize = rs[D3DRS_NORMALIZENORMALS] != FALSE;
    }
    key.mSpecularEnable = rs[D3DRS_SPECULARENABLE] != FALSE;
    // Table fog is looked at first and wins when both modes are set. The range flag is recorded
    // for vertex fog only.
    if (rs[D3DRS_FOGENABLE] != FALSE) {
        if (rs[D3DRS_FOGTABLEMODE] != D3DFOG_NONE) {
            key.mFog = 2;
            key.mFogFormula = std::uint8_t(rs[D3DRS_FOGTABLEMODE]);
        } else if (rs[D3DRS_FOGVERTEXMODE] != D3DFOG_NONE && !key.mPretransformed) {
            key.mFog = 1;
            key.mFogFormula = std::uint8_t(rs[D3DRS_FOGVERTEXMODE]);
            key.mRangeFog = rs[D3DRS_RANGEFOGENABLE] != FALSE;
        }
    }
    for (int s = 0; s < 2; ++s) {
        const auto& ts = state.mStage[s];
        // Later stages stay all zero whatever their states hold, matching the break in
        // FragmentSource.
        if (ts[D3DTSS_COLOROP] == D3DTOP_DISABLE)
            break;
        MtGLProgramKey::MtStage& stage = key.mStages[s];
        stage.mColourOp = std::uint8_t(ts[D3DTSS_COLOROP]);
        // The mask keeps the source selector and the complement and alpha-replicate flags, the
        // parts Argument reads.
        stage.mColourArg1 = std::uint8_t(ts[D3DTSS_COLORARG1] & 0x3F);
        stage.mColourArg2 = std::uint8_t(ts[D3DTSS_COLORARG2] & 0x3F);
        stage.mAlphaOp = std::uint8_t(ts[D3DTSS_ALPHAOP]);
        stage.mAlphaArg1 = std::uint8_t(ts[D3DTSS_ALPHAARG1] & 0x3F);
        stage.mAlphaArg2 = std::uint8_t(ts[D3DTSS_ALPHAARG2] & 0x3F);
        // The low word is the set number. If a vertex has one set and the stage asks for set 1,
        // the test 1 < 1 fails and the stage is marked 0xFF.
        const DWORD set = ts[D3DTSS_TEXCOORDINDEX] & 0xFFFF;
        stage.mCoordinateSet = set < key.mCoordinateSets && set < 2 ? std::uint8_t(set) : 0xFF;
        stage.mTransform = (ts[D3DTSS_TEXTURETRANSFORMFLAGS] & 0xFF) != D3DTTFF_DISABLE;
    }
    // ALWAYS keeps each pixel, so it shares the key of a disabled test. The clamp keeps an
    // out-of-range value from becoming 0, which would mean off: a state of 0 turns into NEVER.
    if (rs[D3DRS_ALPHATESTENABLE] != FALSE && rs[D3DRS_ALPHAFUNC] != D3DCMP_ALWAYS)
        key.mAlphaFunc = std::uint8_t(std::clamp<DWORD>(rs[D3DRS_ALPHAFUNC], D3DCMP_NEVER, D3DCMP_ALWAYS));
    return key;
}

// The program must be bound already, since glUniform calls write to the current one.
void McGLProgramInputs::Send(MtGLProgram& program, const MtDeviceState& state, float maxPointSize)
{
    // Marks the group as sent while testing it, so a true result obliges the caller to upload.
    // mSent starts at zero, so a group whose generation is still zero counts as already sent.
    const auto stale = [&](MeGLUniformGroup group) {
        if (program.mSent[group] == mGeneration[group])
            return false;
        program.mSent[group] = mGeneration[group];
        return true;
    };
    if (stale(kUniformTransform)) {
        // GL reads the row-major matrices as column-major, which transposes them. That is why
        // GL_FALSE is right here: matrix * vector in the shader equals Direct3D's vector * matrix.
        glUniformMatrix4fv(program.mWorldView, 1, GL_FALSE, mWorldView);
        glUniformMatrix4fv(program.mProjection, 1, GL_FALSE, &state.mProjection._11);
        glUniformMatrix3fv(program.mNormalMatrix, 1, GL_FALSE, mNormal);
    }
    if (stale(kUniformTextureMatrix))
        for (int s = 0; s < 2; ++s)
            glUniformMatrix4fv(program.mTextureMatrix[s], 1, GL_FALSE, &state.mTextureTransform[s]._11);
    if (stale(kUniformMaterial)) {
        const D3DMATERIAL8& m = state.mMaterial;
        glUniform4fv(program.mMaterialDiffuse, 1, &m.Diffuse.r);
        glUniform4fv(program.mMaterialAmbient, 1, &m.Ambient.r);
        glUniform4fv(program.mMaterialSpecular, 1, &m.Specular.r);
        glUniform4fv(program.mMaterialEmissive, 1, &m.Emissive.r);
        glUniform1f(program.mMaterialPower, m.Power);
    }
    // stale runs first, so an empty light list is also recorded as sent; enabling a light later
    // must advance the generation.
    if (stale(kUniformLights) && !mActiveLights.empty()) {
        const GLsizei n = GLsizei(mActiveLights.size());
        glUniform3fv(program.mLightPosition, n, mLightPosition);
        glUniform3fv(program.mLightDirection, n, mLightDirection);
        glUniform4fv(program.mLightDiffuse, n, mLightDiffuse);
        glUniform4fv(program.mLightSpecular, n, mLightSpecular);
        glUniform4fv(program.mLightAmbient, n, mLightAmbient);
        glUniform4fv(program.mLightAttenuation, n, mLightAttenuation);
        glUniform3fv(program.mLightSpot, n, mLightSpot);
    }
    if (stale(kUniformRenderStates)) {
        const auto& rs = state.mRender;
        float colour[4];
        MrColourToFloats(rs[D3DRS_AMBIENT], colour);
        glUniform4fv(program.mGlobalAmbient, 1, colour);
        MrColourToFloats(rs[D3DRS_TEXTUREFACTOR], colour);
        glUniform4fv(program.mTextureFactor, 1, colour);
        MrColourToFloats(rs[D3DRS_FOGCOLOR], colour);
        glUniform4fv(program.mFogColour, 1, colour);
        // Direct3D keeps these float states as bit patterns in DWORDs, so a plain numeric cast
        // would give wrong values.
        glUniform4f(program.mFogParameters, MrFloatOf(rs[D3DRS_FOGSTART]), MrFloatOf(rs[D3DRS_FOGEND]),
                    MrFloatOf(rs[D3DRS_FOGDENSITY]), 0.0f);
        // Stays in 0 to 255 to match the rounded alpha in the fragment shader.
        glUniform1f(program.mAlphaReference, float(rs[D3DRS_ALPHAREF] & 0xFF));
        glUniform4f(program.mPointScale, MrFloatOf(rs[D3DRS_POINTSCALE_A]), MrFloatOf(rs[D3DRS_POINTSCALE_B]),
                    MrFloatOf(rs[D3DRS_POINTSCALE_C]), rs[D3DRS_POINTSCALEENABLE] != FALSE ? 1.0f : 0.0f);
        // The upper limit is the smaller of the state and maxPointSize. A change of maxPointSize
        // alone is not sent until the render-state generation moves.
        glUniform4f(program.mPointSize, MrFloatOf(rs[D3DRS_POINTSIZE]), MrFloatOf(rs[D3DRS_POINTSIZE_MIN]),
                    std::min(MrFloatOf(rs[D3DRS_POINTSIZE_MAX]), maxPointSize), 0.0f);
    }
    // Serves pretransformed positions and also point scaling, which takes the viewport height from
    // the fourth component.
    if (stale(kUniformScreen)) {
        const D3DVIEWPORT8& v = state.mViewport;
        glUniform4f(program.mScreen, float(v.X), float(v.Y), float(v.Width), float(v.Height));
    }
}
