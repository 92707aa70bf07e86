/*
 * Starts and stops the particle system around the shared group table and drawing node. Init builds
 * the groups first, then loads classes, makes pools and sets up the functions, and attaches the
 * node last. Exit begins with the node, so drawing is unhooked before the emitters, classes and
 * groups it depends on are freed.
 */
#include "overlay/Particles/GfParticle.h"

#include "Area/GfGame.h"
#include "Area/GfGameUtils.h"
#include "Directors/GfNodeRegistry.h"
#include "base/MfError.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfCurrentBlockFileScope.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfReleaseLog.h"
#include "overlay/Particles/GfEmitter.h"
#include "overlay/Particles/GfEmitterFunc.h"
#include "overlay/Particles/GfEmitterLoader.h"
#include "overlay/Particles/GfParticleGroup.h"
#include "overlay/Particles/GfParticleRender.h"
#include "platform/file/MfPlainFile.h"
#include "render/MfGraphicsDriver.h"

#include <string>

namespace {

// A name's position is its group number, the index into spGroups, so reordering the list changes
// which texture a group draws with.
constexpr const char* kTextureNames[GcParticle::kTexturedGroups] = {
    "star",     "dust",       "LeftReticle", "uvnoring",   "blast",        "uvnosparks", "uvnoprojectile",
    "vyraring", "vyrasparks", "bubble",      "dravekring", "draveksparks", "yselinring", "yselinspark"};

// A class and the number of emitters requested for it at the start.
struct McInitialPool {
    MtULong mClassId;
    MtULong mEmitters;
};

constexpr McInitialPool kInitialPools[] = {{11, 8},   {10, 16},  {26, 4},   {18, 1}, {19, 1}, {15, 1},
                                           {16, 128}, {23, 1},   {28, 16},  {34, 4}, {20, 2}, {21, 2},
                                           {22, 50},  {29, 128}, {30, 100}, {38, 2}};

// Neither a missing nor a damaged table stops Init: both return normally, and the game runs on
// without these classes.
void LoadClassTable()
{
    if (!MrBlockFileExists(GcParticle::kClassTable)) {
        // Something there that is no file has been named by the stream that refused it.
        McFixedStringTemplate<255> native;
        if (!McFileManager::ConvertToFullNativePath(GcParticle::kClassTable, native) ||
            !MrIsNoPlainFile(native.c_str()))
            __MrDebugMessageRelease("Emitter classes %s not found: no emitter class is loaded",
                                    GcParticle::kClassTable);
        return;
    }
    // The guard turns an error thrown while loading into a value, which is tested below and
    // logged.
    const McCatchMessage failure = MrGuard([] {
        if (const McAutoRefPtr<GcEmitterLoader> classes =
                GcEmitterLoader::GetSLKFile(GcParticle::kClassTable))
            classes->LoadClasses();
    });
    if (failure.mError != _kNoException)
        __MrDebugMessageRelease("Emitter classes %s skipped: error '%s'", GcParticle::kClassTable,
                                MrAsString(McIdentifier(MtULong(failure.mError.mError))).c_str());
}

} // namespace

bool GcParticle::sEnabled = true;
GcParticleGroup* GcParticle::spGroups[kMaxGroups] = {};
McAutoRefPtr<McRenderNode> GcParticle::spNode;

void GcParticle::Init()
{
    create();
    {
        // The class table comes from the main archive, or from the folders when there is none.
        McBlockFile mainBlock;
        // When the archive's header does not load, the scope is given null. The archive is
        // declared before the scope, so it outlives it, and both end with this block once the
        // table is read.
        const McCurrentBlockFileScope scope(mainBlock.LoadHeader("Root/Data/main.blk") ? &mainBlock
                                                                                       : nullptr);
        LoadClassTable();
    }

    for (const McInitialPool& pool : kInitialPools)
        GcEmitter::AddPool(pool.mClassId, pool.mEmitters);
    GcEmitterFunc::Init();

    // Without the game's particle node nothing is attached and spNode stays null, which Exit
    // allows for.
    if (GcGame::sMainParticleNode) {
        spNode = new GcParticleRender;
        GrAttachNode(*GcGame::sMainParticleNode, spNode);
    }
}

// The node is detached only if both it and its parent still exist; the reference is dropped either
// way.
void GcParticle::Exit()
{
    if (spNode && GcGame::sMainParticleNode)
        GrDetachNode(*GcGame::sMainParticleNode, spNode);
    spNode = nullptr;
    GcEmitterFunc::Exit();
    GcEmitterLoader::ForgetAreas();
    GcEmitter::Exit();
    GcEmitterLoader::UnloadClasses();
    release();
}

void GcParticle::create()
{
    // Frees earlier groups first, so calling this again does not leak them.
    release();
    std::string missing;
    for (MtULong g = 0; g < kTexturedGroups; ++g) {
        const std::string path = std::string("Data\\Art\\Particles\\") + kTextureNames[g] + ".tga";
        // A group whose texture is missing is still kept, since Render can draw it in plain
        // colours.
        spGroups[g] = new GcParticleGroup(path.c_str());
        if (!spGroups[g]->HasTexture())
            missing += std::string(missing.empty() ? "" : ", ") + kTextureNames[g];
    }
    if (!missing.empty() && McGraphicsDriver::mpDevice)
        __MrDebugMessageRelease("Particle textures not loaded, drawn plain: %s", missing.c_str());
}

void GcParticle::release()
{
    // Goes through the slots by reference so that each is reset to null, which AddParticles and
    // Render test for. Slots never filled are already null, and deleting null does nothing.
    for (GcParticleGroup*& group : spGroups) {
        delete group;
        group = nullptr;
    }
}
