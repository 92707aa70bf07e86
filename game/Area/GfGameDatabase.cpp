// The scene database: the master node with its eight groups and their render-mode words, the
// scene directors hung into them, and the area clean-up's reset of the directors' content.
#include "Area/GfDirectorCallback.h"
#include "Area/GfGame.h"
#include "Audio/GfMP3Player.h"
#include "Directors/Camera/GfEffectsDirector.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfBackDirector.h"
#include "Directors/GfHudDirector.h"
#include "Directors/GfModelDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfTransDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "Directors/Lighting/GfShadow.h"
#include "Object/Octree/GfOctreeDirector.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfProcessManager.h"
#include "overlay/Particles/GfParticle.h"
#include "render/MfAmbientLight.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDrawableTexture.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <cstdio>

// SetUpDatabase fills these static references, and they keep the groups alive for the whole game.
// Other code reaches a group through them, so they are null before set-up.
McAutoRefPtr<McRenderNodeGroup> GcGame::sMasterNode;
McAutoRefPtr<McRenderNodeGroup> GcGame::sMainMovingLightNode;
McAutoRefPtr<McRenderNodeGroup> GcGame::sMainStaticLightNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainAreaNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainNoLightNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainShadowNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainBackNode;
McAutoRefPtr<GcRenderNodeGroup> GcGame::sMainTransNode;
McAutoRefPtr<McRenderNodeGroup> GcGame::sMainEmitterNode;
McAutoRefPtr<McRenderNodeGroup> GcGame::sMainParticleNode;
McAutoRefPtr<McRenderNodeGroup> GcGame::sMainProjectileNode;

namespace {

constexpr McIdentifier kMasterNodeID{MrFourCC("main")};
constexpr MtULong kPlainFlags = 0x11;
// The area and no-light groups are given equal words. The main group has no constant here because
// SetUpDatabase takes its word from the main renderer.
constexpr MtULong kAreaWord = 0x14634;
constexpr MtULong kNoLightWord = 0x14634;
constexpr MtULong kShadowWord = 0x4400;
constexpr MtULong kBackWord = 0x10234;
constexpr MtULong kTransWord = 0x10034;
constexpr McRGBAFloats kAmbientColour{0.1f, 0.1f, 0.15f, 1.0f};

constexpr const char* kCausticBase = "Root/Data/Levels/lev1/textures/uv_lev_21xx_water_4";
constexpr const char* kFirstLevelArchive = "Root/Data/Levels/lev1/lev1.blk";
constexpr int kCausticFrames = 31;

// The camera's per-frame choice of what is drawn and run, around its point.
void SelectNearest(const McPoint3d& around, const McPoint3d& eye)
{
    // The first three directors choose or sort around the first point. Only the no-light director
    // sorts by the eye, so the two arguments must not be swapped.
    GcModelDirector::GetNearest(around);
    GcAreaDirector::GetNearest(around);
    GcTransDirector::SortIt(around);
    GcNoLightDirector::SortIt(eye);
}

// Returns a bare new object, so the caller has to store it in a reference pointer straight away,
// as SetUpDatabase does.
McRenderNodeGroup* PlainGroup()
{
    return new McRenderNodeGroup(nullptr, nullptr, kNoIdentifier, kPlainFlags);
}

// Makes a group that can carry its own render mode. The word is not set here: SetUpDatabase gives
// it once the groups are attached.
GcRenderNodeGroup* ModeGroup()
{
    return new GcRenderNodeGroup(nullptr, 0, nullptr, kNoIdentifier, GcRenderNodeGroup::kMainGroupFlags);
}

// The 31 frames of the under-water caustics, read through the first level's archive, which is
// not kept open. A frame that cannot be loaded stays null.
void LoadCausticFrames()
{
    McBlockFile levelArchive;
    levelArchive.LoadHeader(kFirstLevelArchive);
    // Declared after the archive, so it is destroyed first: the archive stops being the current
    // block file before it goes away itself.
    const McCurrentBlockFileScope current(&levelArchive);
    // The resize comes before the loop because each frame is stored by index.
    McDrawableSwitches::sCausticTextures.resize(kCausticFrames);
    for (int frame = 0; frame < kCausticFrames; ++frame) {
        char name[128];
        // The number is padded to two digits: frame 7 gives a name ending in "water_407" and frame
        // 12 one ending in "water_412". The last frame is 30.
        std::snprintf(name, sizeof name, frame < 10 ? "%s0%d" : "%s%d", kCausticBase, frame);
        McDrawableSwitches::sCausticTextures[std::size_t(frame)] = McDrawableTexture::Create(name);
    }
}

} // namespace

