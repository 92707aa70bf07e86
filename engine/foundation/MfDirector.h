#pragma once
// The director registry: shared service objects keyed by identifier, released when the
// director subsystem stops.

#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifierMap.h"
#include "foundation/MfReferenceCountable.h"

extern McIdentifierMap<McAutoRefPtr<MxReferenceCountable>> gDirectorMap;

// Starting does nothing; stopping erases every entry (releasing its reference).
void MrInitDirector(bool destroy);
