#pragma once
// The HUD director: the overlay's node group, drawn by the HUD view over the scene, and its
// elements, each wrapped in a render node under an identifier the director hands out; and
// whether the intro movie may play.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNodeGroup.h"

class GcFilledRectangle;
class GcHudSprite;
class McRenderObject;
class McTextObject;

class GcHudDirector {
public:
    // The HUD's identifier: its node group, its renderer and its view.
    static constexpr McIdentifier kHudDirector{MrFourCC("HdDr")};

    // Makes the HUD group, registers it with the render-object director under 'HdDr' and adds
    // it to the process manager at priority 2. It hangs under no other node.
    static void Init();

    // Each registers the element (under a new render node) without showing it and returns its
    // new identifier.
    static McIdentifier AddSprite(GcHudSprite& sprite);
    static McIdentifier AddTextObject(McTextObject& text);
    static McIdentifier AddFilledRectangle(GcFilledRectangle& rectangle);
    // The element registered under the identifier, or null; no reference is added.
    static McRenderObject* GetElement(McIdentifier id);
    // Attaches the element to the HUD group (once), so that it is drawn from the next frame.
    static void Show(McIdentifier id);
    // Detaches it; nothing happens when it is not attached.
    static void Hide(McIdentifier id);
    // Detaches and unregisters it, releasing the director's reference.
    static void Remove(McIdentifier id);

    static McAutoRefPtr<McRenderNodeGroup> sMainHudNode;

    // Tested before the intro movie plays; the command line "-nointro" clears it.
    static bool sCanPlayCinematic;
};

// With stop true, releases the HUD group and empties the registry.
void GrInitHudDirector(bool stop);
