#pragma once
// The GUID that names X-file templates and the interfaces of the DirectX File stand-in.

#include "platform/win32/MfGUID.h"
