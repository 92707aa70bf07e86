/*
 * Keeps a registry of counted objects by identifier and finds the camera behind the current camera
 * node. Frustum queries go from the node through the mutually recursive MrGetRenderObject and
 * CameraIn to the camera, then copy its frustum out. The registry creates itself on first use, so
 * only stopping needs work.
 */
#include "render/MfCameraDirector.h"

#include "foundation/MfIdentifierMap.h"

McAutoRefPtr<McRenderNode> McCameraDirector::sCurrentCamera;

namespace {

McIdentifierMap<McAutoRefPtr<MxReferenceCountable>>& Registry()
{
    static McIdentifierMap<McAutoRefPtr<MxReferenceCountable>> registry;
    return registry;
}

McCamera* CameraIn(McRenderObject* object)
{
    // The transformer overload calls back into CameraIn, so nesting unwinds to any depth: node,
    // transformer, transformer, camera takes three CameraIn calls. Another kind of object ends the
    // search with null.
    if (McTypeUtils<McTransformer>::IsMember(object))
        return MrGetRenderObject(McTypeUtils<McTransformer>::SafeCast(object));
    if (McTypeUtils<McCamera>::IsMember(object))
        return McTypeUtils<McCamera>::SafeCast(object);
    return nullptr;
}

} // namespace

bool McCameraDirector::AddCountable(MxReferenceCountable* object, McIdentifier id)
{
    // A refused object is not touched: its caller still owns it.
    if (Registry().find(id) != Registry().end())
        return false;
    // The counted pointer is built only once the id is known to be free.
    return Registry().insert(id, McAutoRefPtr<MxReferenceCountable>(object)).second;
}

MxReferenceCountable* McCameraDirector::GetCountable(McIdentifier id)
{
    const auto found = Registry().find(id);
    return found == Registry().end() ? nullptr : static_cast<MxReferenceCountable*>(found->second);
}

bool McCameraDirector::GetCurrentFrustum(McBoundingFrustum& frustum, bool inWorld)
{
    if (!sCurrentCamera)
        return false;
    const McCamera* camera = MrGetRenderObject(sCurrentCamera);
    if (!camera)
        return false;
    // This is a copy, so the world transform below leaves the camera's own frustum alone. A node
    // without a world matrix yields the camera-frame volume, still with true, even when inWorld is
    // set.
    frustum = camera->mFrustum;
    if (inWorld)
        if (const McMatrix* world = sCurrentCamera->GetWorldMatrix())
            frustum.Transform(*world);
    return true;
}

McCamera* MrGetRenderObject(McRenderNode* node)
{
    return node ? CameraIn(node->mRenderObject) : nullptr;
}

McCamera* MrGetRenderObject(McTransformer* transformer)
{
    return transformer ? CameraIn(transformer->mRenderObject) : nullptr;
}

void MrInitCameraDirector(bool stop)
{
    if (!stop)
        return;
    McCameraDirector::sCurrentCamera = nullptr;
    Registry().erase(Registry().begin(), Registry().end());
}
