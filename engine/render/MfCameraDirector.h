#pragma once
// The current camera node (a node whose render object is a camera, directly or through
// transformers), which the drawing viewport sets, and the game's camera nodes by identifier.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBoundingFrustum.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfCamera.h"
#include "render/MfRenderNode.h"
#include "render/MfTransformer.h"

class McCameraDirector {
public:
    McCameraDirector() = delete;

    static constexpr McIdentifier kCameraDirector{MrFourCC("CaDi")};

    // Set only while a viewport draws; null otherwise.
    static McAutoRefPtr<McRenderNode> sCurrentCamera;

    // False, and the first entry stays, when id is registered already; otherwise the registry
    // holds the object by reference.
    static bool AddCountable(MxReferenceCountable* object, McIdentifier id);
    // The object under id, without a reference, or null.
    static MxReferenceCountable* GetCountable(McIdentifier id);

    // The current camera's view volume, in the camera's frame or, with inWorld, carried through
    // the camera node's world matrix. False, frustum untouched, without a current camera.
    static bool GetCurrentFrustum(McBoundingFrustum& frustum, bool inWorld);
};

// The camera a node carries, looking through transformers; null when there is none.
McCamera* MrGetRenderObject(McRenderNode* node);
McCamera* MrGetRenderObject(McTransformer* transformer);

// The director's init function: stopping releases the current camera node, then the registry.
void MrInitCameraDirector(bool stop);
