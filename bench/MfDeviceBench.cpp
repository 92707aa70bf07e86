// The GL device layer's own CPU cost per frame: a frame of textured, lit batches with state
// changes between draws is drawn through the device, and, in the same run and on the same
// context, the GL calls the device made for such a frame are made again directly from a tape
// recorded at the start. The surface and the batches are tiny, so the driver does little beyond
// taking the calls. Both run again on a GL that costs nothing, where the device's frame less the
// replayed one is the layer's own CPU: that added to the direct frame, over the direct frame, is
// the layer's overhead (goal: at most 1.1).
// Needs a display (Xvfb with Mesa): `xvfb-run -a -s "-screen 0 1024x768x24"`.
//
// Every GL function the device calls in a frame is wrapped at link time (bench/CMakeLists.txt):
// the wrapper records the call while a tape is being recorded and otherwise only passes it on,
// so both sides pay the same for it.

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfGLDevice.h"

namespace {

// A surface and batches small enough that rasterizing and vertex work cost next to nothing.
constexpr UINT kSize = 16;
constexpr UINT kBatches = 200;
constexpr UINT kTrianglesPerBatch = 2;
constexpr UINT kTextureSize = 64;

// One draw of the scene: its world matrix, material colour, texture, culling and first vertex.
struct MtBatch {
    D3DMATRIX mWorld;
    D3DCOLORVALUE mDiffuse;
    UINT mTexture;
    bool mCull;
    UINT mFirst;
};

struct MtScene {
    std::vector<float> mVertices; // position, normal, coordinates
    std::vector<std::vector<BYTE>> mTextures;
    std::vector<MtBatch> mBatches;
    D3DMATRIX mView, mProjection;
};

// Small triangles scattered over a disc facing the camera, in batches that each change
// the world matrix, material, texture and culling.
const MtScene& Scene()
{
    static const MtScene scene = [] {
        MtScene s;
        std::uint32_t seed = 12345;
        const auto random = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return float((seed >> 8) & 0xFFFF) / 65535.0f;
        };
        for (UINT b = 0; b < kBatches; ++b) {
            for (UINT t = 0; t < kTrianglesPerBatch; ++t) {
                const float cx = random() * 4.0f - 2.0f, cy = random() * 4.0f - 2.0f,
                            cz = random() * 2.0f - 1.0f;
                const float corners[3][2] = {{0.0f, 0.12f}, {0.1f, -0.06f}, {-0.1f, -0.06f}};
                for (const auto& c : corners)
                    s.mVertices.insert(s.mVertices.end(), {cx + c[0], cy + c[1], cz, 0.0f, 0.0f, 1.0f,
                                                           c[0] * 5 + 0.5f, c[1] * 5 + 0.5f});
            }
            MtBatch batch{};
            const float angle = float(b) * 0.01f;
            batch.mWorld._11 = std::cos(angle);
            batch.mWorld._12 = std::sin(angle);
            batch.mWorld._21 = -std::sin(angle);
            batch.mWorld._22 = std::cos(angle);
            batch.mWorld._33 = batch.mWorld._44 = 1.0f;
            batch.mDiffuse = {0.5f + 0.5f * random(), 0.5f + 0.5f * random(), 0.5f + 0.5f * random(), 1.0f};
            batch.mTexture = b % 4;
            batch.mCull = b % 2 == 0;
            batch.mFirst = b * kTrianglesPerBatch * 3;
            s.mBatches.push_back(batch);
        }
        for (UINT i = 0; i < 4; ++i) {
            std::vector<BYTE> texels(kTextureSize * kTextureSize * 4);
            for (UINT p = 0; p < kTextureSize * kTextureSize; ++p) {
                const bool odd = ((p % kTextureSize) / 8 + (p / kTextureSize) / 8 + i) % 2;
                texels[4 * p] = BYTE(odd ? 255 : 60 * i);
                texels[4 * p + 1] = BYTE(odd ? 255 : 128);
                texels[4 * p + 2] = BYTE(odd ? 255 : 255 - 60 * i);
                texels[4 * p + 3] = 255;
            }
            s.mTextures.push_back(std::move(texels));
        }
        const D3DXVECTOR3 eye{0, 0, 6}, at{0, 0, 0}, up{0, 1, 0};
        D3DXMatrixLookAtRH(&s.mView, &eye, &at, &up);
        D3DXMatrixPerspectiveFovRH(&s.mProjection, 0.8f, 1.0f, 1.0f, 20.0f);
        return s;
    }();
    return scene;
}

