#pragma once
// The material of one flat picture: a new material of one layer for every sprite, its texture
// shared through the texture cache by name.

#include "foundation/MfAutoRefPtr.h"
#include "render/MfDrawableMaterial.h"

// Made and optimised for the current drawing context. A picture found nowhere gives one
// release-log line the first time this run (or is counted by the open GcMissingPictures); the
// material is returned all the same, and draws nothing.
McAutoRefPtr<McDrawableMaterial> GrLoadSpriteMaterial(const char* name);
// Whether the material holds a picture to draw.
bool GrHasPicture(const McDrawableMaterial* material);
