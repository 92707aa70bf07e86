// The GL device sends a render state only where it differs from what GL holds: after each draw
// of a run of state changes, GL itself (read back with glGet) must hold what the states say.
// Sets that repeat a value, sets of one member of a group sent together, a clear that opens the
// write masks behind the cache's back and a reset must all leave GL right.
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "platform/d3d/MfGLDevice.h"
#include "platform/d3d/MfGLRenderStates.h"

namespace {

// The test's triangle reaches no further than pixel 20 either way, so a 32 pixel target holds all
// of it.
constexpr UINT kSize = 32;
// Direct3D's colour write bits.
constexpr DWORD kWriteRed = 1, kWriteGreen = 2, kWriteAlpha = 8;

// What GL is asked for, in the order of MtGLHeld.
enum MeHeld : int {
    // The enumerators index MtGLHeld, while kHeldNames and kDefaults are filled by position. A
    // value added here needs its name and its default at the same place in those two lists, and a
    // reading in ReadGL, or the later entries are compared and reported under the wrong heading.
    kDepthTest,
    kDepthMask,
    kDepthFunc,
    kBlend,
    kBlendSource,
    kBlendDest,
    kBlendEquation,
    kCull,
    kCullFace,
    kPolygonMode,
    kShadeModel,
    // Held in hundredths, because MtGLHeld stores integers and a factor may be a fraction.
    kOffsetFactor,
    kOffsetFill,
    kOffsetLine,
    kOffsetPoint,
    kOffsetUnits,
    kStencilTest,
    kStencilFunc,
    kStencilRef,
    kStencilValueMask,
    kStencilFail,
    kStencilDepthFail,
    kStencilPass,
    kStencilWriteMask,
    // One bit for each channel, red lowest, packed by ReadGL so that a single comparison covers
    // all four.
    kColourMask,
    kDither,
    kHeldCount
};

// A list shorter than the enum still compiles and leaves null pointers at its end, which
// Differences would then append to a string.
const char* const kHeldNames[kHeldCount] = {"depth test",
                                            "depth mask",
                                            "depth function",
                                            "blend",
                                            "blend source",
                                            "blend destination",
                                            "blend equation",
                                            "cull",
                                            "cull face",
                                            "polygon mode",
                                            "shade model",
                                            "offset factor (hundredths)",
                                            "offset fill",
                                            "offset line",
                                            "offset point",
                                            "offset units",
                                            "stencil test",
                                            "stencil function",
                                            "stencil reference",
                                            "stencil value mask",
                                            "stencil fail",
                                            "stencil depth fail",
                                            "stencil pass",
                                            "stencil write mask",
                                            "colour mask (rgba bits)",
                                            "dither"};

using MtGLHeld = std::array<GLint, kHeldCount>;

// Only for names that answer with a single value: GL writes as many integers as the name has, and
// there is room for one here. The zero stays in place if GL rejects the name.
GLint Integer(GLenum name)
{
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// Asks GL itself and not the device, so a cache that wrongly believes a value was sent shows up as
// a difference. It needs the device's GL context to be current on this thread. It only reads, so
// calling it twice in a row gives the same answer.
MtGLHeld ReadGL()
{
    MtGLHeld held{};
    held[kDepthTest] = glIsEnabled(GL_DEPTH_TEST);
    GLboolean depthMask = GL_FALSE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
    held[kDepthMask] = depthMask;
    held[kDepthFunc] = Integer(GL_DEPTH_FUNC);
    held[kBlend] = glIsEnabled(GL_BLEND);
    // For the blend factors and the equation only the colour half is read; the alpha half takes no
    // part in the comparison.
    held[kBlendSource] = Integer(GL_BLEND_SRC_RGB);
    held[kBlendDest] = Integer(GL_BLEND_DST_RGB);
    held[kBlendEquation] = Integer(GL_BLEND_EQUATION_RGB);
    held[kCull] = glIsEnabled(GL_CULL_FACE);
    held[kCullFace] = Integer(GL_CULL_FACE_MODE);
    // GL may answer with two modes, one for front faces and one for back faces, so there must be
    // room for both. Only the first is compared.
    GLint polygon[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, polygon);
    held[kPolygonMode] = polygon[0];
    held[kShadeModel] = Integer(GL_SHADE_MODEL);
    GLfloat factor = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_FACTOR, &factor);
    // The cast cuts toward zero: a factor of 0.5 is held as 50, and anything under a hundredth is
    // lost.
    held[kOffsetFactor] = GLint(factor * 100.0f);
    held[kOffsetFill] = glIsEnabled(GL_POLYGON_OFFSET_FILL);
    held[kOffsetLine] = glIsEnabled(GL_POLYGON_OFFSET_LINE);
    held[kOffsetPoint] = glIsEnabled(GL_POLYGON_OFFSET_POINT);
    GLfloat units = 0.0f;
    glGetFloatv(GL_POLYGON_OFFSET_UNITS, &units);
    // Whole units are enough here, since the steps expect only 0, -2 and -5.
    held[kOffsetUnits] = GLint(units);
    held[kStencilTest] = glIsEnabled(GL_STENCIL_TEST);
    held[kStencilFunc] = Integer(GL_STENCIL_FUNC);
    held[kStencilRef] = Integer(GL_STENCIL_REF);
    // GL's masks can be wider than the eight bits compared here: one with every bit set reads back
    // as -1, and keeping the low byte turns it into the 0xFF that kDefaults expects.
    held[kStencilValueMask] = Integer(GL_STENCIL_VALUE_MASK) & 0xFF;
    held[kStencilFail] = Integer(GL_STENCIL_FAIL);
    held[kStencilDepthFail] = Integer(GL_STENCIL_PASS_DEPTH_FAIL);
    held[kStencilPass] = Integer(GL_STENCIL_PASS_DEPTH_PASS);
    held[kStencilWriteMask] = Integer(GL_STENCIL_WRITEMASK) & 0xFF;
    GLboolean colour[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, colour);
    // The order is that of Direct3D's write bits, so a step can expect the very number it set:
    // green and alpha give 2 + 8 = 0xA.
    held[kColourMask] = colour[0] | colour[1] << 1 | colour[2] << 2 | colour[3] << 3;
    held[kDither] = glIsEnabled(GL_DITHER);
    return held;
}

// Direct3D's defaults, in GL's terms: depth on and written, less-or-equal, no blend, counter-
// clockwise faces culled (GL's back faces, front being clockwise), solid and smooth, no bias, no
// stencil, every mask open, no dither.
constexpr MtGLHeld kDefaults = {GL_TRUE,  GL_TRUE, GL_LEQUAL, GL_FALSE,  GL_ONE,  GL_ZERO,  GL_FUNC_ADD,
                                GL_TRUE,  GL_BACK, GL_FILL,   GL_SMOOTH, 0,       GL_FALSE, GL_FALSE,
                                GL_FALSE, 0,       GL_FALSE,  GL_ALWAYS, 0,       0xFF,     GL_KEEP,
                                GL_KEEP,  GL_KEEP, 0xFF,      0xF,       GL_FALSE};

// What happens before a step's sets are made. A clear has to write through masks the states may
// have closed, so it changes GL without any render state changing.
enum class MeBefore { kNothing, kClear };

// One draw of the run. Neither the device's states nor the expected values are put back between
// steps, so each step builds on those before it, and moving, adding or removing one changes what
// the later ones start from.
struct MtCacheStep {
    const char* mName;
    MeBefore mBefore;
    // Applied in the order listed, before the draw. An empty list means that the draw follows with
    // the states left as they were.
    std::vector<std::pair<D3DRENDERSTATETYPE, DWORD>> mSets;
    // The draw's vertices carry a colour; without one, every pixel comes out opaque and a blend
    // that keeps an opaque source is left out.
    bool mColoured;
    // What GL must now hold that differs from the step before.
    std::vector<std::pair<MeHeld, GLint>> mChanged;
};

// The order matters. The blend destination, for example, goes from GL_ONE_MINUS_SRC_ALPHA to
// GL_SRC_COLOR and back, and each step names only the value that moves. Front faces are clockwise,
// so D3DCULL_CW is expected as GL_FRONT. With culling off the face is still expected to return to
// GL_BACK, which is why the counter-clockwise step after it lists only the cull switch. A step
// with an empty change list demands that GL stay exactly as the step before left it, even after a
// clear.
const MtCacheStep kSteps[] = {
    {"the defaults", MeBefore::kNothing, {}, true, {}},
    {"depth off and unwritten, greater, red and green and four stencil bits written",
     MeBefore::kNothing,
     {{D3DRS_ZENABLE, D3DZB_FALSE},
      {D3DRS_ZWRITEENABLE, FALSE},
      {D3DRS_ZFUNC, D3DCMP_GREATER},
      {D3DRS_COLORWRITEENABLE, kWriteRed | kWriteGreen},
      {D3DRS_STENCILWRITEMASK, 0x0F}},
     true,
     {{kDepthTest, GL_FALSE},
      {kDepthMask, GL_FALSE},
      {kDepthFunc, GL_GREATER},
      {kColourMask, 0x3},
      {kStencilWriteMask, 0x0F}}},
    {"the same values again",
     MeBefore::kNothing,
     {{D3DRS_ZENABLE, D3DZB_FALSE}, {D3DRS_ZWRITEENABLE, FALSE}, {D3DRS_ZFUNC, D3DCMP_GREATER}},
     true,
     {}},
    {"a clear opened the masks: the next draw closes them again", MeBefore::kClear, {}, true, {}},
    {"a clear, then the depth test back on",
     MeBefore::kClear,
     {{D3DRS_ZENABLE, D3DZB_TRUE}},
     true,
     {{kDepthTest, GL_TRUE}}},
    {"blend on, reverse subtract, clockwise culled, wireframe and flat",
     MeBefore::kNothing,
     {{D3DRS_ALPHABLENDENABLE, TRUE},
      {D3DRS_SRCBLEND, D3DBLEND_DESTCOLOR},
      {D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA},
      {D3DRS_BLENDOP, D3DBLENDOP_REVSUBTRACT},
      {D3DRS_CULLMODE, D3DCULL_CW},
      {D3DRS_FILLMODE, D3DFILL_WIREFRAME},
      {D3DRS_SHADEMODE, D3DSHADE_FLAT}},
     true,
     {{kBlend, GL_TRUE},
      {kBlendSource, GL_DST_COLOR},
      {kBlendDest, GL_ONE_MINUS_SRC_ALPHA},
      {kBlendEquation, GL_FUNC_REVERSE_SUBTRACT},
      {kCullFace, GL_FRONT},
      {kPolygonMode, GL_LINE},
      {kShadeModel, GL_FLAT}}},
    {"only the blend's destination",
     MeBefore::kNothing,
     {{D3DRS_DESTBLEND, D3DBLEND_SRCCOLOR}},
     true,
     {{kBlendDest, GL_SRC_COLOR}}},
    {"only the blend's source",
     MeBefore::kNothing,
     {{D3DRS_SRCBLEND, D3DBLEND_SRCALPHA}},
     true,
     {{kBlendSource, GL_SRC_ALPHA}}},
    {"a blend that keeps the source, drawn translucent",
     MeBefore::kNothing,
     {{D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA}, {D3DRS_BLENDOP, D3DBLENDOP_ADD}},
     true,
     {{kBlendDest, GL_ONE_MINUS_SRC_ALPHA}, {kBlendEquation, GL_FUNC_ADD}}},
    {"the same blend drawn opaque leaves blending out", MeBefore::kNothing, {}, false, {{kBlend, GL_FALSE}}},
    {"and drawn translucent again brings it back", MeBefore::kNothing, {}, true, {{kBlend, GL_TRUE}}},
    {"no culling, solid points",
     MeBefore::kNothing,
     {{D3DRS_CULLMODE, D3DCULL_NONE}, {D3DRS_FILLMODE, D3DFILL_POINT}},
     true,
     {{kCull, GL_FALSE}, {kCullFace, GL_BACK}, {kPolygonMode, GL_POINT}}},
    {"counter-clockwise culled",
     MeBefore::kNothing,
     {{D3DRS_CULLMODE, D3DCULL_CCW}},
     true,
     {{kCull, GL_TRUE}}},
    {"a depth bias of two",
     MeBefore::kNothing,
     {{D3DRS_ZBIAS, 2}},
     true,
     {{kOffsetFill, GL_TRUE}, {kOffsetLine, GL_TRUE}, {kOffsetPoint, GL_TRUE}, {kOffsetUnits, -2}}},
    {"a depth bias of five", MeBefore::kNothing, {{D3DRS_ZBIAS, 5}}, true, {{kOffsetUnits, -5}}},
    {"no depth bias",
     MeBefore::kNothing,
     {{D3DRS_ZBIAS, 0}},
     true,
     {{kOffsetFill, GL_FALSE}, {kOffsetLine, GL_FALSE}, {kOffsetPoint, GL_FALSE}, {kOffsetUnits, 0}}},
    {"a stencil test",
     MeBefore::kNothing,
     {{D3DRS_STENCILENABLE, TRUE},
      {D3DRS_STENCILFUNC, D3DCMP_EQUAL},
      {D3DRS_STENCILREF, 3},
      {D3DRS_STENCILMASK, 0x0F},
      {D3DRS_STENCILFAIL, D3DSTENCILOP_ZERO},
      {D3DRS_STENCILZFAIL, D3DSTENCILOP_INCR},
      {D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE}},
     true,
     {{kStencilTest, GL_TRUE},
      {kStencilFunc, GL_EQUAL},
      {kStencilRef, 3},
      {kStencilValueMask, 0x0F},
      {kStencilFail, GL_ZERO},
      {kStencilDepthFail, GL_INCR_WRAP},
      {kStencilPass, GL_REPLACE}}},
    {"only the stencil reference", MeBefore::kNothing, {{D3DRS_STENCILREF, 4}}, true, {{kStencilRef, 4}}},
    {"only the stencil mask",
     MeBefore::kNothing,
     {{D3DRS_STENCILMASK, 0x07}},
     true,
     {{kStencilValueMask, 0x07}}},
    {"only the stencil function",
     MeBefore::kNothing,
     {{D3DRS_STENCILFUNC, D3DCMP_NOTEQUAL}},
     true,
     {{kStencilFunc, GL_NOTEQUAL}}},
    {"only the stencil's fail",
     MeBefore::kNothing,
     {{D3DRS_STENCILFAIL, D3DSTENCILOP_INCRSAT}},
     true,
     {{kStencilFail, GL_INCR}}},
    {"only the stencil's depth fail",
     MeBefore::kNothing,
     {{D3DRS_STENCILZFAIL, D3DSTENCILOP_DECR}},
     true,
     {{kStencilDepthFail, GL_DECR_WRAP}}},
    {"only the stencil's pass",
     MeBefore::kNothing,
     {{D3DRS_STENCILPASS, D3DSTENCILOP_INVERT}},
     true,
     {{kStencilPass, GL_INVERT}}},
    {"only red written",
     MeBefore::kNothing,
     {{D3DRS_COLORWRITEENABLE, kWriteRed}},
     true,
     {{kColourMask, 0x1}}},
    {"only green and alpha written",
     MeBefore::kNothing,
     {{D3DRS_COLORWRITEENABLE, kWriteGreen | kWriteAlpha}},
     true,
     {{kColourMask, 0xA}}},
    {"all colour channels, dither",
     MeBefore::kNothing,
     {{D3DRS_COLORWRITEENABLE, 0xF}, {D3DRS_DITHERENABLE, TRUE}},
     true,
     {{kColourMask, 0xF}, {kDither, GL_TRUE}}},
    {"a clear between two draws of unchanged states", MeBefore::kClear, {}, true, {}},
};

// Gives an empty text when the two agree. Otherwise it adds one entry for each mismatch, such as "
// depth mask 1 (wanted 0);", with GL's constants shown as plain decimal numbers.
std::string Differences(const MtGLHeld& held, const MtGLHeld& expected)
{
    std::string text;
    for (int i = 0; i < kHeldCount; ++i)
        if (held[i] != expected[i])
            text += std::string(" ") + kHeldNames[i] + " " + std::to_string(held[i]) + " (wanted " +
                    std::to_string(expected[i]) + ");";
    return text;
}

// Must match D3DFVF_XYZRHW byte for byte: four floats, with the position already in screen pixels,
// so no transform has to be set.
struct MtPlainVertex {
    float x, y, z, rhw;
};

// The colour has to follow rhw directly, where D3DFVF_DIFFUSE places it; the stride handed to the
// draw is this type's size.
struct MtColourVertex {
    float x, y, z, rhw;
    D3DCOLOR colour;
};

// Has to run between BeginScene and EndScene. The picture does not matter and is never read; the
// draw is there because the states are checked in GL after it.
void Draw(IDirect3DDevice8* device, bool coloured)
{
    if (coloured) {
        // An alpha of 0x80 is 128 of 255, about half, so the source is translucent and a blend by
        // its alpha cannot be left out.
        const MtColourVertex triangle[3] = {
            {2, 2, 0.5f, 1, 0x80FF0000}, {20, 2, 0.5f, 1, 0x80FF0000}, {2, 20, 0.5f, 1, 0x80FF0000}};
        device->SetVertexShader(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(MtColourVertex)), D3D_OK);
    } else {
        // With no colour in the vertices Direct3D takes the diffuse colour as opaque white, which
        // gives an alpha of 255.
        const MtPlainVertex triangle[3] = {{2, 2, 0.5f, 1}, {20, 2, 0.5f, 1}, {2, 20, 0.5f, 1}};
        device->SetVertexShader(D3DFVF_XYZRHW);
        EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, sizeof(MtPlainVertex)), D3D_OK);
    }
}

