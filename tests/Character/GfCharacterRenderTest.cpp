// Drawing a character: the lighting switched on for it and put back, the body skinned over the
// bones or rigid without them, the pieces, the trail creature's four passes per piece, and the
// model shadow handed to the shadow system.
#include "Area/GfGame.h"
#include "Area/GfGraphicsOptions.h"
#include "Character/GfCharacter.h"
#include "Character/Looks/GfMask.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "foundation/MfSharedConstants.h"
#include "overlay/GfRenderNodeGroup.h"
#include "overlay/Hud/GfSprite.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct DrawCall {
    std::string model;
    MtULong count;
    float time;
    float transparency;
    std::vector<McFastMatrix> matrices;
};

// A model that records its draws instead of drawing.
class RecordingModel : public McDrawableModel {
public:
    RecordingModel(std::string name, std::vector<DrawCall>& log, McAutoRefPtr<McModelHierarchy> hierarchy)
        : mName(std::move(name)), mLog(log)
    {
        mIsLoaded = 1;
        SetModelHierarchy(hierarchy);
    }
    MtULong Draw(const McAutoRefPtr<McDrawableContext>&, McFastMatrix* matrices, MtULong count, float time,
                 MtUInt8) override
    {
        mLog.push_back(
            {mName, count, time, GetTransparency(), std::vector<McFastMatrix>(matrices, matrices + count)});
        return 0;
    }

    std::string mName;
    std::vector<DrawCall>& mLog;
};

std::vector<McFastMatrix> Identities(std::size_t count)
{
    return std::vector<McFastMatrix>(count, McFastMatrix::Identity());
}

class CharacterRender : public ::testing::Test {
protected:
    CharacterRender()
    {
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        mDevice = new McRecordingDevice(parameters);
        mDevice->RecordCalls();
        McGraphicsDriver::mpDevice = mDevice;
        mHierarchy->mNumBones = 3;
        mHierarchy->mBoneHierarchyTable = {0, 0, 0};
        mHierarchy->mMatrixList.assign(3, McFastMatrix::Identity());
        mHierarchy->mRootBoneIndex = 0;
        mHierarchy->mIsLoaded = true;
    }
    ~CharacterRender() override
    {
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
    }

    McAutoRefPtr<GcCharacter> Character(McIdentifier id, bool bones)
    {
        McAutoRefPtr<GcCharacter> character = new GcCharacter;
        Dress(*character, id, bones);
        return character;
    }
    // The recorded body at (4, 5, 6), turned, three times its size, over three bones or rigid.
    void Dress(GcCharacter& character, McIdentifier id, bool bones)
    {
        character.mCharacterID = id;
        character.mpModel = mBody;
        character.mMoveInterpreter = new GcCharacterMoveInterpreter(0, 0);
        character.mMoveInterpreter->mPosition = McPoint3d(4, 5, 6);
        character.mMoveInterpreter->mEulerAngles = McPoint3d(0.5f, 1.0f, 1.5f);
        character.mMoveInterpreter->mScale = 3.0f;
        character.mCurrentTime = 12.5;
        if (bones) {
            character.mNumMatrices = 3;
            character.mMatrixList = Identities(3);
            character.mMatrixMapTable.assign(GcCharacter::kNumBoneSlots, 0);
            for (MtULong slot = 0; slot < GcCharacter::kNumBoneSlots; ++slot)
                character.mMatrixMapTable[slot] = slot < 3 ? MtLong(slot) : -1;
        }
    }
    // The lighting writes the device received since the last call.
    std::vector<DWORD> LightingWrites()
    {
        std::vector<DWORD> writes;
        const auto calls = mDevice->Calls();
        for (std::size_t i = mSeen; i < calls.size(); ++i)
            if (calls[i].mCall == MeDeviceCall::kSetRenderState && calls[i].mArgs[0] == D3DRS_LIGHTING)
                writes.push_back(calls[i].mArgs[1]);
        mSeen = calls.size();
        return writes;
    }

