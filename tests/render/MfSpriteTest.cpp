/*
 * Tests sprites from construction to drawing: sizes and bounds, texture grid cells, tint, the
 * recorded world matrix, the choice between drawing now and waiting, and the model matrix that
 * turns the quad to the camera. Process records the matrix stack's top on the node, and Render
 * later needs that matrix along with a current renderer and camera. Render answers 100 to be
 * called again with the transparent bucket and -1 when nothing is left to do. CountingSprite
 * replaces the actual drawing to make that decision visible, while the matrix tests call
 * GetModelMatrix directly and compare with values worked out by hand or by ArcRotation.
 */
#include "SpriteTestSupport.h"

#include "foundation/MfIdentifier.h"
#include "render/MfSprite.h"

#include <cmath>
#include <string>

namespace {

// Counts its draws and notes the renderer's priority at the last one.
class CountingSprite : public McSprite {
public:
    using McSprite::McSprite;

    void DoRender() override
    {
        ++mDrawn;
        mDrawnAt = McRendererDirector::sCurrentRenderer->GetRenderPriority();
    }

    int mDrawn = 0;
    // Starts at -2 because -1 is itself a priority used in the tests.
    int mDrawnAt = -2;
};

// The row-vector matrix of the shortest turn from the unit vector a onto the unit vector b
// (Rodrigues), for vectors that are not opposite.
McMatrix ArcRotation(const McVector& a, const McVector& b)
{
    // The cross product of a and b is the turning axis; its length s is the sine of the angle and
    // the dot product c the cosine.
    const double k[3] = {double(a.mY) * b.mZ - double(a.mZ) * b.mY, double(a.mZ) * b.mX - double(a.mX) * b.mZ,
                         double(a.mX) * b.mY - double(a.mY) * b.mX};
    const double s = std::sqrt(k[0] * k[0] + k[1] * k[1] + k[2] * k[2]);
    const double c = double(a.mX) * b.mX + double(a.mY) * b.mY + double(a.mZ) * b.mZ;
    // Parallel vectors leave no axis to divide by and need no turn. Opposite vectors also give s =
    // 0 and would wrongly get the identity, hence the precondition.
    if (s < 1e-12)
        return kIdentityMatrix;
    const double u[3] = {k[0] / s, k[1] / s, k[2] / s};
    const double cross[3][3] = {{0, -u[2], u[1]}, {u[2], 0, -u[0]}, {-u[1], u[0], 0}};
    McMatrix m = kIdentityMatrix;
    for (int r = 0; r < 3; ++r)
        for (int col = 0; col < 3; ++col)
            // Column form c I + s [u]x + (1 - c) u u^T, transposed for row vectors.
            m[col][r] = float((r == col ? c : 0.0) + s * cross[r][col] + (1.0 - c) * u[r] * u[col]);
    return m;
}

McVector Turned(const McVector& v, const McMatrix& m)
{
    // The translation row is left out, so this is for directions and not for positions.
    return {v.mX * m[0][0] + v.mY * m[1][0] + v.mZ * m[2][0],
            v.mX * m[0][1] + v.mY * m[1][1] + v.mZ * m[2][1],
            v.mX * m[0][2] + v.mY * m[1][2] + v.mZ * m[2][2]};
}

McVector Unit(float x, float y, float z)
{
    // The vector must not be zero, since its length is the divisor.
    const float length = std::sqrt(x * x + y * y + z * z);
    return {x / length, y / length, z / length};
}

using SpriteTest = SpriteSceneTest;

TEST_F(SpriteTest, ConstructorsSetSizesBoundsAndMaterial)
{
    const McSprite plain;
    EXPECT_EQ(plain.mHalfWidth, 0.0f);
    EXPECT_EQ(plain.mHalfHeight, 0.0f);
    EXPECT_EQ(plain.mRepeatS, 1.0f);
    EXPECT_EQ(plain.mTransparentValue, 1.0f);
    EXPECT_EQ(plain.mGridCountX, 1u);
    EXPECT_EQ(plain.mGridCountY, 1u);
    EXPECT_TRUE(plain.mTextureName.empty());
    EXPECT_EQ(plain.mStyle, kBillboard);
    EXPECT_EQ(plain.mAlphaStyle, kBlend);
    EXPECT_EQ(plain.mBounder.mRadius, 0.0f);

    const McSprite sized(McFixedStringTemplate<255>("Root/tex.tga"), 4.0f, 2.0f);
    EXPECT_EQ(sized.mHalfWidth, 2.0f);
    EXPECT_EQ(sized.mHalfHeight, 1.0f);
    // The bounding sphere reaches the quad's corners: 2 squared plus 1 squared is 5.
    EXPECT_EQ(sized.mBounder.mRadiusSquared, 5.0f);
    EXPECT_FLOAT_EQ(sized.mBounder.mRadius, std::sqrt(5.0f));
    ExpectPointNear(sized.GetDefaultPosition(), 0, 0, 0, 0);
    EXPECT_STREQ(sized.mTextureName.c_str(), "Root/tex.tga");
    EXPECT_EQ(sized.mShininess, 15.0f);
    EXPECT_EQ(sized.mDiffuseColor.mGreen, 0.364964f);
    EXPECT_EQ(sized.mSpecularColor.mRed, 0.9f);
    EXPECT_EQ(sized.mSpecularColor.mAlpha, 1.0f);
    EXPECT_EQ(sized.mStyle, kBillboard);

    // 255 characters is the longest name that fits. The arguments have room for 300, so the
    // refusal of 256 comes from the sprite and not from building the argument.
    const std::string longest(255, 'a');
    EXPECT_EQ(McSprite(McFixedStringTemplate<300>(longest.c_str()), 1, 1).mTextureName.size(), 255u);
    try {
        McSprite(McFixedStringTemplate<300>((longest + "b").c_str()), 1, 1);
        // Reached only if the constructor did not throw.
        ADD_FAILURE() << "a texture name beyond 255 characters must be refused";
    } catch (const McCatchMessage& message) {
        EXPECT_EQ(message.mError, kOutOfRange);
    }
}

TEST_F(SpriteTest, GridCellsCountRowByRowFromTheFarEndOfT)
{
    struct Case {
        MtUInt16 columns, rows, cell;
        float offsetS, repeatS, offsetT, repeatT;
    };
    // The column is cell % columns and the row cell / columns, with offsetT = 1 - (row + 1) *
    // repeatT. Cell 5 of 4x2 is column 1, row 1, giving S 0.25 and T 1 - 2 * 0.5 = 0. Cell 9 falls
    // in row 2 and gives 1 - 3 * 0.5 = -0.5. With counts taken as 1, cell 3 is row 3 and gives 1 -
    // 4 = -3.
    const Case cases[] = {
        {4, 2, 5, 0.25f, 0.25f, 0.0f, 0.5f},
        {4, 2, 0, 0.0f, 0.25f, 0.5f, 0.5f},
        {4, 2, 3, 0.75f, 0.25f, 0.5f, 0.5f},
        // Beyond the grid: nothing clamps the row.
        {4, 2, 9, 0.25f, 0.25f, -0.5f, 0.5f},
        {1, 1, 0, 0.0f, 1.0f, 0.0f, 1.0f},
        // Counts of 0 left in the fields are taken as 1.
        {0, 0, 3, 0.0f, 1.0f, -3.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.columns << "x" << c.rows << " cell " << c.cell);
        McSprite sprite;
        sprite.mGridCountX = c.columns;
        sprite.mGridCountY = c.rows;
        sprite.SetGridToDraw(c.cell);
        EXPECT_FLOAT_EQ(sprite.mOffsetS, c.offsetS);
        EXPECT_FLOAT_EQ(sprite.mRepeatS, c.repeatS);
        EXPECT_FLOAT_EQ(sprite.mOffsetT, c.offsetT);
        EXPECT_FLOAT_EQ(sprite.mRepeatT, c.repeatT);
    }
}

TEST_F(SpriteTest, OpaqueWhiteSwitchesTheTintOffAndKeepsTheColour)
{
    McSprite sprite;
    // White with an alpha below 1 still counts as a tint; all four components must be 1 to switch
    // it off.
    sprite.SetColor(1.0f, 1.0f, 1.0f, 0.5f);
    EXPECT_TRUE(sprite.mDoColor);
    EXPECT_EQ(sprite.mDiffuseColor.mAlpha, 0.5f);
    sprite.SetColor(1.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_FALSE(sprite.mDoColor);
    // Still the alpha of the first call: switching the tint off returns without storing the new
    // colour.
    EXPECT_EQ(sprite.mDiffuseColor.mAlpha, 0.5f);
    sprite.SetColor(0.25f, 0.5f, 0.75f, 1.0f);
    EXPECT_TRUE(sprite.mDoColor);
    EXPECT_EQ(sprite.mDiffuseColor.mRed, 0.25f);
    EXPECT_EQ(sprite.mDiffuseColor.mBlue, 0.75f);
}

TEST_F(SpriteTest, ProcessRecordsTheStackTopOnceAndLeavesTheStack)
{
    McProcessManager& manager = mManager;
    const McMatrix top = Translation(1, 2, 3);
    manager.PushMatrix(top);
    McSprite* sprite = new McSprite;
    const McAutoRefPtr<McRenderNode> node = new McRenderNode(sprite);
    EXPECT_TRUE(sprite->Process(0.0, 0.0, node));
    ASSERT_NE(node->mWorldMatrix, nullptr);
    EXPECT_TRUE(node->mSetWorld);
    ExpectMatrixNear(*node->mWorldMatrix, top, 0.0f);
    // Process reads the top of the stack and must leave it there, or the siblings processed
    // afterwards would get a different matrix.
    ExpectMatrixNear(manager.GetWorldMatrix(), top, 0.0f);

    // A matrix recorded already in this pass stays.
    manager.PushMatrix(Translation(7, 7, 7));
    EXPECT_TRUE(sprite->Process(0.0, 0.0, node));
    ExpectMatrixNear(*node->mWorldMatrix, top, 0.0f);
    // One pop for each of the two pushes above, so that the fixture's manager is left balanced.
    manager.PopMatrix();
    manager.PopMatrix();
}

TEST_F(SpriteTest, OnlyTransparentBillboardsWaitForTheTransparentBucket)
{
    struct Case {
        MeSpriteStyle style;
        bool transparency, alphaChannel;
        int priority, result;
    };
    // A transparent billboard waits at every priority tried below 100, including -1 and 99, and
    // draws at 100. Either of the two flags is enough. A 2D sprite draws at once whatever its
    // flags say.
    const Case cases[] = {
        {kBillboard, true, false, 0, 100}, {kBillboard, false, true, -1, 100},
        {kBillboard, true, true, 99, 100}, {kBillboard, true, false, 100, -1},
        {kBillboard, false, false, 0, -1}, {k2D, true, true, 0, -1},
        {k2D, false, false, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.style) << c.transparency << c.alphaChannel << " at " << c.priority);
        // A new sprite for each case, so mDrawn starts from 0.
        CountingSprite* sprite = new CountingSprite;
        McRenderNode& node = Place(sprite, kIdentityMatrix);
        sprite->mStyle = c.style;
        sprite->mDoTransparency = c.transparency;
        sprite->mDoAlphaChannel = c.alphaChannel;
        mRenderer->mRenderPriority = c.priority;
        EXPECT_EQ(sprite->Render(&node), c.result);
        // Waiting and drawing exclude each other; a sprite that did both would be drawn twice in a
        // frame.
        EXPECT_EQ(sprite->mDrawn, c.result == -1 ? 1 : 0);
    }
}

TEST_F(SpriteTest, TheRendererDrawsATransparentBillboardWithTheTransparentBucket)
{
    CountingSprite* sprite = new CountingSprite;
    sprite->mDoAlphaChannel = true;
    McRenderNode& node = Place(sprite, kIdentityMatrix);
    // A whole pass of the renderer: the sprite first asks to wait, then is called again at
    // priority 100, and draws just that once.
    mRenderer->Render(&node);
    EXPECT_EQ(sprite->mDrawn, 1);
    EXPECT_EQ(sprite->mDrawnAt, 100);

    sprite->mStyle = k2D;
    mRenderer->Render(&node);
    // The count carries over from the first pass, so 2 means one further draw, this time at
    // priority 0.
    EXPECT_EQ(sprite->mDrawn, 2);
    EXPECT_EQ(sprite->mDrawnAt, 0);
}

TEST_F(SpriteTest, WithoutCameraOrWorldMatrixNothingIsDrawn)
{
    CountingSprite* sprite = new CountingSprite;
    McRenderNode& node = Place(sprite, kIdentityMatrix);
    // A node without a camera object in it, so the pointer is set but there is no camera to use.
    McCameraDirector::sCurrentCamera = new McRenderNode;
    // Here -1 means that there is nothing to come back for, not that something was drawn.
    EXPECT_EQ(sprite->Render(&node), -1);
    // The camera is put back first so that the missing world matrix is the reason for the next
    // result.
    McCameraDirector::sCurrentCamera = mCameraNode;
    node.mWorldMatrix = nullptr;
    EXPECT_EQ(sprite->Render(&node), -1);
    McRendererDirector::sCurrentRenderer = nullptr;
    EXPECT_EQ(sprite->Render(&node), -1);
    EXPECT_EQ(sprite->mDrawn, 0);
}

// Camera frames as row-vector matrices: rows are the images of x, y, z and the position.
const McMatrix kLookAlongMinusX = MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {10, 0, 0, 1}});
// Rolled a quarter turn about its view axis: its up is -x.
const McMatrix kRolled = MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 10, 1}});
// Flattens the view axis: the camera's forward has no length.
const McMatrix kNoForward = MakeMatrix({{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 1}});