// Goes through kSteps twice on one device, carrying the expected values along and comparing the
// whole of GL after each draw. A state that changes without being listed in its step therefore
// fails just as one that was not sent.
TEST(GLRenderStateCache, GLHoldsWhatTheStatesSayAfterEveryDraw)
{
    McGLDevice* device = McGLDevice::CreateHidden(kSize, kSize);
    if (device == nullptr)
        GTEST_SKIP() << "no display with OpenGL";
    // Twice: the second round starts from whatever the first left, after a reset.
    for (int round = 0; round < 2; ++round) {
        // Starts again from the defaults in each round, because Reset puts the render states back
        // to them. The last step leaves dither, blending and the stencil test on, so the first
        // step of round 1 fails if the reset does not reach GL.
        MtGLHeld expected = kDefaults;
        for (const MtCacheStep& step : kSteps) {
            SCOPED_TRACE(std::string(step.mName) + ", round " + std::to_string(round));
            // Comes before the step's sets, so a step may clear and then change a state, as the
            // one that turns the depth test back on does.
            if (step.mBefore == MeBefore::kClear)
                device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0xFF000000,
                              1.0f, 0);
            // Set again in every step, since the reset between the rounds drops them.
            device->SetRenderState(D3DRS_LIGHTING, FALSE);
            // Stage 0 passes on the diffuse alpha alone, so the vertices decide whether the draw
            // is opaque or translucent.
            device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
            device->SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_DIFFUSE);
            for (const auto& [state, value] : step.mSets)
                device->SetRenderState(state, value);
            ASSERT_EQ(device->BeginScene(), D3D_OK);
            Draw(device, step.mColoured);
            ASSERT_EQ(device->EndScene(), D3D_OK);
            // Written over the expected values of the step before, so whatever is not listed must
            // have stayed the same.
            for (const auto& [held, value] : step.mChanged)
                expected[held] = value;
            // The second reading is made only when the comparison fails.
            EXPECT_EQ(ReadGL(), expected) << Differences(ReadGL(), expected);
        }
        // Reset takes a pointer to parameters it may write to, so it is given a local variable.
        D3DPRESENT_PARAMETERS parameters = device->PresentParameters();
        ASSERT_EQ(device->Reset(&parameters), D3D_OK);
    }
    device->Release();
}

} // namespace
