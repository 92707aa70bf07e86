#pragma once
// The device drawn with OpenGL (a compatibility context of at least 2.1 through Mesa, on
// an SDL window), keeping Direct3D's conventions: clip depth from 0 to 1, row-vector
// matrices passed as they are, clockwise front faces, viewports and clear rectangles
// measured from the top-left corner. State reaches GL only when a draw or clear needs it,
// and only where it changed.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/d3d/MfDirect3DDevice8.h"

struct SDL_Window;
struct MtGLDeviceContext;

// The buffer of a hidden device's window: one like the back buffer, which frames go straight into
// at its size, or one with alpha, unlike it, so that frames always go into the back buffer made
// and are copied over at each Present.
enum class MeWindowBuffer : std::uint8_t { kLikeTheBackBuffer, kWithAlpha };

class McGLDevice : public IDirect3DDevice8 {
public:
    // A device on an SDL window made with SDL_WINDOW_OPENGL; null when no suitable GL
    // context can be made. The window stays the caller's. A back buffer the context cannot
    // make at the parameters' size has the window's size (PresentParameters says which).
    static McGLDevice* Create(SDL_Window* window, const D3DPRESENT_PARAMETERS& parameters);
    // A device on a hidden window of its own, for tests and benchmarks; null without a
    // display.
    static McGLDevice* CreateHidden(UINT width, UINT height,
                                    MeWindowBuffer buffer = MeWindowBuffer::kLikeTheBackBuffer);

    // The back buffer as 8-bit RGBA rows, top row first (what the next Present shows).
    std::vector<BYTE> ReadBackBuffer();
    // The window's picture as the next Present shows it: the back buffer as large as the window's
    // drawable holds it with its own shape, black bars round it, RGBA rows bottom row first.
    std::vector<BYTE> ReadWindow(int& width, int& height);
    // Waits until GL has drawn everything sent so far (benchmarks time whole frames with it).
    void Finish();
    // GL programs made so far (one per distinct pipeline configuration).
    std::size_t ProgramCount() const;
    // Bytes handed to GL so far: texture levels, buffers, and the vertices and indices of draws
    // from memory.
    std::uint64_t UploadedBytes() const;
    // Counts, while on, the pixels each draw fills that pass the depth and stencil tests (a pixel
    // drawn over counts again), up to the last Present: how much the renderer shades a frame.
    void CountFilledPixels(bool on);
    std::uint64_t FilledPixels() const;
    // Whether frames go straight into the window's own back buffer, with no stretch at Present.
    bool DrawsIntoWindow() const;

    void ForgetBackendHandle(MtBackendHandle& handle) override;

protected:
    void BackendClear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR colour, float z,
                      DWORD stencil) override;
    void BackendDraw(const MtDrawCall& draw) override;
    HRESULT BackendPresent() override;
    void BackendReset(D3DPRESENT_PARAMETERS& parameters) override;
    void BackendGammaRamp(const D3DGAMMARAMP& ramp) override;
    float BackendMaxPointSize() const override;

private:
    McGLDevice(const D3DPRESENT_PARAMETERS& parameters, std::unique_ptr<MtGLDeviceContext> context);
    ~McGLDevice() override;

    // Draws the back buffer into its frame in the window's drawable (not yet swapped) and makes
    // that frame the one the pointer is read through; gives the drawable's size.
    void ShowInWindow(int& windowWidth, int& windowHeight);

    std::unique_ptr<MtGLDeviceContext> mGL;
};
