/*
 * Holds the graphics settings that the options and the scripts change. Fog, antialiasing, vertex
 * processing and the W-buffer are passed to the device options, while draw distance, resolution,
 * detail levels and the gamma step are kept in static members. Some setters also act at once on
 * the camera, the drawing context, the characters or the device. A static object at the end
 * registers fourteen of the functions for scripts; the shadow, vertex processing, W-buffer and fog
 * value functions are not among them.
 */
#include "Area/GfGraphicsOptions.h"

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Directors/GfModelDirector.h"
#include "platform/d3d/MfDirect3DDevice8.h"
#include "render/MfDeviceOptions.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "script/osi/MfOSIBinding.h"

#include <algorithm>

void GcGraphicsOptions::SetFog(bool on)
{
    McDeviceOptions::SetFog(on);
}

bool GcGraphicsOptions::GetFog()
{
    return McDeviceOptions::sFog;
}

bool GcGraphicsOptions::CanFog()
{
    return McDeviceOptions::CanFog();
}

void GcGraphicsOptions::SetFogValue(MtULong colour, float start, float end, float density)
{
    McDeviceOptions::sFogColour = colour;
    McDeviceOptions::sFogStart = start;
    McDeviceOptions::sFogEnd = end;
    McDeviceOptions::sFogDensity = density;
}

void GcGraphicsOptions::SetFSAA(bool on)
{
    McDeviceOptions::SetFSAA(on);
}

bool GcGraphicsOptions::GetFSAA()
{
    return McDeviceOptions::sFSAA;
}

void GcGraphicsOptions::SetDrawDistance(float distance)
{
    mDrawDistance = distance;
    // With hardware vertex processing the camera takes the distance negated: a far plane that
    // the projection never reaches.
    if (GcZorvCamera* camera = GcGame::sCamera) {
        // A distance of 4700 reaches the camera as 4700 with software vertex processing and as
        // -4700 otherwise. The stored setting keeps its sign, so GetDrawDistance returns what was
        // asked for.
        camera->mFar = McDeviceOptions::sSVP ? distance : -distance;
        // Marks the projection as out of date, so that the new far distance is taken up.
        camera->mProjectionDirty = true;
    }
}

float GcGraphicsOptions::GetDrawDistance()
{
    return mDrawDistance;
}

void GcGraphicsOptions::SetScreenResolution(int resolution)
{
    // The value is stored before the reset, so the new setting is in place while the context is
    // rebuilt. Only the low byte survives: 260 would be stored as 4.
    mScreenResolution = MtUInt8(resolution);
    McDrawableContext::Reset();
}

int GcGraphicsOptions::GetScreenResolution()
{
    return mScreenResolution;
}

void GcGraphicsOptions::SetSVP(bool on)
{
    McDeviceOptions::SetSVP(on);
}

bool GcGraphicsOptions::GetSVP()
{
    return McDeviceOptions::GetSVP();
}

void GcGraphicsOptions::SetCanUseW(bool on)
{
    McDeviceOptions::SetCanUseW(on);
}

bool GcGraphicsOptions::CanUseW()
{
    return McDeviceOptions::CanUseW();
}

void GcGraphicsOptions::SetParticleDetail(unsigned char detail)
{
    mParticleDetail = detail;
}

unsigned char GcGraphicsOptions::GetParticleDetail()
{
    return mParticleDetail;
}

void GcGraphicsOptions::SetShadowDetail(unsigned char detail)
{
    mShadowDetail = detail;
    // The new detail is stored first, so the characters choose with it and not with the old one.
    for (GcCharacter* character : GcModelDirector::Characters())
        character->ChooseShadowAgain();
}

unsigned char GcGraphicsOptions::GetShadowDetail()
{
    return mShadowDetail;
}

void GcGraphicsOptions::SetCharDetailHigh(bool on)
{
    mCharDetailHigh = on;
}

