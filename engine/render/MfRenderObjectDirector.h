#pragma once
// Publishes the current scene root and keeps a registry of shared objects by identifier
// (the master node group under 'main', the HUD root under the HUD director's identifier).

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNode.h"

#include <utility>
#include <vector>

class McRenderObjectDirector {
public:
    // The node the viewports draw unless they bring their own root; null until set-up sets it.
    static McAutoRefPtr<McRenderNode> sCurrentRenderObject;

    static constexpr McIdentifier kRenderObjectDirector{MrFourCC("rdro")};

protected:
    friend class GcGame;
    friend class GcHudDirector;
    friend void MrInitRenderObjectDirector(bool stop);

    // False, and nothing changes, when id is registered already; otherwise the registry holds
    // the object by reference.
    static bool AddCountable(MxReferenceCountable* object, McIdentifier id);
    // The object under id without taking a reference, or null.
    static MxReferenceCountable* GetCountable(McIdentifier id);

private:
    using Registry = std::vector<std::pair<McAutoRefPtr<MxReferenceCountable>, McIdentifier>>;
    static Registry& GetRegistry();
};

// The director's init function: stopping releases the current root and the registry.
void MrInitRenderObjectDirector(bool stop);
