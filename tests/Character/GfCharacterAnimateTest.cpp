// The animation pass: bone matrices of a small hierarchy against products worked out by hand,
// the four root placements against an independent double-precision model of their products,
// the vine's turning, the swim attitude, and the ground point below the character.
#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMorphModel.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "foundation/MfContextManager.h"
#include "render/MfDrawableModel.h"
#include "render/MfModelHierarchy.h"
#include "tests/foundation/MfFileFixture.h"
#include "tests/support/GfMotionWorld.h"
#include "tools/anim/MfAnimationWriter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using Rows = std::array<std::array<double, 4>, 4>;

// The model of the products: plain doubles, rotations exactly as the device helpers define
// them.
Rows Identity()
{
    return {{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
}
// Points are row vectors here, so in Mul(a, b) the left factor acts first and a translation sits
// in the fourth row. The result starts at zero because each element is summed up over k.
Rows Mul(const Rows& a, const Rows& b)
{
    Rows q{};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            for (int k = 0; k < 4; ++k)
                q[r][c] += a[r][k] * b[k][c];
    return q;
}
// A positive angle turns y towards z. At -kHalfPi row 1 becomes about (0, 0, -1) and row 2 about
// (0, 1, 0), so a model whose up axis is z ends with y up. The expected root products use exactly
// this turn.
Rows RotX(double a)
{
    Rows m = Identity();
    m[1][1] = std::cos(a), m[1][2] = std::sin(a), m[2][1] = -std::sin(a), m[2][2] = std::cos(a);
    return m;
}
// The minus sign sits in row 0 here, not in the lower row as in RotX and RotZ: a positive angle
// turns z towards x, and x towards -z. Swapping the signs would mirror the yaw in all the expected
// products.
Rows RotY(double a)
{
    Rows m = Identity();
    m[0][0] = std::cos(a), m[0][2] = -std::sin(a), m[2][0] = std::sin(a), m[2][2] = std::cos(a);
    return m;
}
Rows RotZ(double a)
{
    Rows m = Identity();
    m[0][0] = std::cos(a), m[0][1] = std::sin(a), m[1][0] = -std::sin(a), m[1][1] = std::cos(a);
    return m;
}
Rows Scale(double s)
{
    Rows m = Identity();
    m[0][0] = m[1][1] = m[2][2] = s;
    return m;
}
Rows Move(double x, double y, double z)
{
    Rows m = Identity();
    m[3][0] = x, m[3][1] = y, m[3][2] = z;
    return m;
}
// Takes its argument by value, so the caller's matrix keeps its translation. Clearing it in the
// middle of a product matters: what was moved before is dropped, while factors multiplied on
// afterwards can still move the result.
Rows WithoutMove(Rows m)
{
    m[3][0] = m[3][1] = m[3][2] = 0;
    return m;
}

McFastMatrix Fast(const Rows& rows)
{
    McFastMatrix m;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            m.m[r][c] = float(rows[r][c]);
    return m;
}

// The tolerance is absolute and covers the gap between the float matrices and the double model.
// Row and column are printed from 1, one right after the other, so "23" names the element _23.
void ExpectNear(const McFastMatrix& actual, const Rows& expected, const char* what)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual.m[r][c], expected[r][c], 1e-5) << what << " element " << r + 1 << c + 1;
}

// Compares without tolerance, row by row from a flat list: index 6 is row 1, column 2 and is
// reported as 23. Zero and minus zero compare equal, so the sign of a zero is not checked.
void ExpectExact(const McFastMatrix& actual, const std::array<float, 16>& expected, const char* what)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(actual.m[i / 4][i % 4], expected[i]) << what << " element " << i / 4 + 1 << i % 4 + 1;
}

// The float nearest to a quarter turn, widened to double. It lies slightly above the true value,
// so its cosine is about -4.37e-8 and not 0; using the exact double would shift the model away
// from the float code by that much.
constexpr double kHalfPi = 1.5707963705062866;
// All the characters here share this identifier, and input state is looked up by it from a static
// registry. Each test or loop pass therefore removes the provider when done, or the next character
// would start with the previous one's state.
constexpr McIdentifier kController{MrFourCC("cnt7")};

