#include "platform/xfile/MfXSkinning.h"

#include <cmath>
#include <cstring>

namespace {

struct Vector3 {
    float x, y, z;
};

// Component by component, so that the vectors stay in registers: a vector copied whole through
// memcpy lives on the stack, and the blend's sums then wait on stores and reloads.
float LoadFloat(const BYTE* at)
{
    float f;
    std::memcpy(&f, at, sizeof f);
    return f;
}

Vector3 Load(const BYTE* at)
{
    return {LoadFloat(at), LoadFloat(at + 4), LoadFloat(at + 8)};
}

void Store(BYTE* at, const Vector3& v)
{
    std::memcpy(at, &v.x, sizeof v.x);
    std::memcpy(at + 4, &v.y, sizeof v.y);
    std::memcpy(at + 8, &v.z, sizeof v.z);
}

// One loop per vertex layout, so that no vertex tests the layout again.
template <bool kHasNormal>
void SkinVertices(const McXSkinWeights& weights, std::span<const D3DMATRIX> bones, const BYTE* source,
                  BYTE* target, DWORD vertexCount, DWORD stride)
{
    // Read once: the vertex stores may alias anything, so the compiler would reload them.
    const DWORD* firsts = weights.mFirst.data();
    const McXInfluence* influences = weights.mInfluences.data();
    const D3DMATRIX* matrices = bones.data();
    for (DWORD v = 0; v < vertexCount; ++v) {
        const BYTE* in = source + std::size_t(v) * stride;
        BYTE* out = target + std::size_t(v) * stride;
        const DWORD first = firsts[v];
        const DWORD last = firsts[v + 1];
        if (first == last) {
            std::memcpy(out, in, kHasNormal ? 24 : 12);
            continue;
        }
        const Vector3 p = Load(in);
        const Vector3 n = kHasNormal ? Load(in + 12) : Vector3{0, 0, 0};
        Vector3 sp{0, 0, 0};
        Vector3 sn{0, 0, 0};
        for (DWORD i = first; i < last; ++i) {
            const float w = influences[i].mWeight;
            const float(&m)[4][4] = matrices[influences[i].mBone].m;
            sp.x += w * (p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0]);
            sp.y += w * (p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1]);
            sp.z += w * (p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
            if (kHasNormal) {
                sn.x += w * (n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0]);
                sn.y += w * (n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1]);
                sn.z += w * (n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]);
            }
        }
        Store(out, sp);
        if (kHasNormal) {
            const float length = std::sqrt(sn.x * sn.x + sn.y * sn.y + sn.z * sn.z);
            if (length > 0.0f)
                sn = {sn.x / length, sn.y / length, sn.z / length};
            Store(out + 12, sn);
        }
    }
}

} // namespace

void MrXSkinVertices(const McXSkinWeights& weights, std::span<const D3DMATRIX> bones, const BYTE* source,
                     BYTE* target, DWORD vertexCount, DWORD stride, bool hasNormal)
{
    if (hasNormal)
        SkinVertices<true>(weights, bones, source, target, vertexCount, stride);
    else
        SkinVertices<false>(weights, bones, source, target, vertexCount, stride);
}
