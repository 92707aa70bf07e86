#pragma once
// The HUD director: the overlay's node group, drawn by the HUD view over the scene, and its
// elements, each wrapped in a render node under an identifier the director hands out (from 0,
// never reused); and the player of pre-rendered movies, which plays a movie through to its end
// inside the script call that asks for it.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfBaseString.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNodeGroup.h"

class GcAnimSprite;
class GcBigSprite;
class GcFilledRectangle;
class GcHudFont;
class GcHudSprite;
class GcLine;
class GcRectangle;
class GcPreRenderCinema;
class McRenderObject;
class McTextObject;

class GcHudDirector {
public:
    // The HUD's identifier: its node group, its renderer and its view.
    static constexpr McIdentifier kHudDirector{MrFourCC("HdDr")};

    // Makes the HUD group and the movie player, registers the group with the render-object
    // director under 'HdDr' and adds it to the process manager at priority 2. It hangs under
    // no other node.
    static void Init();

    // Each registers the element (under a new render node) without showing it and returns its
    // new identifier. A font is drawn with its alpha channel from then on.
    static McIdentifier AddLine(GcLine& line);
    static McIdentifier AddRectangle(GcRectangle& rectangle);
    static McIdentifier AddFilledRectangle(GcFilledRectangle& rectangle);
    static McIdentifier AddSprite(GcHudSprite& sprite);
    static McIdentifier AddFont(GcHudFont& font);
    static McIdentifier AddBigSprite(GcBigSprite& sprite);
    static McIdentifier AddTextObject(McTextObject& text);
    static McIdentifier AddAnimSprite(GcAnimSprite& sprite);
    // The element registered under the identifier, or null; no reference is added.
    static McRenderObject* GetElement(McIdentifier id);
    // Appends the element to the HUD group unless it is there, so that it is drawn over the
    // elements shown before it; the group draws it but never runs its node's processing.
    static void Show(McIdentifier id);
    // Detaches it; nothing happens when it is not attached.
    static void Hide(McIdentifier id);
    // Detaches and unregisters it, releasing the director's reference; nothing before Init.
    static void Remove(McIdentifier id);

    // Plays the movie at path through to its end (or to a skip when skippable, or to a request
    // to stop: a closed window or a signal) before it returns: no frame of the game runs
    // meanwhile. Nothing plays while sCanPlayCinematic is false. A path of more than 255
    // characters raises the fixed string's error.
    static void PlayCinematic(const _McBaseString& path, bool skippable);
    // Unloads the movie from the player.
    static void KillCinematic();

    static McAutoRefPtr<McRenderNodeGroup> sMainHudNode;
    static McAutoRefPtr<GcPreRenderCinema> sMainCinema;

    // Tested before a movie plays; the command line "-nointro" clears it.
    static bool sCanPlayCinematic;
};

// With stop true, releases the HUD group and the movie player and empties the registry.
void GrInitHudDirector(bool stop);