// A character with a hierarchy of the given parents and bind matrices, its skin slots mapped,
// an animation player with nothing to play (every bone plays the identity) and a move
// interpreter at the origin.
class PoseTest : public ::testing::Test {
protected:
    // Parents and binds are both indexed by bone and must have the same length. The call replaces
    // mCharacter, so flags, adjustments and pointers set on the earlier character are gone and
    // have to be set again after each Build.
    void Build(std::vector<MtULong> parents, std::vector<McFastMatrix> binds, std::vector<MtLong> map)
    {
        McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
        hierarchy->mNumBones = MtULong(parents.size());
        hierarchy->mBoneHierarchyTable = parents;
        hierarchy->mMatrixList = binds;
        // A bone that names itself as its parent is the root. With parents {1, 1, kNotInHierarchy,
        // 0} that is bone 1, so the root need not be the first bone.
        for (MtULong i = 0; i < parents.size(); ++i)
            if (parents[i] == i)
                hierarchy->mRootBoneIndex = i;
        hierarchy->mIsLoaded = true;
        mCharacter = new GcCharacter;
        McAutoRefPtr<McDrawableModel> model = new McDrawableModel;
        model->mIsLoaded = 1;
        model->SetModelHierarchy(hierarchy);
        mCharacter->mpModel = model;
        mCharacter->mNumMatrices = MtULong(parents.size());
        mCharacter->mMatrixList.resize(parents.size());
        mCharacter->mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, 0);
        // The index is a bone of the hierarchy and the value is the matrix it fills in the skin's
        // order; -1 means none. {2, 0, -1, 3} sends bone 0 to matrix 2, bone 1 to matrix 0, bone 3
        // to matrix 3 and bone 2 nowhere. Entries past the given map become -1.
        for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
            mCharacter->mMatrixMapTable[slot] = slot < map.size() ? map[slot] : -1;
        mCharacter->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
        mCharacter->mMoveInterpreter->mZirivuv = new GcZorvZirivuv("");
        mCharacter->mControllerID = kController;
    }
    void TearDown() override { McContextManager::RemoveContextProvider(kController); }

    void Adjust(MtULong bone, const Rows& matrix)
    {
        mCharacter->mBoneAdjustments.push_back({Fast(matrix), bone});
    }
    void SetState(McIdentifier state)
    {
        McContextManager::GetContextProvider(kController, true)->SetCurrent(state);
    }
    // Matrix 0 is the root's because the tests that call this build a single bone with the map
    // {0}.
    McFastMatrix& Root() { return mCharacter->mMatrixList[0]; }

    McAutoRefPtr<GcCharacter> mCharacter;
};

