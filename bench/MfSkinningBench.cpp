// Software skinning per draw of a 2,000-vertex, 30-bone mesh, as a model's draw does it (the
// palette of offset x bone matrices, then the skin mesh's update of the shared mesh), beside
// a plain matrix-palette loop over the same vertices and weights written here, which must give
// the same bytes. Vertices per second for both, and the ratio of their times.

#include "platform/d3d/MfD3DMath.h"
#include "platform/xfile/MfD3DXSkinMesh.h"

#include "bench/MfRatioReporter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace {

constexpr DWORD kVertices = 2000;
constexpr DWORD kBones = 30;
constexpr DWORD kStride = 32; // position, normal, one texture coordinate pair

struct MtVertex {
    float x, y, z, nx, ny, nz, u, v;
};

// A tube of rings along x; each vertex follows the two bones nearest its ring.
McXMeshContent Tube()
{
    McXMeshContent content;
    content.mFVF = D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_TEX1;
    content.mStride = kStride;
    constexpr DWORD around = 20;
    constexpr DWORD rings = kVertices / around;
    for (DWORD r = 0; r < rings; ++r)
        for (DWORD a = 0; a < around; ++a) {
            const float angle = 6.2831853f * float(a) / float(around);
            const MtVertex v{
                float(r) * 0.1f, std::cos(angle), std::sin(angle),          0,
                std::cos(angle), std::sin(angle), float(a) / float(around), float(r) / float(rings)};
            const auto* bytes = reinterpret_cast<const BYTE*>(&v);
            content.mVertices.insert(content.mVertices.end(), bytes, bytes + kStride);
            const float along = float(r) * float(kBones - 1) / float(rings - 1);
            const DWORD first = std::min(DWORD(along), kBones - 2);
            const float w = along - float(first);
            content.mWeights.mFirst.push_back(DWORD(content.mWeights.mInfluences.size()));
            content.mWeights.mInfluences.push_back({first, 1.0f - w});
            content.mWeights.mInfluences.push_back({first + 1, w});
        }
    content.mWeights.mFirst.push_back(DWORD(content.mWeights.mInfluences.size()));
    for (DWORD r = 0; r + 1 < rings; ++r)
        for (DWORD a = 0; a < around; ++a) {
            const DWORD i = r * around + a, j = r * around + (a + 1) % around;
            content.mIndices.insert(content.mIndices.end(), {i, j, i + around, j, j + around, i + around});
            content.mAttributes.insert(content.mAttributes.end(), {0, 0});
        }
    content.mAdjacency.assign(content.mIndices.size(), kD3DXNoNeighbour);
    content.mMaterials.resize(1);
    content.mHasTexture.assign(1, false);
    content.mTextures.resize(1);
    D3DMATRIX identity;
    D3DUtil_SetIdentityMatrix(identity);
    for (DWORD b = 0; b < kBones; ++b) {
        content.mBoneNames.push_back("bone" + std::to_string(b));
        content.mBoneOffsets.push_back(identity);
    }
    return content;
}

// Bone matrices of a gently curled tube.
std::vector<D3DMATRIX> Pose()
{
    std::vector<D3DMATRIX> bones(kBones);
    for (DWORD b = 0; b < kBones; ++b) {
        D3DUtil_SetRotateZMatrix(bones[b], 0.02f * float(b));
        bones[b]._42 = 0.01f * float(b);
    }
    return bones;
}

