#pragma once
// The drawing context every drawable is handed when it is drawn or prepared. Its statics
// hold the Direct3D object, the device and the parameters the device was made with, and
// carry the program across a lost device; the one instance holds four light slots and the
// flag that makes model drawing use the alpha test alone.

#include "base/MfTypes.h"
#include "foundation/MfReferenceCountable.h"
#include "platform/d3d/MfD3D8Types.h"
#include "render/MfFastLight.h"

class IDirect3D8;
class IDirect3DDevice8;

class McDrawableContext : public MxReferenceCountable {
public:
    // The option word is kept and not interpreted.
    explicit McDrawableContext(MtULong options) : mOptions(options) {}

    // False while the device is lost; a device that can be reset is reset and answers true.
    static bool Valid();
    // Resets a device that reports it can be reset: the window, the main view port and the
    // device viewport take the settings' size, the device its creation parameters, and the
    // default states are set again. A working or lost device is left alone.
    static void Reset();

    // Stores the light in the first free slot and enables it under the slot's number; with
    // all four in use the light is dropped.
    virtual void AddLight(const McFastLight& light);
    // Frees every slot and disables its device light.
    virtual void ClearAllLights();
    // Writes the result code's text to the debugger output.
    virtual void ErrorHandler(MtLong code);

    // The game's part of a reset, installed by the game: the screen size its settings hold,
    // and its main view port set to a size. Without them the back buffer's size is used and
    // no view port is touched.
    static void (*sSettingsScreenSize)(MtULong& width, MtULong& height);
    static void (*sSetMainView)(MtULong width, MtULong height);

    static IDirect3D8* mpD3D;
    static IDirect3DDevice8* mD3DDevice;
    static D3DPRESENT_PARAMETERS mD3Dpp;

    static constexpr int kLightSlots = 4;

    MtULong mOptions;
    // Model drawing switches blending off and draws with the alpha test alone while set.
    bool mNoAlphaBlend = false;
    McFastLight mLights[kLightSlots];
    // Bit 0: the slot is in use.
    MtUInt8 mLightFlags[kLightSlots] = {};
};