TEST_F(PoseTest, BonesEndAsWorldMatricesInSkinOrder)
{
    // Root 1; bone 0 hangs under it and bone 3 under bone 0; bone 2 is outside the tree and the
    // skin has no slot for it; skin slot 1 belongs to no bone.
    Build({1, 1, McModelHierarchy::kNotInHierarchy, 0},
          {Fast(Move(1, 0, 0)), Fast(Move(0, 2, 0)), Fast(Move(9, 9, 9)), Fast(Move(0, 0, 3))},
          {2, 0, -1, 3});
    Adjust(3, Rows{{{0, 1, 0, 0}, {-1, 0, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}}); // a quarter turn about z
    // Bone 2 has a scale of 2 and a bind move of (9, 9, 9). Being outside the tree, it should show
    // just the scale in the shadow's copy and appear nowhere in the skin's list.
    Adjust(2, Scale(2));
    mCharacter->mMoveInterpreter->mPosition = McPoint3d(10, 20, 30);
    mCharacter->mShadowType = GcCharacter::MODEL_SHADOW;
    mCharacter->mShadowMatrixList.resize(4);
    mCharacter->mShadowMatrixCount = 4;
    mCharacter->Animate(5.0, 0.01);

    const float c = float(std::cos(-1.5707963705062866f));
    // The exact comparisons below hold only if the math library rounds this cosine as expected.
    // Stopping here points to the cause instead of a list of matrix mismatches.
    ASSERT_EQ(c, -4.371139e-08f);
    // The root's bind move (0, 2, 0) is turned to (0, 2c, -2) and then placed at (10, 20, 30),
    // giving (10, 20, 28). The tiny 2c vanishes when it is added to 20 in float, so 20 is exact.
    ExpectExact(mCharacter->mMatrixList[0], {1, 0, 0, 0, 0, c, -1, 0, 0, 1, c, 0, 10, 20, 28, 1}, "root");
    ExpectExact(mCharacter->mMatrixList[1], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                "unmapped slot");
    // Bone 0 adds its own (1, 0, 0) under the root. The turn about x leaves that direction alone,
    // so 10 becomes 11 and the rest of the root's matrix is kept.
    ExpectExact(mCharacter->mMatrixList[2], {1, 0, 0, 0, 0, c, -1, 0, 0, 1, c, 0, 11, 20, 28, 1}, "bone 0");
    // Bone 3 moves by (0, 0, 3) under bone 0. The root's turn carries z into y, so the move
    // becomes about (0, 3, 0) and the height goes from 20 to 23. This fails if a child is combined
    // before its parent is in world space.
    ExpectExact(mCharacter->mMatrixList[3], {0, c, -1, 0, -1, 0, 0, 0, 0, 1, c, 0, 11, 23, 28, 1}, "bone 3");
    EXPECT_EQ(mCharacter->mCurrentTime, 5.0);

    // The model shadow's copy: hierarchy order, root turned but not placed, no parents.
    ExpectExact(mCharacter->mShadowMatrixList[0], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 1, 0, 0, 1},
                "shadow 0");
    // The same turned root as above but without the position, so 2c is not rounded away and has to
    // be expected in full. Shadow 0 and shadow 3 show their own local moves, which proves that no
    // parent was multiplied in.
    ExpectExact(mCharacter->mShadowMatrixList[1], {1, 0, 0, 0, 0, c, -1, 0, 0, 1, c, 0, 0, 2 * c, -2, 1},
                "shadow root");
    ExpectExact(mCharacter->mShadowMatrixList[2], {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1},
                "shadow 2");
    ExpectExact(mCharacter->mShadowMatrixList[3], {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 3, 1},
                "shadow 3");
}

// How far one pass of 0.1 s moves the player's time on, by the character's time conditions.
class AnimationStepTest : public MfFileFixture {};

