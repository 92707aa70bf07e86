#pragma once
// The player of pre-rendered movies that the HUD director owns and plays synchronously: prepared,
// loaded with a movie, played to its end (or until a skip), and unloaded. Until a movie decoder
// is in place no movie loads, so playing one shows nothing.

#include "foundation/MfFixedString.h"
#include "foundation/MfReferenceCountable.h"

class GcPreRenderCinema : public MxReferenceCountable {
public:
    // Readies the skip key: skipping needs a fresh press.
    virtual void Init() {}
    // True when the movie at path is loaded and can be played.
    virtual bool LoadCinematic(const McFixedStringTemplate<255>& path, bool skippable);
    // Plays the loaded movie to its last frame or to a skip; nothing without one.
    virtual bool Process(double, double) { return true; }
    // Closes the loaded movie; nothing without one.
    virtual void UnLoadCinematic() {}
};
