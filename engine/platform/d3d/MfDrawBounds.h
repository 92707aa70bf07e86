#pragma once
// The pixels of the back buffer a draw can cover, worked out on the processor from its
// vertices: the GL device keeps a draw that only shows where the stencil was marked inside the
// pixels the marking draws could cover.

#include <cstdint>

#include "platform/d3d/MfDirect3DDevice8.h"

// Pixels from (mX1, mY1) up to but not including (mX2, mY2), rows counted from the top.
struct MtPixelRect {
    std::int64_t mX1 = 0, mY1 = 0, mX2 = 0, mY2 = 0;

    bool Empty() const { return mX1 >= mX2 || mY1 >= mY2; }
    // The smallest rectangle holding both.
    void Add(const MtPixelRect& other);
    bool operator==(const MtPixelRect&) const = default;
};

// The viewport's pixels.
MtPixelRect MrViewportRect(const D3DVIEWPORT8& viewport);

// The pixels the draw's primitives can cover, with a pixel to spare on each side, inside the
// viewport: the whole viewport when a vertex lies at or behind the eye (its projection wraps
// round), the primitives are points or lines (which are drawn wider than their vertices) or the
// positions carry blend weights.
MtPixelRect MrDrawBounds(const MtDrawCall& draw, const MtDeviceState& state);
