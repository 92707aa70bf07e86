// The pixels a draw can cover, as the GL device works them out to keep stencil-tested draws
// inside what was marked.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/d3d/MfDrawBounds.h"

namespace {

// Direct3D's D3DFVF_XYZB1.
constexpr DWORD kPositionAndOneBlendWeight = 0x006;

// Three packed floats, 12 bytes in all, which is the stride the D3DFVF_XYZ draws below pass.
struct MtPosition {
    float x, y, z;
};

MtDeviceState Identity128()
{
    MtDeviceState state{};
    // With all three matrices the identity, x and y are already clip coordinates and w is 1, so
    // the expected pixels can be worked out by hand.
    for (D3DMATRIX* m : {&state.mWorld, &state.mView, &state.mProjection}) {
        *m = {};
        m->_11 = m->_22 = m->_33 = m->_44 = 1.0f;
    }
    state.mViewport = {0, 0, 128, 128, 0.0f, 1.0f};
    return state;
}

MtDrawCall Draw(D3DPRIMITIVETYPE type, DWORD fvf, UINT stride, const void* vertices, UINT count,
                const WORD* indices = nullptr)
{
    // Filled by position, so the values must keep the order of MtDrawCall's members. The index
    // size is the 2 bytes of a WORD, or 0 without indices.
    return {type,
            count,
            fvf,
            stride,
            nullptr,
            static_cast<const BYTE*>(vertices),
            nullptr,
            reinterpret_cast<const BYTE*>(indices),
            indices ? 2u : 0u,
            0,
            0};
}

} // namespace

TEST(DrawBoundsTest, CoversTheProjectedVerticesWithAPixelToSpareInsideTheViewport)
{
    const MtDeviceState state = Identity128();
    // Clip space straight onto the 128-pixel viewport: x -0.5..0.25 is 32..80, y 0.5..-0.25 is 32..80.
    const MtPosition triangle[3] = {{-0.5f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.5f}, {-0.5f, -0.25f, 0.5f}};
    // x -3 lands on pixel (-3 + 1) * 64 = -128, so the left edge is expected to stop at the
    // viewport's 0.
    const MtPosition offScreen[3] = {{-3.0f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.5f}, {-0.5f, -0.25f, 0.5f}};
    const MtPosition behindEye[3] = {{0.0f, 0.0f, 0.5f}, {0.1f, 0.0f, 0.5f}, {0.0f, 0.1f, 0.5f}};
    // Already in pixels, 20 bytes a vertex. Fractions round outwards before the spare pixel is
    // added: 10.5 gives 10 - 1 = 9, and 60.2 gives 61 + 1 = 62.
    const float screen[4][5] = {
        {10.5f, 20, 0, 1, 0}, {40, 20, 0, 1, 0}, {10.5f, 60.2f, 0, 1, 0}, {40, 60.2f, 0, 1, 0}};
    // Indices pick the second and third vertices of four and one more: the first and last stay out.
    const MtPosition picked[5] = {
        {-1, 1, 0.5f}, {-0.5f, 0.5f, 0.5f}, {0.25f, 0.5f, 0.5f}, {-0.5f, -0.25f, 0.5f}, {1, -1, 0.5f}};
    const WORD indices[3] = {1, 2, 3};
    // w grows with y (0.5 y + 1): the top corners divide by 1.25, the bottom one by 0.875.
    MtDeviceState leaning = state;
    // Vectors are rows, so _24 carries y into w. Top left: -0.5 / 1.25 = -0.4 is pixel 38.4.
    // Bottom: -0.5 / 0.875 = -0.571 is 27.4, so the left edge is 27 - 1 = 26.
    leaning.mWorld._24 = 0.5f;
    MtDeviceState behind = state;
    behind.mWorld._44 = -1.0f; // every w negative
    // Negative w, blend weights and points are expected to give the whole viewport, the widest
    // answer, while a draw of no vertices gives an empty rectangle. The blend weight case steps 16
    // bytes through picked, reading 48 of its 60.
    const struct {
        const char* name;
        MtDrawCall draw;
        const MtDeviceState& state;
        MtPixelRect expected;
    } cases[] = {
        {"transformed", Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, triangle, 3), state, {31, 31, 81, 81}},
        {"in perspective", Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, triangle, 3), leaning, {26, 37, 78, 84}},
        {"cut at the viewport",
         Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, offScreen, 3),
         state,
         {0, 31, 81, 81}},
        {"behind the eye", Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, behindEye, 3), behind, {0, 0, 128, 128}},
        {"pretransformed", Draw(D3DPT_TRIANGLESTRIP, D3DFVF_XYZRHW, 20, screen, 4), state, {9, 19, 41, 62}},
        {"indexed", Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, picked, 3, indices), state, {31, 31, 81, 81}},
        {"blend weights",
         Draw(D3DPT_TRIANGLELIST, kPositionAndOneBlendWeight, 16, picked, 3),
         state,
         {0, 0, 128, 128}},
        {"points", Draw(D3DPT_POINTLIST, D3DFVF_XYZ, 12, triangle, 3), state, {0, 0, 128, 128}},
        {"nothing", Draw(D3DPT_TRIANGLELIST, D3DFVF_XYZ, 12, triangle, 0), state, {}},
    };
    for (const auto& c : cases) {
        const MtPixelRect bounds = MrDrawBounds(c.draw, c.state);
        EXPECT_EQ(bounds, c.expected)
            << c.name << ": " << bounds.mX1 << "," << bounds.mY1 << " to " << bounds.mX2 << "," << bounds.mY2;
    }
}

TEST(DrawBoundsTest, AddingGrowsToHoldBothAndIgnoresEmptyRectangles)
{
    MtPixelRect marks;
    marks.Add({});
    EXPECT_TRUE(marks.Empty());
    marks.Add({10, 20, 30, 40});
    EXPECT_EQ(marks, (MtPixelRect{10, 20, 30, 40}));
    marks.Add({5, 30, 12, 50});
    // Zero width makes this one empty. Were it counted, the right edge would move to 100 and the
    // bottom to 120.
    marks.Add({100, 100, 100, 120});
    EXPECT_EQ(marks, (MtPixelRect{5, 20, 30, 50}));
}