TEST_F(AnimationStepTest, FrozenSlowedRatedAndMorphingCharactersPlayTheirOwnSteps)
{
    const McIdentifier anim(MrFourCC("walk"));
    Write("anims/walk.bkd", MrWriteBKD(MtAnimation{60, {}}));
    // The advance is 0.1 times the rate, halved when mIsBrono is set, and 0 when the character is
    // frozen, the player is stopped or a morph is running. "slowed at a rate" gives 0.1 * 3 / 2 =
    // 0.15. A morph counts as running only with both targetMorph and morphOn, which the last two
    // rows check one at a time.
    struct Case {
        const char* what;
        bool frozen, brono, playing, targetMorph, morphOn;
        float rate;
        float advance;
    } cases[] = {
        {"plain", false, false, true, false, false, 1.0f, 0.1f},
        {"rate", false, false, true, false, false, 2.0f, 0.2f},
        {"slowed", false, true, true, false, false, 1.0f, 0.05f},
        {"slowed at a rate", false, true, true, false, false, 3.0f, 0.15f},
        {"frozen", true, false, true, false, false, 1.0f, 0.0f},
        {"frozen and slowed", true, true, true, false, false, 1.0f, 0.0f},
        {"stopped", false, false, false, false, false, 1.0f, 0.0f},
        {"morphing", false, false, true, true, true, 1.0f, 0.0f},
        {"morph model at rest", false, false, true, true, false, 1.0f, 0.1f},
        {"morph on but no target morph", false, false, true, false, true, 1.0f, 0.1f},
    };
    for (const Case& c : cases) {
        const McAutoRefPtr<GcCharacter> character = new GcCharacter;
        const McAutoRefPtr<McModelHierarchy> hierarchy = new McModelHierarchy;
        hierarchy->mNumBones = 1;
        hierarchy->mBoneHierarchyTable = {0};
        hierarchy->mMatrixList = {McFastMatrix::Identity()};
        hierarchy->mIsLoaded = true;
        const McAutoRefPtr<McDrawableModel> model = new McDrawableModel;
        model->mIsLoaded = 1;
        model->SetModelHierarchy(hierarchy);
        character->mpModel = model;
        character->mNumMatrices = 1;
        character->mMatrixList.assign(1, McFastMatrix::Identity());
        character->mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, 0);
        for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
            character->mMatrixMapTable[slot] = slot == 0 ? 0 : -1;
        character->mMoveInterpreter = new GcCharacterMoveInterpreter(kController, 0);
        character->mControllerID = kController;
        GcZorvZirivuv* player = new GcZorvZirivuv("Root/anims/");
        character->mMoveInterpreter->mZirivuv = player;
        // Loading comes before activating, and activating alone must not start the clock: the
        // "stopped" row leaves out Play and expects no advance.
        player->LoadAnimation(kController, anim);
        player->ActivateAnimation(anim);
        if (c.playing)
            player->Play();
        character->mIsFrozen = c.frozen;
        character->mIsBrono = c.brono;
        character->mAnimationRate = c.rate;
        character->mHasTargetMorph = c.targetMorph;
        character->mMorphModel = new GcMorphModel(kController);
        character->mMorphModel->morphOn = c.morphOn;

        character->Animate(1.0, 0.1);
        EXPECT_NEAR(player->GetTime(), c.advance, 1e-6f) << c.what;
        // This fixture lacks PoseTest's TearDown, so the provider is removed here after each case.
        McContextManager::RemoveContextProvider(kController);
    }
}

TEST_F(PoseTest, UnusableBodiesKeepTheirMatricesAndStillFindTheGround)
{
    Build({0, 0}, {Fast(Identity()), Fast(Identity())}, {0, 1});
    const McFastMatrix marker = Fast(Move(7, 7, 7));
    // Holds the model while variant 0 takes it away from the character, so that it can be put back
    // at the end of the pass.
    McAutoRefPtr<McDrawableModel> model = mCharacter->mpModel;
    const McAutoRefPtr<McModelHierarchy> hierarchy = model->GetModelHierarchy();
    for (int variant = 0; variant < 3; ++variant) {
        // Variant 1 lowers this count to 1. Without the reset, variant 2 would be turned away for
        // the count and would not show what a missing hierarchy does.
        mCharacter->mNumMatrices = 2;
        mCharacter->mMatrixList[0] = mCharacter->mMatrixList[1] = marker;
        if (variant == 0)
            mCharacter->mpModel = nullptr; // the model failed to load
        if (variant == 1)
            mCharacter->mNumMatrices = 1; // a hierarchy larger than the list
        if (variant == 2)
            model->SetModelHierarchy(nullptr);
        // A start value other than 0 proves that the ground search ran and wrote its result even
        // though the bones were skipped.
        mCharacter->mShadowPos = McPoint3d(1, 1, 1);
        mCharacter->Animate(2.0, 0.01);
        for (int i = 0; i < 2; ++i)
            ExpectExact(mCharacter->mMatrixList[i], {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 7, 7, 7, 1}, "kept");
        EXPECT_EQ(mCharacter->mCurrentTime, 2.0);
        EXPECT_EQ(mCharacter->mShadowPos.mY, 0.0f) << variant; // no ground within reach
        mCharacter->mpModel = model;
        model->SetModelHierarchy(hierarchy);
    }
}

