#pragma once
// The effects director: drawn objects the scripts put into the 3D scene, each wrapped in a node
// of its own under an identifier the director hands out (from 0, never reused), shown in an
// unlit group under the scene's unlit node or a lit group under the main node.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNodeGroup.h"

class GcBigSprite;
class GcHudFont;
class GcLine;
class GcRectangle;
class GcSprite;

class GcEffectsDirector {
public:
    // Carried by both groups.
    static constexpr McIdentifier kEffectsDirector{MrFourCC("EfDr")};

    // Makes the two groups and hangs them under the game's unlit and main nodes.
    static void Init();
    // Each registers the object under a new node, hidden, and returns its identifier.
    static McIdentifier AddLine(GcLine& line);
    static McIdentifier AddRectangle(GcRectangle& rect);
    static McIdentifier AddSprite(GcSprite& sprite);
    // The font draws with its picture's alpha channel from now on.
    static McIdentifier AddFont(GcHudFont& font);
    static McIdentifier AddBigSprite(GcBigSprite& sprite);
    // Hangs the effect in the lit or the unlit group, once; nothing for an unknown identifier.
    static void Show(McIdentifier id, bool lit);
    // Takes it out of that group; nothing when it is not there.
    static void Hide(McIdentifier id, bool lit);
    // Takes it out of the unlit group and unregisters it.
    static void Remove(McIdentifier id);

    static McAutoRefPtr<McRenderNodeGroup> sMainEffectsNode;
    static McAutoRefPtr<McRenderNodeGroup> sMainEffectsLitNode;
};

// With stop true, empties and releases both groups and empties the registry; the identifiers
// go on counting.
void GrInitEffectsDirector(bool stop);