    McRecordingDevice* mDevice = nullptr;
    std::size_t mSeen = 0;
    std::vector<DrawCall> mDraws;
    McAutoRefPtr<McModelHierarchy> mHierarchy = new McModelHierarchy;
    McAutoRefPtr<McDrawableModel> mBody = new RecordingModel("body", mDraws, mHierarchy);
    McAutoRefPtr<McDrawableModel> mPiece = new RecordingModel("piece", mDraws, mHierarchy);
};

TEST_F(CharacterRender, LightingIsOnForTheCharacterAndPutBack)
{
    McAutoRefPtr<GcCharacter> character = Character(MrFourCC("chr1"), true);
    mDevice->SetRenderState(D3DRS_LIGHTING, FALSE);
    LightingWrites();
    EXPECT_EQ(character->Render(), -1);
    EXPECT_EQ(LightingWrites(), (std::vector<DWORD>{TRUE, FALSE}));
    mDevice->SetRenderState(D3DRS_LIGHTING, TRUE);
    LightingWrites();
    EXPECT_EQ(character->Render(), -1);
    EXPECT_TRUE(LightingWrites().empty());
}

TEST_F(CharacterRender, BodyAndPiecesDrawByTheCharacterState)
{
    struct Case {
        const char* what;
        bool bones, died, morph, body;
        std::vector<std::string> draws;
    };
    const Case cases[] = {
        {"skinned", true, false, false, true, {"body", "piece"}},
        {"rigid", false, false, false, true, {"body"}},
        {"rigid and died", false, true, false, true, {"body"}},
        {"skinned and died", true, true, false, true, {"piece"}},
        {"target morph without a morph model", true, false, true, true, {"piece"}},
        {"no body model", true, false, false, false, {"piece"}},
    };
    for (const Case& c : cases) {
        McAutoRefPtr<GcCharacter> character = Character(MrFourCC("chr1"), c.bones);
        character->mDied = c.died;
        character->mHasTargetMorph = c.morph;
        if (!c.body)
            character->mpModel = nullptr;
        character->mPieces.push_back({MrFourCC("pc01"), mPiece});
        character->mTrans = 0.25f;
        mPiece->SetTransparency(0.75f);
        mDraws.clear();
        EXPECT_EQ(character->Render(), -1);
        std::vector<std::string> drawn;
        for (const DrawCall& d : mDraws) {
            drawn.push_back(d.model);
            if (d.model == "piece") {
                EXPECT_EQ(d.time, 0.0f) << c.what;
                EXPECT_EQ(d.transparency, 0.75f) << c.what; // pieces keep their own
                EXPECT_EQ(d.count, 3u) << c.what;
            } else {
                EXPECT_EQ(d.time, 12.5f) << c.what;
                EXPECT_EQ(d.transparency, 0.25f) << c.what;
                EXPECT_EQ(d.count, c.bones ? 3u : 1u) << c.what;
            }
        }
        EXPECT_EQ(drawn, c.draws) << c.what;
    }
}

TEST_F(CharacterRender, WornMaskFollowsTheBodyWhileAliveAndTheSecondMaskComesLast)
{
    McAutoRefPtr<McDrawableModel> worn = new RecordingModel("mask", mDraws, mHierarchy);
    McAutoRefPtr<McDrawableModel> second = new RecordingModel("second", mDraws, mHierarchy);
    for (const bool died : {false, true}) {
        McAutoRefPtr<GcCharacter> character = Character(MrFourCC("chr1"), true);
        character->mDied = died;
        character->mTrans = 0.25f;
        character->mPieces.push_back({MrFourCC("pc01"), mPiece});
        character->mCurMask = new GcMask;
        character->mCurMask->mask = worn;
        character->mSecondMask = new GcMask;
        character->mSecondMask->mask = second;
        mDraws.clear();
        character->Render();
        std::vector<std::string> drawn;
        for (const DrawCall& d : mDraws) {
            drawn.push_back(d.model);
            if (d.model == "mask" || d.model == "second") {
                EXPECT_EQ(d.time, d.model == "mask" ? 12.5f : 0.0f) << died;
                EXPECT_EQ(d.transparency, 0.25f) << died;
                EXPECT_EQ(d.count, 3u) << died;
            }
        }
        const std::vector<std::string> expected =
            died ? std::vector<std::string>{"piece", "second"}
                 : std::vector<std::string>{"body", "mask", "piece", "second"};
        EXPECT_EQ(drawn, expected);
    }
}

