#pragma once
// Platform-internal: what the GL device's program for a draw is chosen by and fed. The key comes
// from the device state and the draw's vertex layout; the uniforms are kept in groups, each with
// a generation, and a program is sent only the groups that changed since it last drew.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/d3d/MfDirect3DDevice8.h"
#include "platform/d3d/MfGLProgramCache.h"

// Groups of uniforms, each with a generation the programs compare against.
enum MeGLUniformGroup : std::size_t {
    kUniformTransform,
    kUniformTextureMatrix,
    kUniformMaterial,
    kUniformLights,
    kUniformRenderStates,
    kUniformScreen,
    kUniformGroups
};

class McGLProgramInputs {
public:
    // Marks a group changed: each program is sent it again before its next draw.
    void Touch(MeGLUniformGroup group) { ++mGeneration[group]; }
    // The world-view matrix and the normal matrix from the state's transforms.
    void UpdateTransforms(const MtDeviceState& state);
    // The first eight enabled lights, in view space, in the layout of the program uniforms.
    void UpdateLights(const MtDeviceState& state);
    // The key of the program that draws vertices of layout fvf (a point list when points) in state.
    MtGLProgramKey BuildKey(const MtDeviceState& state, DWORD fvf, bool points) const;
    // Sends program, in use now, the groups changed since it last drew; point sizes are held to
    // the largest GL draws.
    void Send(MtGLProgram& program, const MtDeviceState& state, float maxPointSize);

private:
    std::array<std::uint32_t, kUniformGroups> mGeneration{};
    float mWorldView[16], mNormal[9];
    std::vector<DWORD> mActiveLights;
    float mLightPosition[24], mLightDirection[24], mLightDiffuse[32], mLightSpecular[32], mLightAmbient[32];
    float mLightAttenuation[32], mLightSpot[24];
};