// The GL calls of a frame, each ready to be made again with the same arguments.
std::vector<std::function<void()>>* gTape = nullptr;
// While set, the wrapped calls and the tape's reach no driver: a GL that costs nothing.
bool gNullDriver = false;

} // namespace

// GL's types as the ABI passes them: this file sees no GL header.
using GLenum = unsigned;
using GLboolean = unsigned char;
using GLbitfield = unsigned;
using GLint = int;
using GLuint = unsigned;
using GLsizei = int;
using GLfloat = float;
using GLdouble = double;

// Declares the real function, and a wrapper that records the call (copying the count x per
// values that pointer points at, when there is such a pointer) before making it.
#define QV_WRAP(name, params, args)                                                                          \
    extern "C" void __real_##name params;                                                                    \
    extern "C" void __wrap_##name params                                                                     \
    {                                                                                                        \
        if (gTape)                                                                                           \
            gTape->push_back([=] {                                                                           \
                if (!gNullDriver)                                                                            \
                    __real_##name args;                                                                      \
            });                                                                                              \
        if (!gNullDriver)                                                                                    \
            __real_##name args;                                                                              \
    }
#define QV_WRAP_ARRAY(name, params, args, pointer, type, count)                                              \
    extern "C" void __real_##name params;                                                                    \
    extern "C" void __wrap_##name params                                                                     \
    {                                                                                                        \
        if (gTape) {                                                                                         \
            std::vector<type> copy(pointer, pointer + (count));                                              \
            gTape->push_back([=, values = std::move(copy)] {                                                 \
                const type* pointer = values.data();                                                         \
                if (!gNullDriver)                                                                            \
                    __real_##name args;                                                                      \
            });                                                                                              \
        }                                                                                                    \
        if (!gNullDriver)                                                                                    \
            __real_##name args;                                                                              \
    }