TEST_F(CharacterRender, RigidBodyStandsUprightAtThePositionWhateverItsFacing)
{
    McAutoRefPtr<GcCharacter> character = Character(MrFourCC("chr1"), false);
    character->Render();
    ASSERT_EQ(mDraws.size(), 1u);
    const float c = float(std::cos(-1.5707963705062866f));
    const std::array<float, 16> expected = {1, 0, 0, 0, 0, c, 1, 0, 0, 1, -c, 0, 4, 5, 6, 1};
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(mDraws[0].matrices[0].m[i / 4][i % 4], expected[i]) << i;
}

TEST_F(CharacterRender, SharedBodyTakesEachCharactersTransparency)
{
    McAutoRefPtr<GcCharacter> faded = Character(MrFourCC("chr1"), true);
    McAutoRefPtr<GcCharacter> opaque = Character(MrFourCC("chr2"), true);
    faded->mTrans = 0.25f;
    opaque->mTrans = 1.0f;
    faded->Render();
    opaque->Render();
    faded->Render();
    ASSERT_EQ(mDraws.size(), 3u);
    EXPECT_EQ(mDraws[0].transparency, 0.25f);
    EXPECT_EQ(mDraws[1].transparency, 1.0f);
    EXPECT_EQ(mDraws[2].transparency, 0.25f);
}

// Bones 1 and 2 are "Dummy01" and "Dummy02". Frame f poses Dummy01 with the orientation 10 + f
// (its _11) at x = f, and Dummy02 with 100 + f at x = -f.
TEST_F(CharacterRender, TrailCreatureDrawsEachPieceFourTimesAlongItsHistory)
{
    McAutoRefPtr<GcCharacter> trail = Character(MrFourCC("msqt"), true);
    trail->mDied = true; // no body draws among the piece's
    for (auto& history : trail->mBlurMatrixList)
        history = Identities(5);
    trail->mPieces.push_back({MrFourCC("mwng"), mPiece});
    // The orientations passes 0 to 3 show, frame by frame (1: a slot not yet written).
    const int expected[7][4] = {{10, 1, 1, 1},    {10, 11, 1, 1},   {10, 11, 12, 1}, {10, 11, 12, 13},
                                {10, 11, 12, 13}, {15, 11, 12, 13}, {15, 16, 12, 13}};
    for (int f = 0; f < 7; ++f) {
        trail->mMatrixList[1] = McFastMatrix::Identity();
        trail->mMatrixList[1]._11 = float(10 + f);
        trail->mMatrixList[1]._41 = float(f);
        trail->mMatrixList[2] = McFastMatrix::Identity();
        trail->mMatrixList[2]._11 = float(100 + f);
        trail->mMatrixList[2]._41 = float(-f);
        mDraws.clear();
        trail->Render();
        ASSERT_EQ(mDraws.size(), 4u);
        for (int pass = 0; pass < 4; ++pass) {
            const DrawCall& d = mDraws[pass];
            EXPECT_EQ(d.matrices[1]._11, float(expected[f][pass])) << f << " " << pass;
            EXPECT_EQ(d.matrices[2]._11, expected[f][pass] == 1 ? 1.0f : float(90 + expected[f][pass]))
                << f << " " << pass;
            EXPECT_EQ(d.matrices[1]._41, float(f));
            EXPECT_EQ(d.matrices[2]._41, float(-f));
        }
        // Slot 3's orientation stays in the bone list for whatever reads it next.
        EXPECT_EQ(trail->mMatrixList[1]._11, float(expected[f][3]));
    }

    // Any other character draws its pieces once and keeps its history.
    McAutoRefPtr<GcCharacter> plain = Character(MrFourCC("chr1"), true);
    plain->mDied = true;
    plain->mPieces.push_back({MrFourCC("mwng"), mPiece});
    plain->mPieces.push_back({MrFourCC("mwn2"), mPiece});
    mDraws.clear();
    plain->Render();
    EXPECT_EQ(mDraws.size(), 2u);
}

} // namespace

