#include "platform/xfile/MfXSkinning.h"

#include <cmath>
#include <cstring>

namespace {

struct Vector3 {
    float x, y, z;
};

Vector3 Load(const BYTE* at)
{
    Vector3 v;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void Store(BYTE* at, const Vector3& v)
{
    std::memcpy(at, &v, sizeof v);
}

} // namespace

void MrXSkinVertices(const McXSkinWeights& weights, std::span<const D3DMATRIX> bones, const BYTE* source,
                     BYTE* target, DWORD vertexCount, DWORD stride, bool hasNormal)
{
    for (DWORD v = 0; v < vertexCount; ++v) {
        const BYTE* in = source + std::size_t(v) * stride;
        BYTE* out = target + std::size_t(v) * stride;
        const DWORD first = weights.mFirst[v];
        const DWORD last = weights.mFirst[v + 1];
        const Vector3 p = Load(in);
        const Vector3 n = hasNormal ? Load(in + 12) : Vector3{0, 0, 0};
        if (first == last) {
            std::memcpy(out, in, hasNormal ? 24 : 12);
            continue;
        }
        Vector3 sp{0, 0, 0};
        Vector3 sn{0, 0, 0};
        for (DWORD i = first; i < last; ++i) {
            const float w = weights.mInfluences[i].mWeight;
            const float(&m)[4][4] = bones[weights.mInfluences[i].mBone].m;
            sp.x += w * (p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0]);
            sp.y += w * (p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1]);
            sp.z += w * (p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]);
            if (hasNormal) {
                sn.x += w * (n.x * m[0][0] + n.y * m[1][0] + n.z * m[2][0]);
                sn.y += w * (n.x * m[0][1] + n.y * m[1][1] + n.z * m[2][1]);
                sn.z += w * (n.x * m[0][2] + n.y * m[1][2] + n.z * m[2][2]);
            }
        }
        Store(out, sp);
        if (hasNormal) {
            const float length = std::sqrt(sn.x * sn.x + sn.y * sn.y + sn.z * sn.z);
            if (length > 0.0f)
                sn = {sn.x / length, sn.y / length, sn.z / length};
            Store(out + 12, sn);
        }
    }
}
