// Filled rectangles, outlines and lines: what reaches the device.
#include "overlay/Hud/GfFilledRectangle.h"
#include "overlay/Hud/GfLine.h"
#include "tests/overlay/Hud/FlatPictureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Positions and colours filled rectangles, outlines and lines, renders them, and compares their
// fields and the calls the fixture's device recorded with worked values. Filled rectangles are
// checked through the world matrix: Corner carries a corner of the unit square through it, which
// shows where that corner lands. Outlines and lines are checked through LineLists, which picks the
// line-list draws out of the record. The record grows through a test, so each expected count or
// list includes the draws made before it.
class RectangleTest : public FlatPictureTest {
protected:
    // The primitive counts of the line lists drawn so far.
    std::vector<DWORD> LineLists() const
    {
        std::vector<DWORD> counts;
        for (const MtDeviceCall& call : mDevice->Calls())
            if (call.mCall == MeDeviceCall::kDrawPrimitive && call.mArgs[0] == D3DPT_LINELIST)
                counts.push_back(call.mArgs[2]);
        return counts;
    }
};

// Multiplies the row vector (u, v, z, 1) by the matrix, so the translation is read from the fourth
// row. There is no divide by w, which suits a world matrix of scale and translation only.
McPoint3d Corner(const D3DMATRIX& w, float u, float v, float z)
{
    return McPoint3d(u * w._11 + v * w._21 + z * w._31 + w._41, u * w._12 + v * w._22 + z * w._32 + w._42,
                     u * w._13 + v * w._23 + z * w._33 + w._43);
}

TEST_F(RectangleTest, AFilledRectangleDrawsItsFourCornersWhereTheyWereSet)
{
    const McAutoRefPtr<GcFilledRectangle> rectangle = new GcFilledRectangle;
    EXPECT_EQ(rectangle->mScale._11, 640.0f);
    EXPECT_EQ(rectangle->mTranslate._43, -7500.0f);
    EXPECT_EQ(rectangle->mVertexColors[3], 0xFF000000u);

    // The offset adds to both corners: 100 + 10 = 110, 50 - 5 = 45, 300 + 10 = 310 and 150 - 5 =
    // 145. The second rectangle is set there directly, and memcmp wants the same bits, not just
    // close values.
    rectangle->SetPosition(100, 50, 300, 150);
    rectangle->SetOffset(10, -5);
    const McAutoRefPtr<GcFilledRectangle> same = new GcFilledRectangle;
    same->SetPosition(110, 45, 310, 145);
    EXPECT_EQ(std::memcmp(&rectangle->mScale, &same->mScale, sizeof(McFastMatrix)), 0);
    EXPECT_EQ(std::memcmp(&rectangle->mTranslate, &same->mTranslate, sizeof(McFastMatrix)), 0);

    rectangle->SetColor(MtRGBABytes{255, 0, 0, 128});
    // The bytes are repacked as ARGB: alpha 128 is 0x80 and goes on top, then red 0xFF.
    EXPECT_EQ(rectangle->mVertexColors[1], 0x80FF0000u);
    rectangle->SetVertexColor(4, MtRGBABytes{1, 2, 3, 4});
    rectangle->SetVertexColor(2, MtRGBABytes{0, 0, 255, 0});
    EXPECT_EQ(rectangle->mVertexColors[2], 0x000000FFu);
    EXPECT_EQ(rectangle->mVertexColors[3], 0x80FF0000u) << "index 4 changes nothing";

    EXPECT_EQ(rectangle->Render(mNode), -1);
    EXPECT_EQ(Count(MeDeviceCall::kDrawPrimitive), 1u);
    EXPECT_EQ(Count(MeDeviceCall::kCreateVertexBuffer), 1u);
    // The first corner set is u = -0.5, v = +0.5, so v runs against the y of the rectangle: the
    // larger y, 145, belongs to v = -0.5.
    const McPoint3d first = Corner(World(), -0.5f, 0.5f, 0.0f);
    const McPoint3d third = Corner(World(), 0.5f, -0.5f, 0.0f);
    EXPECT_NEAR(first.mX, 110.0f, 1e-3f);
    EXPECT_NEAR(first.mY, 45.0f, 1e-3f);
    EXPECT_NEAR(third.mX, 310.0f, 1e-3f);
    EXPECT_NEAR(third.mY, 145.0f, 1e-3f);
    EXPECT_NEAR(first.mZ, -7500.0f, 1e-2f);

    // Mirrored corners still land where they were set.
    rectangle->SetPosition(300, 150, 100, 50);
    // With x from 300 to 100 the width is -200 about a centre of 200, so u = -0.5 gives 300. A
    // result of 300 and not 310 also shows that SetPosition drops the earlier offset.
    rectangle->Render(mNode);
    EXPECT_NEAR(Corner(World(), -0.5f, 0.5f, 0.0f).mX, 300.0f, 1e-3f);
}

TEST_F(RectangleTest, OutlinesAndLinesGoToTheRendererAsLines)
{
    const McAutoRefPtr<GcRectangle> outline = new GcRectangle;
    EXPECT_EQ(outline->mZDepth, -1.0f);
    outline->SetPosition(10, 20, 30, 40);
    outline->SetColor(MtRGBABytes{255, 255, 255, 0});
    EXPECT_EQ(outline->mColor.mAlpha, 0.0f);
    EXPECT_EQ(outline->mColor.mRed, 1.0f);
    EXPECT_EQ(outline->Render(mNode), -1);
    // The third recorded argument is the primitive count, so {4} means one draw call of four lines
    // and not four calls.
    EXPECT_EQ(LineLists(), std::vector<DWORD>{4}) << "the four edges in one call";

    const McAutoRefPtr<GcLine> line = new GcLine;
    line->SetPosition(5, 0, 0, 1, 2, 3);
    line->SetWidth(-4);
    EXPECT_EQ(line->mMin.mX, 5.0f) << "the points keep their order";
    EXPECT_EQ(line->Render(mNode), -1);
    EXPECT_EQ(LineLists(), (std::vector<DWORD>{4, 1}));

    // This comes last because the pointer is static and both pictures draw through it; the draws
    // above need it set.
    McRendererDirector::sCurrentRenderer = nullptr;
    EXPECT_EQ(outline->Render(mNode), -1);
    EXPECT_EQ(line->Render(mNode), -1);
    EXPECT_EQ(LineLists().size(), 2u) << "nothing without a renderer";
}

} // namespace