TEST_F(CharacterRender, ModelShadowIsQueuedOnlyWhileTheHeroMayCastShadows)
{
    McDeviceOptions::sStencilCaps = true;
    GcShadow::Init();
    ASSERT_TRUE(GcShadow::IsCapable());
    McAutoRefPtr<GcRuk> hero = new GcRuk;
    hero->mMotionSystem = new GcMotionSystem;
    GcGame::sRuk = hero;
    McAutoRefPtr<GcCharacter> character = Character(MrFourCC("chr1"), true);
    character->mpShadowModel = mBody;
    character->SetShadowType(GcCharacter::MODEL_SHADOW);
    ASSERT_EQ(character->mShadowType, GcCharacter::MODEL_SHADOW);
    EXPECT_EQ(character->mShadowMatrixCount, 3u);

    struct Case {
        bool died;
        MtULong waterFlags;
        MtULong hero;
        MtULong queued;
    };
    // The head under water is the motion system's answer: Vyra's head counts only in her swimming
    // moves, which this bare hero does not play.
    const MtULong vyra = MrFourCC("vyra"), fenu = MrFourCC("fenu");
    for (const Case c : {Case{false, 0, fenu, 1}, Case{true, 0, fenu, 0},
                         Case{false, GcMotionSystem::kFeetUnderWater, fenu, 0},
                         Case{false, GcMotionSystem::kHeadUnderWater, fenu, 0},
                         Case{false, GcMotionSystem::kHeadUnderWater, vyra, 1},
                         Case{false, GcMotionSystem::kFeetUnderWater, vyra, 0}}) {
        hero->mDied = c.died;
        hero->mCharacterID = McIdentifier(c.hero);
        hero->mMotionSystem->mMS2_Flags = c.waterFlags;
        GcShadow::Reset();
        character->Render();
        EXPECT_EQ(GcShadow::sCount, c.queued) << c.died << ' ' << c.waterFlags << ' ' << c.hero;
    }
    character->SetShadowType(GcCharacter::NO_SHADOW);
    GcGame::sRuk = nullptr;
    GcShadow::Exit();
    McDeviceOptions::sStencilCaps = false;
    GcShadow::sCapable = false;
}

namespace {

// A hero that may cast shadows, the stencil shadows ready and a character with a model shadow
// over its three bones, drawn by its shadow model and registered under its controller.
class ModelShadow : public CharacterRender {
protected:
    ModelShadow()
    {
        McDeviceOptions::sStencilCaps = true;
        GcShadow::Init();
        mHero->mMotionSystem = new GcMotionSystem;
        GcGame::sRuk = mHero;
        mCharacter->mControllerID = kController;
        mCharacter->mpShadowModel = mShadowModel;
        GcGraphicsOptions::SetShadowDetail(2);
        mCharacter->SetShadowType(GcCharacter::MODEL_SHADOW);
        GcModelDirector::Insert(mCharacter, kController);
    }
    ~ModelShadow() override
    {
        GcModelDirector::Remove(kController);
        mCharacter->SetShadowType(GcCharacter::NO_SHADOW);
        GcGraphicsOptions::SetShadowDetail(2);
        GcGame::sRuk = nullptr;
        GcShadow::Exit();
        McDeviceOptions::sStencilCaps = false;
        GcShadow::sCapable = false;
    }
    // The frame's drawing of the queue, then the character queuing its shadow for the next.
    void Frame()
    {
        GcShadowRender node;
        node.Render();
        mCharacter->Render();
    }
    std::vector<DrawCall> ShadowDraws() const
    {
        std::vector<DrawCall> draws;
        std::copy_if(mDraws.begin(), mDraws.end(), std::back_inserter(draws),
                     [](const DrawCall& draw) { return draw.model == "shadow"; });
        return draws;
    }

