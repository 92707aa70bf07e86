#pragma once
// A growable array of unsigned 32-bit values.

#include "base/MfTypes.h"

#include <vector>

using McIndexArray = std::vector<MtULong>;