QV_WRAP(glEnable, (GLenum cap), (cap))
QV_WRAP(glDisable, (GLenum cap), (cap))
QV_WRAP(glColorMask, (GLboolean r, GLboolean g, GLboolean b, GLboolean a), (r, g, b, a))
QV_WRAP(glDepthMask, (GLboolean flag), (flag))
QV_WRAP(glStencilMask, (GLuint mask), (mask))
QV_WRAP(glClearColor, (GLfloat r, GLfloat g, GLfloat b, GLfloat a), (r, g, b, a))
QV_WRAP(glClearDepth, (GLdouble depth), (depth))
QV_WRAP(glClearStencil, (GLint s), (s))
QV_WRAP(glScissor, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
QV_WRAP(glClear, (GLbitfield mask), (mask))
QV_WRAP(glDepthFunc, (GLenum func), (func))
QV_WRAP(glBlendFunc, (GLenum source, GLenum dest), (source, dest))
QV_WRAP(glBlendEquation, (GLenum mode), (mode))
QV_WRAP(glCullFace, (GLenum mode), (mode))
QV_WRAP(glFrontFace, (GLenum mode), (mode))
QV_WRAP(glPolygonMode, (GLenum face, GLenum mode), (face, mode))
QV_WRAP(glShadeModel, (GLenum mode), (mode))
QV_WRAP(glPolygonOffset, (GLfloat factor, GLfloat units), (factor, units))
QV_WRAP(glStencilFunc, (GLenum func, GLint ref, GLuint mask), (func, ref, mask))
QV_WRAP(glStencilOp, (GLenum fail, GLenum depthFail, GLenum pass), (fail, depthFail, pass))
QV_WRAP(glViewport, (GLint x, GLint y, GLsizei w, GLsizei h), (x, y, w, h))
QV_WRAP(glDepthRange, (GLdouble near, GLdouble far), (near, far))
QV_WRAP(glUseProgram, (GLuint program), (program))
QV_WRAP_ARRAY(glUniformMatrix4fv, (GLint at, GLsizei n, GLboolean transpose, const GLfloat* value),
              (at, n, transpose, value), value, GLfloat, 16 * n)
QV_WRAP_ARRAY(glUniformMatrix3fv, (GLint at, GLsizei n, GLboolean transpose, const GLfloat* value),
              (at, n, transpose, value), value, GLfloat, 9 * n)
QV_WRAP_ARRAY(glUniform4fv, (GLint at, GLsizei n, const GLfloat* value), (at, n, value), value, GLfloat,
              4 * n)
QV_WRAP_ARRAY(glUniform3fv, (GLint at, GLsizei n, const GLfloat* value), (at, n, value), value, GLfloat,
              3 * n)
QV_WRAP(glUniform1f, (GLint at, GLfloat x), (at, x))
QV_WRAP(glUniform1i, (GLint at, GLint x), (at, x))
QV_WRAP(glUniform4f, (GLint at, GLfloat x, GLfloat y, GLfloat z, GLfloat w), (at, x, y, z, w))
QV_WRAP(glActiveTexture, (GLenum unit), (unit))
QV_WRAP(glBindTexture, (GLenum target, GLuint texture), (target, texture))
QV_WRAP(glTexParameteri, (GLenum target, GLenum name, GLint value), (target, name, value))
QV_WRAP(glTexParameterf, (GLenum target, GLenum name, GLfloat value), (target, name, value))
QV_WRAP_ARRAY(glTexParameterfv, (GLenum target, GLenum name, const GLfloat* value), (target, name, value),
              value, GLfloat, 4)
QV_WRAP(glBindBuffer, (GLenum target, GLuint buffer), (target, buffer))
QV_WRAP(glBufferData, (GLenum target, long size, const void* data, GLenum usage), (target, size, data, usage))
QV_WRAP(glPixelStorei, (GLenum name, GLint value), (name, value))
QV_WRAP(glTexImage2D,
        (GLenum target, GLint level, GLint inner, GLsizei w, GLsizei h, GLint border, GLenum format,
         GLenum type, const void* texels),
        (target, level, inner, w, h, border, format, type, texels))
QV_WRAP(glEnableVertexAttribArray, (GLuint index), (index))
QV_WRAP(glDisableVertexAttribArray, (GLuint index), (index))
QV_WRAP(glVertexAttribPointer,
        (GLuint index, GLint size, GLenum type, GLboolean normalised, GLsizei stride, const void* offset),
        (index, size, type, normalised, stride, offset))
QV_WRAP(glDrawArrays, (GLenum mode, GLint first, GLsizei count), (mode, first, count))
QV_WRAP(glDrawElements, (GLenum mode, GLsizei count, GLenum type, const void* offset),
        (mode, count, type, offset))
QV_WRAP(glFinish, (), ())
extern "C" void __real_SDL_GL_SwapWindow(void* window);
extern "C" void __wrap_SDL_GL_SwapWindow(void* window)
{
    if (gTape)
        gTape->push_back([=] {
            if (!gNullDriver)
                __real_SDL_GL_SwapWindow(window);
        });
    if (!gNullDriver)
        __real_SDL_GL_SwapWindow(window);
}

namespace {

// One device with the scene's buffer and textures, and the tape of one of its frames.
struct MtDeviceScene {
    McGLDevice* mDevice = nullptr;
    IDirect3DVertexBuffer8* mBuffer = nullptr;
    std::vector<IDirect3DTexture8*> mTextures;
    std::vector<std::function<void()>> mTape;
};

void DrawDeviceFrame(const MtDeviceScene& d)
{
    const MtScene& scene = Scene();
    McGLDevice* device = d.mDevice;
    D3DLIGHT8 sun{};
    sun.Type = D3DLIGHT_DIRECTIONAL;
    sun.Diffuse = {0.8f, 0.8f, 0.7f, 1.0f};
    sun.Direction = {0.0f, -1.0f, -1.0f};
    D3DLIGHT8 lamp{};
    lamp.Type = D3DLIGHT_POINT;
    lamp.Diffuse = {0.3f, 0.6f, 0.9f, 1.0f};
    lamp.Position = {2.0f, 1.0f, 2.0f};
    lamp.Range = 100.0f;
    lamp.Attenuation0 = 1.0f;
    lamp.Attenuation1 = 0.2f;

    device->BeginScene();
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF1A1A33, 1.0f, 0);
    device->SetTransform(D3DTS_VIEW, &scene.mView);
    device->SetTransform(D3DTS_PROJECTION, &scene.mProjection);
    device->SetLight(0, &sun);
    device->LightEnable(0, TRUE);
    device->SetLight(1, &lamp);
    device->LightEnable(1, TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    device->SetTextureStageState(0, D3DTSS_MINFILTER, D3DTEXF_LINEAR);
    device->SetTextureStageState(0, D3DTSS_MAGFILTER, D3DTEXF_LINEAR);
    device->SetVertexShader(D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1);
    device->SetStreamSource(0, d.mBuffer, 32);
    for (const MtBatch& batch : scene.mBatches) {
        D3DMATERIAL8 material{};
        material.Diffuse = material.Ambient = batch.mDiffuse;
        device->SetMaterial(&material);
        device->SetTexture(0, d.mTextures[batch.mTexture]);
        device->SetRenderState(D3DRS_CULLMODE, batch.mCull ? D3DCULL_CCW : D3DCULL_NONE);
        device->SetTransform(D3DTS_WORLD, &batch.mWorld);
        device->DrawPrimitive(D3DPT_TRIANGLELIST, batch.mFirst, kTrianglesPerBatch);
    }
    device->EndScene();
    device->Present(nullptr, nullptr, nullptr, nullptr);
}

// Null without a display with OpenGL. The device is left in the state its frames leave.
const MtDeviceScene* Device()
{
    static MtDeviceScene* made = []() -> MtDeviceScene* {
        const MtScene& scene = Scene();
        auto* d = new MtDeviceScene;
        d->mDevice = McGLDevice::CreateHidden(kSize, kSize);
        if (d->mDevice == nullptr)
            return nullptr;
        d->mDevice->CreateVertexBuffer(UINT(scene.mVertices.size() * sizeof(float)), D3DUSAGE_WRITEONLY,
                                       D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, D3DPOOL_MANAGED,
                                       &d->mBuffer);
        BYTE* bytes = nullptr;
        d->mBuffer->Lock(0, 0, &bytes, 0);
        std::memcpy(bytes, scene.mVertices.data(), scene.mVertices.size() * sizeof(float));
        d->mBuffer->Unlock();
        for (const std::vector<BYTE>& texels : scene.mTextures) {
            IDirect3DTexture8* texture = nullptr;
            d->mDevice->CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED,
                                      &texture);
            D3DLOCKED_RECT locked{};
            texture->LockRect(0, &locked, nullptr, 0);
            std::memcpy(locked.pBits, texels.data(), texels.size());
            texture->UnlockRect(0);
            d->mTextures.push_back(texture);
        }
        // Uploads and program builds happen in the first frames; the third is a steady one.
        for (int i = 0; i < 2; ++i)
            DrawDeviceFrame(*d);
        gTape = &d->mTape;
        DrawDeviceFrame(*d);
        gTape = nullptr;
        d->mDevice->Finish();
        return d;
    }();
    return made;
}

// The frames, on the driver or (nullDriver) on a GL that costs nothing.
void DeviceFrames(benchmark::State& state, bool nullDriver)
{
    const MtDeviceScene* d = Device();
    if (d == nullptr) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    gNullDriver = nullDriver;
    for (auto _ : state) {
        DrawDeviceFrame(*d);
        d->mDevice->Finish();
    }
    gNullDriver = false;
}

void DirectGLFrames(benchmark::State& state, bool nullDriver)
{
    const MtDeviceScene* d = Device();
    if (d == nullptr) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    gNullDriver = nullDriver;
    for (auto _ : state) {
        for (const std::function<void()>& call : d->mTape)
            call();
        d->mDevice->Finish();
    }
    gNullDriver = false;
    state.counters["GL calls per frame"] = double(d->mTape.size());
}

} // namespace