    static constexpr McIdentifier kController{MrFourCC("cnt8")};
    McAutoRefPtr<GcRuk> mHero = new GcRuk;
    McAutoRefPtr<GcCharacter> mCharacter = Character(MrFourCC("chr2"), true);
    McAutoRefPtr<McDrawableModel> mShadowModel = new RecordingModel("shadow", mDraws, mHierarchy);
};

} // namespace

// The character chose its model shadow at detail 2: a detail lowered since has it choose again,
// within the new detail.
TEST_F(ModelShadow, EachShadowDetailDrawsAtMostTheShadowsItAllows)
{
    ASSERT_EQ(mCharacter->mShadowType, GcCharacter::MODEL_SHADOW);
    for (const unsigned char detail : {0, 1, 2}) {
        SCOPED_TRACE(int(detail));
        mDraws.clear();
        GcGraphicsOptions::SetShadowDetail(detail);
        Frame();
        EXPECT_EQ(GcShadow::sCount, detail == 2 ? 1u : 0u);
        Frame();
        EXPECT_EQ(ShadowDraws().size(), detail == 2 ? 1u : 0u);
        GcShadow::Reset();
    }
}

// Frames drawn with no pose between them (the game paused, or the character not posed) draw the
// shadow the pose gives, the same each time, flat on the ground: never flattened, placed and
// joined to its parent bones once more over the last.
TEST_F(ModelShadow, AShadowDrawnOverManyFramesFromOnePoseStaysTheSame)
{
    mCharacter->mShadowPos = McPoint3d(4, 1, 6);
    for (MtULong bone = 1; bone < 3; ++bone)
        mCharacter->mShadowMatrixList[bone]._42 = float(bone);
    const std::vector<McFastMatrix> pose = mCharacter->mShadowMatrixList;
    for (int frame = 0; frame < 60; ++frame)
        Frame();
    const std::vector<DrawCall> draws = ShadowDraws();
    ASSERT_EQ(draws.size(), 59u);
    ASSERT_EQ(mCharacter->mShadowMatrixList.size(), pose.size());
    for (std::size_t bone = 0; bone < pose.size(); ++bone)
        EXPECT_EQ(std::memcmp(&mCharacter->mShadowMatrixList[bone], &pose[bone], sizeof(McFastMatrix)), 0)
            << "the pose is the animation's";
    for (const DrawCall& draw : draws) {
        ASSERT_EQ(draw.count, 3u);
        EXPECT_EQ(draw.time, 0.0f);
        EXPECT_EQ(draw.transparency, 0.9999f);
        for (MtULong bone = 0; bone < 3; ++bone) {
            EXPECT_EQ(std::memcmp(&draw.matrices[bone], &draws[0].matrices[bone], sizeof(McFastMatrix)), 0)
                << "bone " << bone;
            // Each bone lands 0.2 under the ground point, within its own height of the character.
            EXPECT_NEAR(draw.matrices[bone]._42, 0.8f, 1e-5f);
            EXPECT_LT(std::fabs(draw.matrices[bone]._41 - 4.0f), 6.0f);
            EXPECT_LT(std::fabs(draw.matrices[bone]._43 - 6.0f), 6.0f);
        }
    }
}

