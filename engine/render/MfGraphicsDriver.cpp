/*
 * The device pointers start null; set them before any state call.
 */
#include "render/MfGraphicsDriver.h"

IDirect3D8* McGraphicsDriver::mpD3D = nullptr;
IDirect3DDevice8* McGraphicsDriver::mpDevice = nullptr;
McAutoRefPtr<McDrawableContext> McGraphicsDriver::mpContext;
