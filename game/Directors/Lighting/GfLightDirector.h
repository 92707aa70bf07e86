#pragma once
// The light director, as far as an area's lighting reaches it: the static and moving light
// groups, and the area's lights by identifier, shown by hanging them in the light group.

#include "Directors/Lighting/GfLightStyle.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfVector.h"
#include "render/MfPointLight.h"
#include "render/MfRenderNodeGroup.h"

class GcLightDirector {
public:
    static constexpr McIdentifier kLightDirector{MrFourCC("LtDr")};

    // Makes both groups and hangs them under the game's static- and moving-light groups.
    static void Init();

    // Registers an ambient light; false (nothing kept) when the identifier is taken.
    static bool AddAmbientLight(McIdentifier id, const McRGBAFloats& colour);
    // Registers a spot light: angles in degrees, reaching three times the range; false
    // (nothing kept) when the identifier is taken.
    static bool AddSpotLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                             const McPoint3d& position, const McVector& direction, float inner, float outer,
                             float range);
    // Registers a point light of the colour times the intensity, reaching as far as the range;
    // false (nothing kept) when the identifier is taken. Every style shines as a plain light.
    static bool AddPointLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                              const McPoint3d& position, GeLightStyle style,
                              MeAttenuationAlgorithm attenuation, float range);
    static void Show(McIdentifier id);
    static void Hide(McIdentifier id);
    static void Remove(McIdentifier id);
    // The frame's choice of lights around the point. Every shown light stays lit for now; an
    // area without shown lights gets a dim default ambient light.
    static void GetNearest(const McPoint3d& point);
    // Switches the under-water look on or off: the caustics for now.
    static void SetUnderWaterLighting(bool on);
    // Empties the groups and the registry, between two areas.
    static void ResetNodes();

    static McAutoRefPtr<McRenderNodeGroup> sLightNode;
    static McAutoRefPtr<McRenderNodeGroup> sMovingLightNode;
};

// True while the under-water lighting is on; the sun's lens flare hides meanwhile.
inline bool gUseCaustics = false;

// With stop true, releases both groups and empties the registry.
void GrInitLightDirector(bool stop);
