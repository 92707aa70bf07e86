#pragma once
// The joke mode's state, one for the program: the joke timer (-1 stopped, else seconds since it
// started), the one live joke sound and the one live joke stream.

#include "foundation/MfAutoRefPtr.h"

class Gc3DSound;
class GcEmitter;

extern double gPeeTimer;
extern McAutoRefPtr<Gc3DSound> gPeeSound;
extern GcEmitter* gPeeEmitter;