void ModelSkinning(benchmark::State& state)
{
    const McXMeshContent content = Tube();
    auto* skin = new ID3DXSkinMesh(nullptr, 0, content);
    std::vector<DWORD> adjacency(content.mAdjacency.size());
    ID3DXMesh* mesh = nullptr;
    skin->GenerateSkinnedMesh(D3DXMESH_SYSTEMMEM, 0.0f, content.mAdjacency.data(), adjacency.data(), &mesh);
    const std::vector<D3DMATRIX> bones = Pose();
    std::vector<D3DMATRIX> palette(kBones);
    for (auto _ : state) {
        for (DWORD b = 0; b < kBones; ++b)
            D3DMath_MatrixMultiply(palette[b], content.mBoneOffsets[b], bones[b]);
        skin->UpdateSkinnedMesh(palette.data(), mesh);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    mesh->Release();
    skin->Release();
}

// The same blend written out plainly, in the model's order of operations (the normal divided by
// its length, kept when the length is 0), so that both compute the same bits: p' = sum of
// w (p x M), n' likewise with the 3x3 part. Writes positions and normals, as the model does.
void PlainSkin(const McXMeshContent& content, const std::vector<D3DMATRIX>& palette,
               const std::vector<MtVertex>& source, std::vector<MtVertex>& target)
{
    for (DWORD v = 0; v < kVertices; ++v) {
        const MtVertex& s = source[v];
        float p[3] = {0, 0, 0}, n[3] = {0, 0, 0};
        for (DWORD i = content.mWeights.mFirst[v]; i < content.mWeights.mFirst[v + 1]; ++i) {
            const McXInfluence& influence = content.mWeights.mInfluences[i];
            const D3DMATRIX& m = palette[influence.mBone];
            for (int c = 0; c < 3; ++c) {
                p[c] += influence.mWeight * (s.x * m.m[0][c] + s.y * m.m[1][c] + s.z * m.m[2][c] + m.m[3][c]);
                n[c] += influence.mWeight * (s.nx * m.m[0][c] + s.ny * m.m[1][c] + s.nz * m.m[2][c]);
            }
        }
        const float length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        if (length > 0.0f)
            for (float& c : n)
                c /= length;
        MtVertex& t = target[v];
        t.x = p[0], t.y = p[1], t.z = p[2];
        t.nx = n[0], t.ny = n[1], t.nz = n[2];
    }
}

void PlainPalette(benchmark::State& state)
{
    const McXMeshContent content = Tube();
    const std::vector<D3DMATRIX> bones = Pose();
    std::vector<D3DMATRIX> palette(kBones);
    std::vector<MtVertex> source(kVertices);
    std::memcpy(source.data(), content.mVertices.data(), content.mVertices.size());
    std::vector<MtVertex> target = source;
    for (auto _ : state) {
        for (DWORD b = 0; b < kBones; ++b)
            D3DMath_MatrixMultiply(palette[b], content.mBoneOffsets[b], bones[b]);
        PlainSkin(content, palette, source, target);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
}

// Both sides once on the same pose: the ratio means something only if their bytes agree.
bool SameBits()
{
    const McXMeshContent content = Tube();
    auto* skin = new ID3DXSkinMesh(nullptr, 0, content);
    std::vector<DWORD> adjacency(content.mAdjacency.size());
    ID3DXMesh* mesh = nullptr;
    skin->GenerateSkinnedMesh(D3DXMESH_SYSTEMMEM, 0.0f, content.mAdjacency.data(), adjacency.data(), &mesh);
    const std::vector<D3DMATRIX> bones = Pose();
    std::vector<D3DMATRIX> palette(kBones);
    for (DWORD b = 0; b < kBones; ++b)
        D3DMath_MatrixMultiply(palette[b], content.mBoneOffsets[b], bones[b]);
    skin->UpdateSkinnedMesh(palette.data(), mesh);
    std::vector<MtVertex> source(kVertices);
    std::memcpy(source.data(), content.mVertices.data(), content.mVertices.size());
    std::vector<MtVertex> target = source;
    PlainSkin(content, palette, source, target);
    const bool same = std::memcmp(mesh->Vertices().data(), target.data(), kVertices * kStride) == 0;
    mesh->Release();
    skin->Release();
    return same;
}

} // namespace

BENCHMARK(ModelSkinning)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainPalette)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (!SameBits()) {
        std::fprintf(stderr, "the plain loop does not compute the model's vertices\n");
        return 1;
    }
    McRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double model = reporter.Time("ModelSkinning");
    const double plain = reporter.Time("PlainPalette");
    if (model > 0.0 && plain > 0.0)
        std::printf("model skinning time / plain palette loop time = %.3f\n", model / plain);
    benchmark::Shutdown();
    return 0;
}
