#pragma once
// The light director: owns every light of the scene under its identifier, keeps the list of the
// lights shown in the current area, and each frame hangs the ones that shine under its static-
// and moving-light groups (GetNearest). It also keeps the scene-wide lighting modes: the global
// ambient colour, constant lights, cave, night-vision and underwater lighting, and the three
// pickup lights that follow pickup objects.

#include "Directors/GfNodeRegistry.h"
#include "Directors/Lighting/GfLightStyle.h"
#include "foundation/MfAutoRefPtr.h"
#include "foundation/MfIdentifier.h"
#include "foundation/MfPoint3d.h"
#include "foundation/MfRGBABytes.h"
#include "foundation/MfRGBAFloats.h"
#include "foundation/MfVector.h"
#include "render/MfPointLight.h"
#include "render/MfRenderNodeGroup.h"

#include <vector>

class GcLight;
void GrInitLightDirector(bool stop);

class GcLightDirector {
public:
    static constexpr McIdentifier kLightDirector{MrFourCC("LtDr")};
    // The most lights the per-frame choice attaches by distance.
    static constexpr MtUInt8 kMaxLights = 7;

    // Makes both groups and hangs them under the game's static- and moving-light groups; night
    // vision starts off.
    static void Init();

    // Each registers a new light under the identifier, not yet shown; false (and the new light
    // is dropped, the one registered keeps its settings) when the identifier is taken.
    static bool AddPointLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                              const McPoint3d& position, GeLightStyle style,
                              MeAttenuationAlgorithm attenuation, float range);
    static bool AddDirectionalLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                                    const McPoint3d& direction);
    // Angles in degrees; the light reaches three times the range.
    static bool AddSpotLight(McIdentifier id, const McRGBAFloats& colour, float intensity,
                             const McPoint3d& position, const McVector& direction, float inner, float outer,
                             float range);
    static bool AddAmbientLight(McIdentifier id, const McRGBAFloats& colour);

    // Appends the identifier to the shown lights unless it is there (or names no light).
    static void Show(McIdentifier id);
    // Takes the light out of the shown list and out of both groups; it stays registered.
    static void Hide(McIdentifier id);
    // Hides the light and drops it from the registry.
    static void Remove(McIdentifier id);
    // Empties both groups and the shown list; the registry, pickup slots and flags stay.
    static void ResetNodes();
    // The registered light, or null.
    static GcLight* GetLight(McIdentifier id);

    // The frame's choice of lights around the point: the nearest plain point lights (at most
    // kMaxLights, one fewer for each other light shown) under the static group nearest first,
    // then the constant and spot lights; the animated lights and 'shd0'..'shd9' under the
    // moving group. An area without shown lights gets sNoLightsAmbient instead.
    static void GetNearest(const McPoint3d& point);

    // Ambient colour from the red, green and blue bytes; alpha 0.
    static void SetGlobalAmbient(const MtRGBABytes& colour);
    // Flips sConstOn: on makes the ambient black, off makes it sNoLightsAmbient. The new value.
    static bool ToggleConstantLights();
    // Dims the shown constant lights that are on to 0.25, or sets them back to 1.0.
    static void SetCaveLighting(bool on);
    // Night vision: the drawing's switch and green colour live in McDrawableSwitches, where
    // the models and materials read them.
    static void SetNightVisionLighting(bool on);
    // Cave lighting, caustics, and with fog on in the options the level's underwater fog (the
    // fog before it is put back when it ends).
    static void SetUnderWaterLighting(bool on);
    // A white point light follows the object in the first free of three slots.
    static void SetPickupLighting(McIdentifier object);
    static void KillPickupLighting(McIdentifier object);

    static McAutoRefPtr<McRenderNodeGroup> sLightNode;
    static McAutoRefPtr<McRenderNodeGroup> sMovingLightNode;
    // The shown lights, in the order shown, each once.
    static std::vector<McIdentifier> sCurAreaLightIDs;
    static MtUInt8 sLightCount;
    static bool sConstOn;
    static constexpr McRGBAFloats sNoLightsAmbient{0.15f, 0.15f, 0.2f, 0.0f};
    static constexpr bool sUseSpots = false;
    static constexpr McIdentifier kPickupLightIDs[3] = {
        McIdentifier(MrFourCC("PuL1")), McIdentifier(MrFourCC("PuL2")), McIdentifier(MrFourCC("PuL3"))};
    static McIdentifier sPickupObjIDs[3];

private:
    friend void GrInitLightDirector(bool stop);
    static bool Add(McRenderNode* node, McIdentifier id);
    static GcNodeRegistry sLightMap;
};

// True while the under-water lighting is on (as McDrawableSwitches::sUseCaustics, which the
// drawing reads); the sun's lens flare hides meanwhile.
inline bool gUseCaustics = false;

// With stop true, releases both groups and empties the shown list and the registry.
void GrInitLightDirector(bool stop);
