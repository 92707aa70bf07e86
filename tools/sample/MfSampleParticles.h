#pragma once
// The sample's particles: the class table (the portal's sparkles, class 6, a fountain of sparks,
// class 40, and the classes the game starts by number that the sample level reaches: a shot's
// trails and explosion, a creature's hit, a picked-up token and the hero's death), their
// textures, the first area's emitter table placing a fountain by the gate, and the marker the
// portal beside the gate stands on.

#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/sample/MfSampleAreaObjects.h"

#include <array>
#include <string>
#include <vector>

// "Particles/emitter.all.slb" below the Data folder.
std::vector<MtUInt8> MrSampleEmitterClasses();

// Adds the particle textures and the first area's emitter table to the art archive.
void MrAddSampleParticleArt(McBlockArchiveWriter& art);

// The object-table row of the portal's marker, "prtl", for an area whose main model stands at
// origin; none outside the first area.
std::vector<MtSampleObject> MrSamplePortalMarker(const std::string& area, const std::array<float, 3>& origin);

// Adds the marker's model, a low slab on the floor under the portal, to the area's archive.
void MrAddSamplePortalMarker(McBlockArchiveWriter& archive, const std::string& area);