BENCHMARK_CAPTURE(DeviceFrames, Driver, false)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK_CAPTURE(DirectGLFrames, Driver, false)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK_CAPTURE(DeviceFrames, NullGL, true)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);
BENCHMARK_CAPTURE(DirectGLFrames, NullGL, true)->Unit(benchmark::kMicrosecond)->MinTime(0.5)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double device = reporter.CpuTime("DeviceFrames/Driver");
    const double direct = reporter.CpuTime("DirectGLFrames/Driver");
    const double deviceOwn = reporter.CpuTime("DeviceFrames/NullGL");
    const double directOwn = reporter.CpuTime("DirectGLFrames/NullGL");
    if (device > 0.0 && direct > 0.0)
        std::printf("device frame CPU time / direct GL frame CPU time, both on the driver = %.3f\n",
                    device / direct);
    // The driver's share of a frame varies from run to run by more than the layer costs; the
    // layer's own CPU, measured on a GL that costs nothing, is added to the direct frame instead.
    if (direct > 0.0 && deviceOwn > 0.0 && directOwn > 0.0)
        std::printf("(direct GL frame + the device's own CPU beyond the calls) / direct GL frame = %.3f "
                    "(goal: at most 1.1)\n",
                    (direct + deviceOwn - directOwn) / direct);
    benchmark::Shutdown();
    return 0;
}