bool GcGraphicsOptions::GetCharDetailHigh()
{
    return mCharDetailHigh;
}

void GcGraphicsOptions::SetGammaCorrection(short step)
{
    IDirect3DDevice8* device = McGraphicsDriver::mpDevice;
    // Without a device, or without the gamma capability tested below, the function returns before
    // storing anything, and GetGammaCorrection goes on giving the previous step.
    if (!device)
        return;
    D3DCAPS8 caps{};
    device->GetDeviceCaps(&caps);
    if (!(caps.Caps2 & D3DCAPS2_FULLSCREENGAMMA))
        return;
    // A step of 100 becomes 190 and one of 400 becomes 320, so the getter may return another value
    // than was passed in.
    mGammaDiff = std::clamp<short>(step, 190, 320);
    D3DGAMMARAMP ramp;
    // All three colours get the same straight line. Step 256 ends at 255 * 256 = 65280, while step
    // 320 would pass 65535 from entry 205 on and is held there.
    for (int i = 0; i < 256; ++i) {
        // Steps above 257 pass 16 bits at the top of the ramp: those entries stay at full brightness.
        const WORD entry = WORD(std::min(i * mGammaDiff, 0xFFFF));
        ramp.red[i] = ramp.green[i] = ramp.blue[i] = entry;
    }
    device->SetGammaRamp(D3DSGR_NO_CALIBRATION, &ramp);
}

short GcGraphicsOptions::GetGammaCorrection()
{
    return mGammaDiff;
}

namespace {

template <auto Native> void Add(const char* name)
{
    MrOSIRegisterMethod<Native>(GetGlobalOSISystem(), "GcGraphicsOptions", name);
}

// Scripts pass a long number, of which only the low byte is kept: 300 arrives as 44.
void SetParticleDetail(MtULong detail)
{
    GcGraphicsOptions::SetParticleDetail(MtUInt8(detail));
}

// Has the fixed signature that RegisterFunction is given, with the machine and ten argument words.
// Only the first word is used, and the empty result gives the script no value.
McOSIVariant SetScreenResolution(McOSIVirtualMachine*, MtOSIWord resolution, MtOSIWord, MtOSIWord, MtOSIWord,
                                 MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord, MtOSIWord)
{
    GcGraphicsOptions::SetScreenResolution(int(MtLong(resolution)));
    return {};
}

// The fourteen methods, registered in this order when the program's static objects are built.
struct McGraphicsOptionsRegistration {
    McGraphicsOptionsRegistration()
    {
        using G = GcGraphicsOptions;
        Add<&G::SetFog>("SetFog");
        Add<&G::SetFSAA>("SetFSAA");
        Add<&G::SetDrawDistance>("SetDrawDistance");
        // Declared with the type code 0, which no script value converts to: a script's call with
        // an argument fails in the script machine.
        MtUInt16 types[kOSIMaxArguments];
        // The whole array is filled first, so that no entry after the single declared argument is
        // left uninitialised.
        std::fill(std::begin(types), std::end(types), kOSINothing);
        types[0] = kOSINoType;
        GetGlobalOSISystem().RegisterFunction("GcGraphicsOptions", "SetScreenResolution", SetScreenResolution,
                                              1, 1, types);
        Add<&SetParticleDetail>("SetParticleDetail");
        Add<&G::SetCharDetailHigh>("SetCharDetailHigh");
        Add<&G::SetGammaCorrection>("SetGammaCorrection");
        Add<&G::GetGammaCorrection>("GetGammaCorrection");
        Add<&G::GetFog>("GetFog");
        Add<&G::GetFSAA>("GetFSAA");
        Add<&G::GetDrawDistance>("GetDrawDistance");
        Add<&G::GetScreenResolution>("GetScreenResolution");
        Add<&G::GetCharDetailHigh>("GetCharDetailHigh");
        Add<&G::GetParticleDetail>("GetParticleDetail");
    }
} sGraphicsOptionsRegistration;

} // namespace