TEST_F(PoseTest, RootPlacementsFollowTheirOwnOrders)
{
    // The bind matrix is the identity, so this adjustment is the root's whole animated pose. The
    // angles and moves all differ, so a wrong order of factors gives a visibly different matrix.
    const Rows animated = Mul(RotY(0.25), Move(1, 2, 3));
    const Rows holder = Mul(RotX(0.4), Move(5, 6, 7));
    const Rows vine = Mul(RotZ(0.6), Move(-2, 8, 1));
    const Rows turned = Mul(animated, RotX(-kHalfPi));
    const Rows s = Scale(2), y = RotY(0.5), x = RotX(0.3), z = RotZ(0.7), p = Move(10, 20, 30);
    struct Case {
        const char* what;
        McIdentifier state;
        bool carried, onVine;
        float scale;
        Rows expected;
    };
    // A free character is scaled, then turned about y, x and z; under AI input the order is z, x,
    // y. Carried, it drops its own move, has the quarter turn undone and takes the holder's
    // matrix, without scale, angles or position. On a vine it is turned 15 degrees about y, loses
    // its move and takes the vine's matrix. Carrying wins when both apply.
    const Case cases[] = {
        {"free", kNormalInput, false, false, 2.0f, Mul(Mul(Mul(Mul(Mul(turned, s), y), x), z), p)},
        {"free at scale 1", kNoContext, false, false, 1.0f, Mul(Mul(Mul(Mul(turned, y), x), z), p)},
        {"ai", kAIInput, false, false, 2.0f, Mul(Mul(Mul(Mul(Mul(turned, s), z), x), y), p)},
        {"carried", kAIInput, true, false, 2.0f, Mul(Mul(WithoutMove(turned), RotX(kHalfPi)), holder)},
        {"carried and on a vine", kNormalInput, true, true, 2.0f,
         Mul(Mul(WithoutMove(turned), RotX(kHalfPi)), holder)},
        {"on a vine", kAIInput, false, true, 2.0f, Mul(WithoutMove(Mul(turned, RotY(0.2617994))), vine)},
    };
    for (const Case& c : cases) {
        Build({0}, {Fast(Identity())}, {0});
        Adjust(0, animated);
        // The character keeps bare pointers to these two matrices, so they have to be alive when
        // Animate runs.
        McFastMatrix holderMatrix = Fast(holder), vineMatrix = Fast(vine);
        mCharacter->mHolderMatrix = c.carried ? &holderMatrix : nullptr;
        mCharacter->mVineHolderMatrix = c.onVine ? &vineMatrix : nullptr;
        mCharacter->mOrientOffset = 0.0f;
        if (c.state != kNoContext)
            SetState(c.state);
        mCharacter->mMoveInterpreter->mEulerAngles = McPoint3d(0.3f, 0.5f, 0.7f);
        mCharacter->mMoveInterpreter->mScale = c.scale;
        mCharacter->mMoveInterpreter->mPosition = McPoint3d(10, 20, 30);
        mCharacter->Animate(0.0, 0.01);
        ExpectNear(Root(), c.expected, c.what);
        // The vine's turn advances by one step of 15 degrees in this single pass, but only if the
        // vine really placed the character. Being carried leaves the offset at 0 even with a vine
        // matrix set.
        EXPECT_EQ(mCharacter->mOrientOffset, c.onVine && !c.carried ? 0.2617994f : 0.0f) << c.what;
        McContextManager::RemoveContextProvider(kController);
    }
}

