/*
 * Checks the scene tree that stands once the game database is set up, then what two later calls
 * leave of it. The tests build none of it themselves: they read GcGame's static node pointers, so
 * the fixture's base must have finished the set-up before a test body starts. The director groups
 * are compared by pointer with the children of the game's groups, which shows that both sides
 * share one object. ResetNodes and CleanUpDatabase are then told apart: after the first the groups
 * still stand, after the second the master node is gone.
 */
#include "tests/Area/AreaTestSupport.h"

#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "render/MfRenderer.h"

namespace {

using GameDatabaseTest = McAreaTestBase;

// The registry, as the views read it.
class RenderObjects : public McRenderObjectDirector {
public:
    using McRenderObjectDirector::GetCountable;
};

TEST_F(GameDatabaseTest, TheMasterNodeHoldsTheEightGroupsInDrawOrderWithTheirWords)
{
    ASSERT_TRUE(GcGame::sMasterNode);
    // The vector comparison goes by position, so a swapped, added or dropped group fails here, not
    // only a wrong count.
    const std::vector<McRenderNode*> expected = {GcGame::sMainMovingLightNode, GcGame::sMainAreaNode,
                                                 GcGame::sMainNoLightNode,     GcGame::sMainStaticLightNode,
                                                 GcGame::sMainShadowNode,      GcGame::sMainNode,
                                                 GcGame::sMainBackNode,        GcGame::sMainTransNode};
    std::vector<McRenderNode*> children(GcGame::sMasterNode->begin(), GcGame::sMasterNode->end());
    EXPECT_EQ(children, expected);
    for (McRenderNode* child : children)
        EXPECT_EQ(child->mParent, GcGame::sMasterNode);
    EXPECT_EQ(McRenderObjectDirector::sCurrentRenderObject, GcGame::sMasterNode);

    // The transparent director's group comes first, the game's three follow.
    const std::vector<McRenderNode*> transparent = {GcTransDirector::sTransNode, GcGame::sMainEmitterNode,
                                                    GcGame::sMainParticleNode, GcGame::sMainProjectileNode};
    EXPECT_EQ(std::vector<McRenderNode*>(GcGame::sMainTransNode->begin(), GcGame::sMainTransNode->end()),
              transparent);

    struct Word {
        GcRenderNodeGroup* group;
        MtULong word;
    };
    // Each group carries its own word. The area word 0x14634 and the main word 0x10635, for
    // example, differ in bits 0x4000 and 0x1. The flags are the same 0x13 for the six groups of
    // this table; the two light groups are not in it.
    for (const Word& w : {Word{GcGame::sMainAreaNode, 0x14634}, Word{GcGame::sMainNoLightNode, 0x14634},
                          Word{GcGame::sMainShadowNode, 0x4400}, Word{GcGame::sMainNode, 0x10635},
                          Word{GcGame::sMainBackNode, 0x10234}, Word{GcGame::sMainTransNode, 0x10034}}) {
        EXPECT_EQ(w.group->GetRenderMode(), w.word);
        EXPECT_EQ(w.group->mFlags, 0x13u);
    }

    // The directors hang their groups into the game's.
    EXPECT_EQ(GcGame::sMainAreaNode->size(), 3u);
    EXPECT_EQ(GcGame::sMainAreaNode->at(1), GcAreaDirector::sAreaNode);
    EXPECT_EQ(GcGame::sMainNoLightNode->at(0), GcNoLightDirector::sNoLightNode);
    EXPECT_EQ(GcModelDirector::sNearestNode->mParent, GcGame::sMainNode);
    EXPECT_EQ(GcGame::sMainStaticLightNode->at(0), GcLightDirector::sLightNode);
    EXPECT_EQ(GcGame::sMainMovingLightNode->at(0), GcLightDirector::sMovingLightNode);
    // The HUD group is not among the master node's eight children. It is reached through the
    // registry, where its identifier must give the same object as the director's static pointer.
    EXPECT_EQ(RenderObjects::GetCountable(GcHudDirector::kHudDirector), GcHudDirector::sMainHudNode);
}

TEST_F(GameDatabaseTest, SetUpLeavesTheAmbientColourThirtyOneCausticFramesAndTheCurrentArchive)
{
    DWORD ambient = 0;
    mDevice->GetRenderState(D3DRS_AMBIENT, &ambient);
    // A D3DCOLOR is laid out as alpha, red, green, blue: alpha 255, red 25, green 25, blue 38.
    EXPECT_EQ(ambient, 0xFF191926u);
    EXPECT_EQ(McDrawableSwitches::sCausticTextures.size(), 31u);
    EXPECT_EQ(MrGetCurBlockFile(), nullptr);
    EXPECT_NE(GcGame::sMP3Player, nullptr);
}

TEST_F(GameDatabaseTest, TheMainWordIsTheRenderersWordAtSetUpTime)
{
    auto* renderer = dynamic_cast<McRenderer*>(McRendererDirector::GetCountable(GcGame::kMainViewID));
    ASSERT_NE(renderer, nullptr);
    // This call comes after the set-up and must not reach the group, which still answers 0x10635.
    renderer->SetRenderMode(0x1, true);
    EXPECT_EQ(GcGame::sMainNode->GetRenderMode(), 0x10635u);
}

TEST_F(GameDatabaseTest, ResetNodesEmptiesTheDirectorsButLeavesTheHudAndTheGamesGroups)
{
    const McIdentifier hudText = GcHudDirector::AddFilledRectangle(*new GcFilledRectangle);
    GcHudDirector::Show(hudText);
    // The light and the start position are added first, so that the empty lists below are the work
    // of ResetNodes.
    GcLightDirector::AddAmbientLight(McIdentifier(MrFourCC("AmbL")), {});
    GcLightDirector::Show(McIdentifier(MrFourCC("AmbL")));
    GcCollisionPhysicsGroup::AddStartPosition(McIdentifier(MrFourCC("st01")), {}, true);

    GcGame::ResetNodes();

    EXPECT_TRUE(GcLightDirector::sCurAreaLightIDs.empty());
    EXPECT_TRUE(GcCollisionPhysicsGroup::sStartPositions.empty());
    // One rectangle was shown before the reset, and one entry must still be there after it.
    EXPECT_EQ(GcHudDirector::sMainHudNode->size(), 1u);
    EXPECT_EQ(GcGame::sMasterNode->size(), 8u);
    EXPECT_EQ(GcGame::sMainAreaNode->size(), 3u) << "the director's groups stay hung in";
}

TEST_F(GameDatabaseTest, CleanUpLeavesTheEmitterParticleAndProjectileGroups)
{
    McGameSteps::CleanUpDatabase();
    EXPECT_FALSE(GcGame::sMasterNode);
    EXPECT_FALSE(GcGame::sMainAreaNode);
    EXPECT_FALSE(GcGame::sMainShadowNode);
    EXPECT_EQ(GcGame::sMP3Player, nullptr);
    EXPECT_FALSE(GcHudDirector::sMainHudNode);
    // These three hang under the transparent group, yet their own static pointers still hold them
    // when the master node is gone.
    EXPECT_TRUE(GcGame::sMainEmitterNode);
    EXPECT_TRUE(GcGame::sMainParticleNode);
    EXPECT_TRUE(GcGame::sMainProjectileNode);
}

} // namespace
