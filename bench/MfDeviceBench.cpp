// Frames per second of a scene of many textured, lit triangles with state changes between
// draws, drawn through the GL device and, in the same run, by plain OpenGL calls with no
// state cache. Needs a display (Xvfb with Mesa): `xvfb-run -a -s "-screen 0 1024x768x24"`.
// The goal: the device within 1.25 times the plain loop's frame time. Each is measured in
// several rounds and the fastest round counts, so a busy machine disturbs the ratio less.

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

#include "platform/d3d/MfD3DXMath.h"
#include "platform/d3d/MfGLDevice.h"
#include "platform/d3d/MfGLPlainScene.h"

namespace {

constexpr UINT kSize = 512;
constexpr UINT kBatches = 200;
constexpr UINT kTrianglesPerBatch = 250;
constexpr UINT kTextureSize = 64;

struct MtScene {
    std::vector<float> mVertices; // position, normal, coordinates
    std::vector<std::vector<BYTE>> mTextures;
    std::vector<MtPlainBatch> mBatches;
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
            MtPlainBatch batch{};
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
            batch.mCount = kTrianglesPerBatch * 3;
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

void DeviceFrames(benchmark::State& state)
{
    const MtScene& scene = Scene();
    McGLDevice* device = McGLDevice::CreateHidden(kSize, kSize);
    if (device == nullptr) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    IDirect3DVertexBuffer8* buffer = nullptr;
    device->CreateVertexBuffer(UINT(scene.mVertices.size() * sizeof(float)), D3DUSAGE_WRITEONLY,
                               D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1, D3DPOOL_MANAGED, &buffer);
    BYTE* bytes = nullptr;
    buffer->Lock(0, 0, &bytes, 0);
    std::memcpy(bytes, scene.mVertices.data(), scene.mVertices.size() * sizeof(float));
    buffer->Unlock();
    std::vector<IDirect3DTexture8*> textures;
    for (const std::vector<BYTE>& texels : scene.mTextures) {
        IDirect3DTexture8* texture = nullptr;
        device->CreateTexture(kTextureSize, kTextureSize, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture);
        D3DLOCKED_RECT locked{};
        texture->LockRect(0, &locked, nullptr, 0);
        std::memcpy(locked.pBits, texels.data(), texels.size());
        texture->UnlockRect(0);
        textures.push_back(texture);
    }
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

    for (auto _ : state) {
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
        device->SetStreamSource(0, buffer, 32);
        for (const MtPlainBatch& batch : scene.mBatches) {
            D3DMATERIAL8 material{};
            material.Diffuse = material.Ambient = batch.mDiffuse;
            device->SetMaterial(&material);
            device->SetTexture(0, textures[batch.mTexture]);
            device->SetRenderState(D3DRS_CULLMODE, batch.mCull ? D3DCULL_CCW : D3DCULL_NONE);
            device->SetTransform(D3DTS_WORLD, &batch.mWorld);
            device->DrawPrimitive(D3DPT_TRIANGLELIST, batch.mFirst, kTrianglesPerBatch);
        }
        device->EndScene();
        device->Present(nullptr, nullptr, nullptr, nullptr);
        device->Finish(); // waits for the frame, as the plain loop's glFinish does
    }
    for (IDirect3DTexture8* texture : textures)
        texture->Release();
    buffer->Release();
    device->Release();
}

void PlainGLFrames(benchmark::State& state)
{
    const MtScene& scene = Scene();
    auto plain = McGLPlainScene::Create(kSize, kSize, scene.mVertices, scene.mTextures, kTextureSize);
    if (plain == nullptr) {
        state.SkipWithError("no display with OpenGL");
        return;
    }
    for (auto _ : state)
        plain->DrawFrame(scene.mView, scene.mProjection, scene.mBatches);
}

} // namespace

BENCHMARK(DeviceFrames)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);
BENCHMARK(PlainGLFrames)->Unit(benchmark::kMillisecond)->MinTime(1.0)->Repetitions(5);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double device = reporter.Time("DeviceFrames");
    const double plain = reporter.Time("PlainGLFrames");
    if (device > 0.0 && plain > 0.0)
        std::printf("device frame time / plain GL frame time = %.3f (goal: at most 1.25)\n", device / plain);
    benchmark::Shutdown();
    return 0;
}