TEST_F(PoseTest, VineTurnsFifteenDegreesAPassUntilItRests)
{
    struct Case {
        float start;
        float firstStep;
        int passesToRest; // 0: never
        float rest;
    };
    // From 0, six steps of 15 degrees reach 90. From 180, the first step gives 195, which wraps to
    // -165, and five more reach -90. From 0.1 radians the steps pass both resting angles without
    // landing on them, so it goes on turning. A count of -1 marks a start that is already at rest.
    const Case cases[] = {
        {float(kHalfPi), float(kHalfPi), -1, float(kHalfPi)},
        {float(-kHalfPi), float(-kHalfPi), -1, float(-kHalfPi)},
        {0.0f, 0.2617994f, 6, float(kHalfPi)},
        {3.1415927f, 3.1415927f + 0.2617994f - 6.2831855f, 6, float(-kHalfPi)},
        {0.1f, 0.1f + 0.2617994f, 0, 0.0f},
    };
    for (const Case& c : cases) {
        Build({0}, {Fast(Identity())}, {0});
        McFastMatrix vine = Fast(Identity());
        mCharacter->mVineHolderMatrix = &vine;
        mCharacter->mIsFrozen = true; // the turning does not depend on the step
        mCharacter->mOrientOffset = c.start;
        mCharacter->Animate(0.0, 0.01);
        EXPECT_FLOAT_EQ(mCharacter->mOrientOffset, c.firstStep) << c.start;
        int passes = 1;
        float last = c.firstStep;
        // The count ends as the number of passes that changed the angle. A character that comes to
        // rest on its sixth pass is noticed on the seventh, when the loop breaks with passes still
        // at 6. Reaching 30 means it was still turning.
        for (; passes < 30; ++passes) {
            mCharacter->Animate(0.0, 0.01);
            if (mCharacter->mOrientOffset == last)
                break;
            last = mCharacter->mOrientOffset;
        }
        // A case with -1 enters neither branch: its first step, equal to its start, has already
        // been checked.
        if (c.passesToRest > 0) {
            EXPECT_EQ(passes, c.passesToRest) << c.start;
            EXPECT_NEAR(last, c.rest, 0.00001) << c.start;
        } else if (c.passesToRest == 0) {
            EXPECT_EQ(passes, 30) << c.start;
        }
        McContextManager::RemoveContextProvider(kController);
    }
}

TEST_F(PoseTest, SwimmingHeroPitchesWithTheCameraAndLeansIntoTurns)
{
    Build({0}, {Fast(Identity())}, {0});
    MtUInt8 move[GcMoveListBasicEntry::kSize] = {};
    MrStoreLE32(move, MrFourCC("swim"));
    GcCharacterMoveInterpreter& interpreter = *mCharacter->mMoveInterpreter;
    // The same id is stored at the start of the otherwise zero move entry and in this slot, so the
    // current move matches the interpreter's animation 38.
    interpreter.mForceableAnims[38] = MrFourCC("swim");
    interpreter.mCurrentEntry = GcMoveListBasicEntry(move, 0);
    mCharacter->mMotionSystem = new GcMotionSystem;
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0.0f, 0.0f, 10.0f}, {}, {0.0f, 1.0f, 0.0f}, 72.0f, 1.0f, 0.01f, 4700.0f);
    camera->mLookAtVector = McVector(0.0f, -2.0f, 0.0f); // straight down, not of unit length
    GcGame::sCamera = camera;

    struct Frame {
        McIdentifier character;
        float yaw;
        double dt;
        bool surface;
        float roll;    // mLastRoll afterwards
        float lastYaw; // mLastEulerRotY afterwards
        double pitch;  // about X, before the yaw
    };
    const float clamp = 0.35f;
    // Frame by frame on one character. The yaw drops from 0.2 to 0.1: 0.1 * 40 * 0.01 = 0.04,
    // averaged with the old roll 0 gives 0.02. The jump to 3.0 gives -1.16, limited to -0.35,
    // averaged to -0.165. With a step of 0 the roll just halves to -0.0825. The last frame has
    // another character and must leave roll and yaw as they were.
    const Frame frames[] = {
        {MrFourCC("vyra"), 0.2f, 0.01, false, 0.0f, 0.2f, kHalfPi}, // first frame: no lean
        {MrFourCC("vyra"), 0.1f, 0.01, false, float(0.1f * 40.0 * 0.01) / 2, 0.1f, kHalfPi},
        {MrFourCC("vyra"), 3.0f, 0.01, true, (-clamp + float(0.1f * 40.0 * 0.01) / 2) / 2, 3.0f, 0.0},
        {MrFourCC("vyra"), 3.0f, 0.0, true, (-clamp + float(0.1f * 40.0 * 0.01) / 2) / 4, 3.0f, 0.0},
        {MrFourCC("ysel"), 1.0f, 0.01, false, (-clamp + float(0.1f * 40.0 * 0.01) / 2) / 4, 3.0f, 0.0},
    };
    // Roll and last yaw carry over from frame to frame, so the rows depend on their order and
    // cannot be run alone.
    for (const Frame& f : frames) {
        mCharacter->mCharacterID = f.character;
        interpreter.mEulerAngles = McPoint3d(0.0f, f.yaw, 0.0f);
        mCharacter->mMotionSystem->mMS2_Flags = f.surface ? 0x4000 : 0;
        // Read before Animate, which overwrites mLastEulerRotY. A value of 999 or more means that
        // no yaw has been remembered yet, so there is no difference to lean by.
        const bool leans =
            f.character == McIdentifier(MrFourCC("vyra")) && mCharacter->mLastEulerRotY < 999.0f;
        mCharacter->Animate(0.0, f.dt);
        EXPECT_NEAR(mCharacter->mLastRoll, f.roll, 1e-6) << f.yaw;
        EXPECT_EQ(mCharacter->mLastEulerRotY, f.lastYaw) << f.yaw;
        // The roll is a fraction of a quarter turn: 0.02 leans by about 0.031 radians. Pitch and
        // lean come after the turn that stands the model up and before the yaw, so they act on the
        // upright body and turn with it.
        const Rows attitude =
            leans ? Mul(RotX(f.pitch), RotZ(kHalfPi * double(mCharacter->mLastRoll))) : RotX(f.pitch);
        const Rows expected =
            Mul(Mul(RotX(-kHalfPi), f.character == McIdentifier(MrFourCC("vyra")) ? attitude : Identity()),
                RotY(f.yaw));
        ExpectNear(Root(), expected, "swim");
    }
    // The camera is a static of the game and would otherwise steer characters in later tests.
    GcGame::sCamera = nullptr;
}

