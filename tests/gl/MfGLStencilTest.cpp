// The stencil test the GL device answers on the processor: the reference and the stored value,
// both masked, compared by the render state's function, reference on the left.
#include "platform/d3d/MfGLRenderStates.h"

#include <gtest/gtest.h>

namespace {

struct MtStencilCase {
    DWORD function;
    bool below, equal, above; // the stored value 1, 2 and 3 against the reference 2
};

TEST(GLStencil, EachFunctionComparesTheMaskedReferenceWithTheMaskedValue)
{
    const MtStencilCase cases[] = {
        {D3DCMP_NEVER, false, false, false},      {D3DCMP_LESS, false, false, true},
        {D3DCMP_EQUAL, false, true, false},       {D3DCMP_LESSEQUAL, false, true, true},
        {D3DCMP_GREATER, true, false, false},     {D3DCMP_NOTEQUAL, true, false, true},
        {D3DCMP_GREATEREQUAL, true, true, false}, {D3DCMP_ALWAYS, true, true, true},
    };
    MtDeviceState state{};
    state.mRender[D3DRS_STENCILREF] = 2;
    state.mRender[D3DRS_STENCILMASK] = 0xFF;
    for (const MtStencilCase& c : cases) {
        SCOPED_TRACE(c.function);
        state.mRender[D3DRS_STENCILFUNC] = c.function;
        EXPECT_EQ(MrStencilPasses(state, 1), c.below);
        EXPECT_EQ(MrStencilPasses(state, 2), c.equal);
        EXPECT_EQ(MrStencilPasses(state, 3), c.above);
    }

    // Bits outside the mask take no part.
    state.mRender[D3DRS_STENCILFUNC] = D3DCMP_EQUAL;
    state.mRender[D3DRS_STENCILREF] = 0x12;
    state.mRender[D3DRS_STENCILMASK] = 0x0F;
    EXPECT_TRUE(MrStencilPasses(state, 0x32));
    EXPECT_FALSE(MrStencilPasses(state, 0x33));
}

} // namespace
