/*
 * Projects a draw's vertices to back-buffer pixels and gathers the rectangle round them, rounded
 * outwards and cut to the viewport. Where the vertices cannot bound the picture, it gives the
 * whole viewport instead, so the answer errs towards too large.
 */
#include "platform/d3d/MfDrawBounds.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d/MfD3DMath.h"

namespace {

// Clip-space w below this counts as at the eye.
constexpr double kNearestW = 1e-6;

// The position of the draw's k-th vertex (counting indices for indexed draws).
D3DVECTOR VertexAt(const MtDrawCall& draw, UINT k)
{
    DWORD index = k;
    if (draw.mIndices != nullptr) {
        // A 16-bit index fills only the low two bytes on a little-endian processor, so the others
        // must be zero beforehand.
        index = 0;
        std::memcpy(&index, draw.mIndices + std::size_t(k) * draw.mIndexSize, draw.mIndexSize);
    }
    D3DVECTOR position;
    std::memcpy(&position, draw.mVertices + std::size_t(index) * draw.mStride, sizeof position);
    return position;
}

} // namespace

void MtPixelRect::Add(const MtPixelRect& other)
{
    // An empty rectangle's corners, (0, 0) by default, would otherwise stretch the union to the
    // origin.
    if (other.Empty())
        return;
    if (Empty()) {
        *this = other;
        return;
    }
    mX1 = std::min(mX1, other.mX1);
    mY1 = std::min(mY1, other.mY1);
    mX2 = std::max(mX2, other.mX2);
    mY2 = std::max(mY2, other.mY2);
}

MtPixelRect MrViewportRect(const D3DVIEWPORT8& viewport)
{
    // Widened before adding, so that X + Width cannot wrap at 32 bits.
    return {viewport.X, viewport.Y, std::int64_t(viewport.X) + viewport.Width,
            std::int64_t(viewport.Y) + viewport.Height};
}

MtPixelRect MrDrawBounds(const MtDrawCall& draw, const MtDeviceState& state)
{
    const MtPixelRect whole = MrViewportRect(state.mViewport);
    // A draw of no vertices is empty even for points and lines.
    if (draw.mType == D3DPT_POINTLIST || draw.mType == D3DPT_LINELIST || draw.mType == D3DPT_LINESTRIP ||
        draw.mVertexCount == 0)
        return draw.mVertexCount == 0 ? MtPixelRect{} : whole;
    const DWORD position = draw.mFVF & D3DFVF_POSITION_MASK;
    if (position != D3DFVF_XYZ && position != D3DFVF_XYZRHW)
        return whole;
    const bool pretransformed = position == D3DFVF_XYZRHW;
    D3DMATRIX toClip;
    D3DMath_MatrixMultiply(toClip, state.mWorld, state.mView);
    D3DMath_MatrixMultiply(toClip, toClip, state.mProjection);
    const double width = state.mViewport.Width, height = state.mViewport.Height;
    double left = INFINITY, top = INFINITY, right = -INFINITY, bottom = -INFINITY;
    for (UINT k = 0; k < draw.mVertexCount; ++k) {
        const D3DVECTOR p = VertexAt(draw, k);
        double x = p.x, y = p.y;
        if (!pretransformed) {
            const D3DMATRIX& m = toClip;
            const double w = double(p.x) * m._14 + double(p.y) * m._24 + double(p.z) * m._34 + m._44;
            // Negated so that a NaN w also takes the whole viewport.
            if (!(w > kNearestW))
                return whole;
            // Maps -1..1 onto the viewport: with X 0 and Width 640, a projected x of 0.5 gives 1.5
            // * 0.5 * 640 = 480. The y below is flipped, as clip space points up and rows count
            // down.
            x = state.mViewport.X +
                ((double(p.x) * m._11 + double(p.y) * m._21 + double(p.z) * m._31 + m._41) / w + 1.0) * 0.5 *
                    width;
            y = state.mViewport.Y +
                (1.0 - (double(p.x) * m._12 + double(p.y) * m._22 + double(p.z) * m._32 + m._42) / w) * 0.5 *
                    height;
        }
        // Pretransformed positions skip the w test, so this is their only check.
        if (!std::isfinite(x) || !std::isfinite(y))
            return whole;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    // Clamped while still a double, since converting a value out of the integer's range is
    // undefined.
    const auto inside = [](double value, std::int64_t low, std::int64_t high) {
        return std::int64_t(std::clamp(value, double(low), double(high)));
    };
    // A left of 10.4 and a right of 20.2 give 9 up to, not including, 22.
    MtPixelRect bounds{inside(std::floor(left) - 1.0, whole.mX1, whole.mX2),
                       inside(std::floor(top) - 1.0, whole.mY1, whole.mY2),
                       inside(std::ceil(right) + 1.0, whole.mX1, whole.mX2),
                       inside(std::ceil(bottom) + 1.0, whole.mY1, whole.mY2)};
    // A draw wholly off one side clamps to zero width at that edge; the default rectangle makes
    // such results compare equal.
    return bounds.Empty() ? MtPixelRect{} : bounds;
}
