/*
 * Keeps background models in a registry of their own and shows them by attaching their nodes to
 * the game's back group. AddArea only builds and registers a model; Show and Hide then look it up
 * by identifier, and do nothing when the node or the group is missing. Remove and ResetNodes
 * detach before they erase, so the group is not left holding a node the registry has dropped.
 */
#include "Directors/GfBackDirector.h"

#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/GfSpecTextureLoader.h"

namespace {

GcNodeRegistry sBackground;

} // namespace

bool GcBackDirector::AddArea(const char* name, McIdentifier id, const McPoint3d& pos, const char* directory,
                             McIdentifier area)
{
    // This reference keeps the model alive through the set-up.
    const McAutoRefPtr<GcArea> model = new GcArea(name, id, pos, directory, area, true);
    model->SetGreatestZ();
    model->mID = id;
    if (GcAreaDirector::sSpecialTextures)
        GcAreaDirector::sSpecialTextures->LoadTextures(directory, model);
    return sBackground.Insert(model, id);
}

McRenderNode* GcBackDirector::Get(McIdentifier id)
{
    return sBackground.Get(id);
}

void GcBackDirector::Show(McIdentifier id)
{
    if (McRenderNode* node = sBackground.Get(id); node && GcGame::sMainBackNode)
        GrAttachNodeByID(*GcGame::sMainBackNode, node);
}

void GcBackDirector::Hide(McIdentifier id)
{
    if (McRenderNode* node = sBackground.Get(id); node && GcGame::sMainBackNode)
        GrDetachNode(*GcGame::sMainBackNode, node);
}

void GcBackDirector::Remove(McIdentifier id)
{
    // Hide finds the node through the registry, so it has to run before Erase.
    Hide(id);
    sBackground.Erase(id);
}

void GcBackDirector::ResetNodes()
{
    for (McRenderNode* node : sBackground.Nodes())
        if (GcGame::sMainBackNode)
            GrDetachNode(*GcGame::sMainBackNode, node);
    sBackground.Clear();
}

void GrInitBackDirector(bool stop)
{
    if (stop)
        GcBackDirector::ResetNodes();
}