TEST_F(PoseTest, GroundBelowComesFromTheMotionSystemOrAFloorWithinReach)
{
    MotionWorld world;
    struct Case {
        McPoint3d position;
        bool motion, onGround;
        McPoint3d ground;
    };
    // The floor lies at height 0 and the ledge at 5. The motion system's point (7, 7, 7) is used
    // only while it reports being on the ground; otherwise a ray is cast from 0.5 above the
    // character. If nothing is hit, the whole point becomes the origin, as for (100, 2, 100), and
    // not a spot below the character.
    const Case cases[] = {
        {{0, 2, 0}, false, false, {0, 0, 0}},     // the floor below
        {{0, 8, -15}, true, false, {0, 5, -15}},  // the ledge, motion system not on ground
        {{0, 2, 0}, true, true, {7, 7, 7}},       // the motion system's point, no ray
        {{0, 151, 0}, false, false, {0, 0, 0}},   // floor 151.5 below the ray's start: none
        {{100, 2, 100}, false, false, {0, 0, 0}}, // off the world
    };
    for (const Case& c : cases) {
        Build({0}, {Fast(Identity())}, {0});
        mCharacter->mMoveInterpreter->mPosition = c.position;
        if (c.motion) {
            mCharacter->mMotionSystem = new GcMotionSystem;
            mCharacter->mMotionSystem->mOnGround = c.onGround;
            mCharacter->mMotionSystem->mGroundPointBelow = McPoint3d(7, 7, 7);
        }
        // A point that matches none of the expected ones, so a pass that leaves the ground point
        // unwritten fails.
        mCharacter->mShadowPos = McPoint3d(9, 9, 9);
        mCharacter->Animate(0.0, 0.01);
        EXPECT_NEAR(mCharacter->mShadowPos.mX, c.ground.mX, 1e-4) << c.position.mY;
        EXPECT_NEAR(mCharacter->mShadowPos.mY, c.ground.mY, 1e-4) << c.position.mY;
        EXPECT_NEAR(mCharacter->mShadowPos.mZ, c.ground.mZ, 1e-4) << c.position.mY;
        McContextManager::RemoveContextProvider(kController);
    }
}

} // namespace