namespace {

// The hero itself casts the shadow: dressed, registered under 'cnt1' and standing on the ground
// at its position, the unlit objects' director ready for sprite shadows. The character beside
// it is a creature of the area.
class HeroShadow : public ModelShadow {
protected:
    HeroShadow()
    {
        GcGame::sMainNoLightNode = new GcRenderNodeGroup;
        GcNoLightDirector::Init();
        Dress(*mHero, MrFourCC("fenu"), true);
        mHero->mControllerID = kCont1;
        mHero->mpShadowModel = mShadowModel;
        mHero->mShadowSpriteDim = 3.0f;
        mHero->mMotionSystem->mOnGround = true;
        mHero->mMotionSystem->mGroundPointBelow = McPoint3d(4, 5, 6);
        GcModelDirector::Insert(mHero, kCont1);
    }
    ~HeroShadow() override
    {
        mHero->SetShadowType(GcCharacter::NO_SHADOW);
        mCharacter->SetShadowType(GcCharacter::NO_SHADOW);
        GcModelDirector::Remove(kCont1);
        GrInitNoLightDirector(true);
        GcGame::sMainNoLightNode = nullptr;
    }
};

} // namespace

// The hero asks for its model shadow once, when it is made; the creature for a sprite when it is
// shown. A detail changed in play since (a script's SetShadowDetail, the options) gives each the
// shadow the new detail allows at once: none at 0, the sprite under the feet at 1, the hero's
// silhouette at 2.
TEST_F(HeroShadow, AShadowDetailChangedInPlayGivesTheShadowItAllows)
{
    struct Case {
        unsigned char from, to;
        GcCharacter::GeShadowType hero, creature;
    };
    constexpr auto kNone = GcCharacter::NO_SHADOW, kSprite = GcCharacter::SPRITE_SHADOW,
                   kModel = GcCharacter::MODEL_SHADOW;
    for (const Case c :
         {Case{2, 1, kSprite, kSprite}, Case{2, 0, kNone, kNone}, Case{1, 0, kNone, kNone},
          Case{1, 2, kModel, kSprite}, Case{0, 1, kSprite, kSprite}, Case{0, 2, kModel, kSprite}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        GcGraphicsOptions::SetShadowDetail(c.from);
        mHero->SetShadowType(GcCharacter::MODEL_SHADOW);
        mCharacter->SetShadowType(GcCharacter::SPRITE_SHADOW);
        GcShadow::Reset();
        mDraws.clear();

        GcGraphicsOptions::SetShadowDetail(c.to);
        EXPECT_EQ(mHero->mShadowType, c.hero);
        EXPECT_EQ(mCharacter->mShadowType, c.creature);
        EXPECT_EQ(mHero->mShadowMatrixList.size(), c.hero == kModel ? 3u : 0u);
        const std::pair<GcCharacter*, GcCharacter::GeShadowType> sprites[] = {{mHero, c.hero},
                                                                              {mCharacter, c.creature}};
        for (const auto& [character, kind] : sprites)
            EXPECT_EQ(GcNoLightDirector::Get(character->mControllerID, kNoIdentifier) != nullptr,
                      kind == kSprite)
                << character->mControllerID.mIdentifier;
        if (c.hero == kSprite && mHero->mShadowSprite) {
            // Half a unit above the ground: 29/30 of its full size, a little over the ground point.
            const GcSprite& sprite = *mHero->mShadowSprite;
            EXPECT_NEAR(sprite.GetWidth(), 2.9f, 1e-5f);
            const McPoint3d at = sprite.GetPosition();
            EXPECT_EQ(at.mX, 4.0f);
            EXPECT_NEAR(at.mY, 5.15f, 1e-5f);
            EXPECT_EQ(at.mZ, 6.0f);
        }
        mHero->Render();
        EXPECT_EQ(GcShadow::sCount, c.hero == kModel ? 1u : 0u);
        Frame();
        EXPECT_EQ(ShadowDraws().size(), c.hero == kModel ? 1u : 0u);
    }
}
