#pragma once
// The screen-shot object the game keeps from its controllers' set-up to its clean-up. It holds
// and does nothing.

#include "foundation/MfReferenceCountable.h"

class McScreenShot : public MxReferenceCountable {};