TEST_F(SpriteTest, ModelMatricesFaceTheCamera)
{
    struct Case {
        const char* name;
        MeSpriteStyle style;
        McMatrix camera;
        bool cameraPlaced;
        McMatrix node;
        McMatrix expected;
    };
    // The facing point lies 1000 units behind the camera: one at x = 10 looking along -x gives
    // (1010, 0, 0), so a node at the origin turns its +z to +x. A billboard keeps the node's
    // position in the last row. The 2D depth is 10 - 1 - 0.01 = 8.99, with the near plane at 1,
    // and the camera's roll turns the quad but not the anchor's offset.
    const Case cases[] = {
        // The quad's +z turns toward the camera on +x.
        {"along -x", kBillboard, kLookAlongMinusX, true, kIdentityMatrix,
         MakeMatrix({{0, 0, -1, 0}, {0, 1, 0, 0}, {1, 0, 0, 0}, {0, 0, 0, 1}})},
        // The facing is already +z; the second turn brings the quad's up onto the camera's.
        {"rolled", kBillboard, kRolled, true, Translation(0, 0, -5),
         MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, -5, 1}})},
        // A zero forward faces (0, 0, -1): the facing point is (0, 0, -1000), seen from the
        // node along -x.
        {"no forward", kBillboard, kNoForward, true, Translation(1000, 0, -1000),
         MakeMatrix({{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {1000, 0, -1000, 1}})},
        // Exactly at the facing point (0, 0, 1010): no direction, so +z.
        {"at the facing point", kBillboard, Translation(0, 0, 10), true, Translation(0, 0, 1010),
         Translation(0, 0, 1010)},
        // An unplaced camera sits at the origin looking down -z: facing point (0, 0, 1000).
        {"unplaced camera", kBillboard, kIdentityMatrix, false, Translation(1000, 0, 1000),
         MakeMatrix({{0, 0, 1, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {1000, 0, 1000, 1}})},
        // Half-size (2, 1): the anchor is the node's (2, -1, 0) at 0.01 beyond the near plane.
        {"2D", k2D, Translation(0, 0, 10), true, Translation(2, 3, 0), Translation(4, 2, 8.99f)},
        {"2D rolled", k2D, kRolled, true, Translation(2, 3, 0),
         MakeMatrix({{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {4, 2, 8.99f, 1}})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        McSprite* sprite = new McSprite(McFixedStringTemplate<255>(""), 4.0f, 2.0f);
        sprite->mStyle = c.style;
        McRenderNode& node = Place(sprite, c.node);
        SetCameraWorld(c.camera);
        // Has to follow SetCameraWorld, which gives the camera its matrix for each case.
        if (!c.cameraPlaced)
            mCameraNode->mWorldMatrix = nullptr;
        McMatrix model;
        ASSERT_TRUE(sprite->GetModelMatrix(node, model));
        // Neighbouring floats near 1000 are about 6e-5 apart, so a much tighter tolerance would
        // fail on rounding.
        ExpectMatrixNear(model, c.expected, 1e-4f);
    }
}

TEST_F(SpriteTest, AnOffAxisBillboardTurnsTowardTheFacingPointThenUprights)
{
    McSprite* sprite = new McSprite;
    McRenderNode& node = Place(sprite, Translation(300, 400, 0));
    McMatrix model;
    ASSERT_TRUE(sprite->GetModelMatrix(node, model));

    // Camera at (0, 0, 10) looking down -z: facing point (0, 0, 1010).
    const McVector facing = Unit(-300, -400, 1010);
    const McMatrix first = ArcRotation(kZAxis, facing);
    // The first turn tilts the quad's up away from y, and this one brings it back. That moves the
    // normal off the exact facing direction, which has a y part, so upright wins over facing.
    const McMatrix second = ArcRotation(Turned(kYAxis, first), kYAxis);
    // With row vectors the leftmost factor acts first: turn to face, turn upright, then move to
    // the node. Any other order would swing the position round or change the tilt.
    ExpectMatrixNear(model, Multiply(Multiply(first, second), Translation(300, 400, 0)), 1e-5f);
    // The quad's up is the camera's.
    ExpectVectorNear(Turned(kYAxis, model), 0, 1, 0);
}

TEST_F(SpriteTest, ADrawRegistersTheTextureOnceWithoutADeviceTexture)
{
    Write("tex.tga", MakeTga(2, 2, 32));
    const McFixedStringTemplate<255> name("Root/tex.tga");
    McSprite* sprite = new McSprite(name, 1.0f, 1.0f);
    McRenderNode& node = Place(sprite, kIdentityMatrix);
    EXPECT_EQ(sprite->Render(&node), -1);
    // The second draw must find the first one's entry, filed under the hash of the name, and not
    // add another.
    EXPECT_EQ(sprite->Render(&node), -1);
    EXPECT_EQ(RegisteredTextures(), 1u);
    EXPECT_NE(McImageLoader::mTextures.find(MrHashString(name)), McImageLoader::mTextures.end());
    // Drawing registers the image but neither creates nor binds a texture on the device here.
    EXPECT_EQ(Count(MeDeviceCall::kCreateTexture), 0u);
    EXPECT_EQ(Count(MeDeviceCall::kSetTexture), 0u);

    // A sprite built without a texture name must add no entry, so the count stays at 1.
    McSprite* unnamed = new McSprite;
    McRenderNode& other = Place(unnamed, kIdentityMatrix);
    EXPECT_EQ(unnamed->Render(&other), -1);
    EXPECT_EQ(RegisteredTextures(), 1u);
}

} // namespace
