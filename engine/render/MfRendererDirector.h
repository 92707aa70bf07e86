#pragma once
// The system's renderers by identifier, and the current renderer: the one that nodes and
// render objects draw through while a viewport draws.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfReferenceCountable.h"
#include "render/MfRenderer.h"

class McRendererDirector {
public:
    McRendererDirector() = delete;

    static constexpr McIdentifier kRendererDirector{MrFourCC("rdrr")};

    // Made current by the game's set-up and by each viewport before it draws; read without a
    // test, so one is current before any scene is drawn.
    static McAutoRefPtr<McRenderer> sCurrentRenderer;

    // False, and the first entry stays, when id is registered already; otherwise the registry
    // holds the object by reference.
    static bool AddCountable(MxReferenceCountable* countable, McIdentifier id);
    // The object under id, without a reference, or null.
    static MxReferenceCountable* GetCountable(McIdentifier id);
};

// The director's init function: stopping releases the current renderer, then the registry.
void MrInitRendererDirector(bool destroy);
