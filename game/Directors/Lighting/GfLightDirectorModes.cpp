// The light director's scene-wide lighting modes and the pickup lights.
#include "Area/GfGraphicsOptions.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/Lighting/GfLight.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "render/MfAmbientLight.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDxStates.h"

#include <bit>

namespace {

// The fog states read when underwater lighting starts, put back when it ends.
MtULong sSavedFog[3] = {0, 0, 0};
// Same order as sSavedFog: the loops below pair the two arrays by index.
constexpr D3DRENDERSTATETYPE kFogStates[3] = {D3DRS_FOGCOLOR, D3DRS_FOGSTART, D3DRS_FOGEND};

} // namespace

void GcLightDirector::SetGlobalAmbient(const MtRGBABytes& colour)
{
    // Maps 0 to 255 onto 0 to 1, so a byte of 51 becomes 0.2 and 255 becomes 1.0.
    const auto channel = [](MtUInt8 byte) { return float(double(byte) * (1.0 / 255.0)); };
    MrSetGlobalAmbientLight({channel(colour.mRed), channel(colour.mGreen), channel(colour.mBlue), 0.0f},
                            1.0f);
}

bool GcLightDirector::ToggleConstantLights()
{
    // GetNearest also calls this to bring the black ambient back once an area has shown lights
    // again, so the flag and the ambient have to change together.
    sConstOn = !sConstOn;
    if (sConstOn)
        MrSetGlobalAmbientLight(kBlackRGBAFloats, 0.0f);
    else
        MrSetGlobalAmbientLight(sNoLightsAmbient, 1.0f);
    return sConstOn;
}

void GcLightDirector::SetCaveLighting(bool on)
{
    for (McIdentifier id : sCurAreaLightIDs) {
        GcLight* light = GetLight(id);
        // Lights that are off keep their intensity, and one shown after this call is not touched
        // until the next. sUseSpots is a constant false, so that test always passes.
        if (light && light->IsActive() && light->mStyle == kLS_Constant && !sUseSpots)
            light->SetIntensity(on ? 0.25f : 1.0f);
    }
}

void GcLightDirector::SetNightVisionLighting(bool on)
{
    McDrawableSwitches::sUseSpecialLightColor = on;
    SetCaveLighting(on);
    // The value is scaled to a byte and moved into the green channel: 0.5 gives 127, or 0x7F, and
    // so the colour 0x7F00. Switching off leaves the colour alone, as the switch above already
    // says it is not in use.
    if (on)
        McDrawableSwitches::sSpecialLightColor = (MtULong(255.0f * McDrawableSwitches::sNVisValue) & 0xFF)
                                                 << 8;
}

void GcLightDirector::SetUnderWaterLighting(bool on)
{
    SetCaveLighting(on);
    gUseCaustics = McDrawableSwitches::sUseCaustics = on;
    // Cave lighting and caustics change whatever the fog option says; only the fog states below
    // depend on it.
    if (!GcGraphicsOptions::GetFog())
        return;
    if (!on) {
        for (int i = 0; i < 3; ++i)
            McDxStates::SetRenderState(kFogStates[i], sSavedFog[i]);
        return;
    }
    // Read before the writes below, otherwise the saved values would be the underwater ones and
    // the level's own fog would be lost.
    for (int i = 0; i < 3; ++i)
        McDxStates::GetRenderState(kFogStates[i], &sSavedFog[i]);
    // The low byte of the level identifier is compared as a character: '6' picks its own colour
    // and '2' its own distances.
    const char level = char(GcAreaDirector::sLevelID.mIdentifier & 0xFF);
    const MtULong colour = level == '6' ? 0xFFFF3C00 : 0xFF1F526F;
    const float start = level == '2' ? -100.0f : -10.0f;
    const float end = level == '2' ? -500.0f : -50.0f;
    McDxStates::SetRenderState(D3DRS_FOGCOLOR, colour);
    // Render states are passed as 32-bit integers, so a float goes in as its bit pattern: -10.0 is
    // sent as 0xC1200000. A plain conversion would send a different number.
    McDxStates::SetRenderState(D3DRS_FOGSTART, std::bit_cast<MtULong>(start));
    McDxStates::SetRenderState(D3DRS_FOGEND, std::bit_cast<MtULong>(end));
}

void GcLightDirector::SetPickupLighting(McIdentifier object)
{
    for (int slot = 0; slot < 3; ++slot) {
        if (sPickupObjIDs[slot] != kNoIdentifier)
            continue;
        // The origin is a placeholder: GetNearest moves the light to its object each frame. With
        // the local style it competes by distance like other ranked lights. Registering comes
        // before Show, which refuses an unknown identifier. When the three slots are taken the
        // request is dropped.
        AddPointLight(kPickupLightIDs[slot], kWhiteRGBAFloats, 1.0f, kZeroPoint3d, kLS_Local,
                      MeAttenuationAlgorithm(2), 31.0f);
        Show(kPickupLightIDs[slot]);
        sPickupObjIDs[slot] = object;
        return;
    }
}

// The none identifier marks a free slot, never an object.
void GcLightDirector::KillPickupLighting(McIdentifier object)
{
    if (object == kNoIdentifier)
        return;
    for (int slot = 0; slot < 3; ++slot) {
        if (sPickupObjIDs[slot] != object)
            continue;
        // Removing rather than hiding frees the slot's identifier, so that the next AddPointLight
        // under it is accepted.
        Remove(kPickupLightIDs[slot]);
        sPickupObjIDs[slot] = kNoIdentifier;
        return;
    }
}
