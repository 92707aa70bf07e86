#include "Directors/GfTransDirector.h"

#include "Area/GfArea.h"
#include "Area/GfGame.h"
#include "Directors/GfNodeRegistry.h"

namespace {

GcNodeRegistry sTransparent;

} // namespace

bool GcTransDirector::AddMainArea(const char* name, McIdentifier id, const McPoint3d& pos,
                                  const char* directory, McIdentifier area, bool show)
{
    const McAutoRefPtr<GcArea> model = new GcArea(name, id, pos, directory, area, show);
    model->SetGreatestZ();
    return sTransparent.Insert(model, id);
}

McRenderNode* GcTransDirector::Get(McIdentifier id, McIdentifier)
{
    return sTransparent.Get(id);
}

void GcTransDirector::Show(McIdentifier id, McIdentifier)
{
    if (McRenderNode* node = sTransparent.Get(id); node && GcGame::sMainTransNode)
        MrAttachNodeByID(*GcGame::sMainTransNode, node);
}

void GcTransDirector::Hide(McIdentifier id, McIdentifier)
{
    if (McRenderNode* node = sTransparent.Get(id); node && GcGame::sMainTransNode)
        MrDetachNode(*GcGame::sMainTransNode, node);
}

void GcTransDirector::Remove(McIdentifier id, McIdentifier area)
{
    Hide(id, area);
    sTransparent.Erase(id);
}

void GcTransDirector::ResetNodes()
{
    for (McRenderNode* node : sTransparent.Nodes())
        if (GcGame::sMainTransNode)
            MrDetachNode(*GcGame::sMainTransNode, node);
    sTransparent.Clear();
}

void GrInitTransDirector(bool stop)
{
    if (stop)
        GcTransDirector::ResetNodes();
}
