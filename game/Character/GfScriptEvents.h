#pragma once
// The event numbers native code passes to the script function "OnEvent" as its first
// argument; eight bits wide. The numbers have no names of their own: each caller names its
// events where it raises them.

#include "base/MfTypes.h"

enum GeScriptEvents : MtUInt8 {};