// Builds the scene from the top down: master node, groups, directors, attachment, render modes,
// then the processes. SetUpRenderer has to run earlier, since the main group's word is read from
// the renderer it registers.
void GcGame::SetUpDatabase()
{
    sMasterNode = PlainGroup();
    McRenderObjectDirector::AddCountable(sMasterNode, kMasterNodeID);
    McRenderObjectDirector::sCurrentRenderObject = static_cast<McRenderNodeGroup*>(sMasterNode);
    gProcessManager->AddProcess(sMasterNode, McProcessManager::kPriority2);

    // The groups are created before the directors' Init calls, so that an Init which reaches for
    // one of them finds it.
    sMainMovingLightNode = PlainGroup();
    sMainAreaNode = ModeGroup();
    sMainNoLightNode = ModeGroup();
    sMainStaticLightNode = PlainGroup();
    sMainShadowNode = ModeGroup();
    sMainNode = ModeGroup();
    sMainBackNode = ModeGroup();
    sMainTransNode = ModeGroup();
    sMainEmitterNode = PlainGroup();
    sMainParticleNode = PlainGroup();
    sMainProjectileNode = PlainGroup();

    MrSetGlobalAmbientLight(kAmbientColour, 1.0f);

    GcLightDirector::Init();
    GcModelDirector::Init();
    GcHudDirector::Init();
    GcNoLightDirector::Init();
    GcEffectsDirector::Init();
    GcParticle::Init();
    GcShadow::Init();
    GcAreaDirector::Init();
    GcTransDirector::Init();
    // Installed only after the Init calls of the four directors it uses, so the camera cannot call
    // into one that is not set up.
    GcZorvCamera::sSelectNearest = &SelectNearest;

    const McAutoRefPtr<GcDirectorCallback> callback = new GcDirectorCallback;

    // The casts give the list one element type, which the loop needs because the groups are of two
    // different classes. The list's order is the order in which the groups are attached to the
    // master node.
    for (McRenderNode* group :
         {static_cast<McRenderNode*>(sMainMovingLightNode), static_cast<McRenderNode*>(sMainAreaNode),
          static_cast<McRenderNode*>(sMainNoLightNode), static_cast<McRenderNode*>(sMainStaticLightNode),
          static_cast<McRenderNode*>(sMainShadowNode), static_cast<McRenderNode*>(sMainNode),
          static_cast<McRenderNode*>(sMainBackNode), static_cast<McRenderNode*>(sMainTransNode)})
        GrAttachNode(*sMasterNode, group);
    // Emitters, particles and projectiles hang under the transparent group, not under the master
    // node, so they are reached through that group.
    GrAttachNode(*sMainTransNode, sMainEmitterNode);
    GrAttachNode(*sMainTransNode, sMainParticleNode);
    GrAttachNode(*sMainTransNode, sMainProjectileNode);

    // The main group keeps the renderer's word of this moment.
    const auto* renderer = dynamic_cast<McRenderer*>(McRendererDirector::GetCountable(kMainViewID));
    sMainBackNode->SetRenderMode(kBackWord);
    sMainAreaNode->SetRenderMode(kAreaWord);
    sMainNoLightNode->SetRenderMode(kNoLightWord);
    // Without a registered main renderer the word is 0. A later change of the renderer's mode is
    // not passed on to the group from here.
    sMainNode->SetRenderMode(renderer ? renderer->GetRenderMode() : 0);
    sMainTransNode->SetRenderMode(kTransWord);
    sMainShadowNode->SetRenderMode(kShadowWord);

    gProcessManager->AddProcess(callback, McProcessManager::kPriority5);
    // The process manager holds the engine; it runs after the input controller and before the
    // script's "Process".
    const McAutoRefPtr<GcConversationEngine> conversations = new GcConversationEngine;
    // The global is set before the engine becomes a process, so it is already valid when the
    // engine first runs.
    gConversationEngine = conversations;
    gProcessManager->AddProcess(conversations, McProcessManager::kPriority1);

    LoadCausticFrames();
    sMP3Player = new GcMP3Player;
}

// Takes down what SetUpDatabase built. The camera's callback goes first, so that it cannot select
// from directors that are being cleared, and the directors go before the groups they hang in.
void GcGame::CleanUpDatabase()
{
    GcZorvCamera::sSelectNearest = nullptr;
    CleanUpDirectors();
    GcParticle::Exit();
    sMasterNode = nullptr;
    sMainNode = nullptr;
    sMainAreaNode = nullptr;
    sMainTransNode = nullptr;
    sMainNoLightNode = nullptr;
    sMainBackNode = nullptr;
    sMainStaticLightNode = nullptr;
    sMainMovingLightNode = nullptr;
    sMainShadowNode = nullptr;
    // The player is null if set-up never got that far or the clean-up has already run. Its own
    // clean-up has to come before the reference is dropped.
    if (sMP3Player)
        sMP3Player->CleanupForDestroy();
    sMP3Player = nullptr;
}

// Despite their names, the GrInit calls with true serve here as the clean-up step. The back and
// octree directors are included although SetUpDatabase has no Init call for them.
void GcGame::CleanUpDirectors()
{
    GrInitAreaDirector(true);
    GrInitModelDirector(true);
    GrInitLightDirector(true);
    GrInitNoLightDirector(true);
    GrInitEffectsDirector(true);
    GcShadow::Exit();
    GrInitTransDirector(true);
    GrInitBackDirector(true);
    GrInitHudDirector(true);
    GrInitOctreeDirector(true);
}

// Lighter than CleanUpDirectors: it leaves the group references and the camera's callback alone,
// so the scene can be filled again without another SetUpDatabase. The physics groups and the
// candidate targets are reset along with the directors.
void GcGame::ResetNodes()
{
    GcAreaDirector::ResetNodes();
    GcModelDirector::ResetNodes();
    GcNoLightDirector::ResetNodes();
    GcTransDirector::ResetNodes();
    GcBackDirector::ResetNodes();
    GcLightDirector::ResetNodes();
    GcCollisionPhysicsGroup::ResetNodes();
    GcBAGroup::ResetNodes();
    GcCandidateTargetsArray::ResetNodes();
}
