#pragma once
// Platform-internal: where the GL device draws its frames. The back buffer is drawn off screen at
// its own size and, at each Present, scaled into the window's drawable as large as it fits with its
// own shape (MfPictureFrame.h), the bars round it black; while the window's drawable has the back
// buffer's size and format, frames go straight into the window's own back buffer instead, where
// the copy would only be a full-screen pass on a software renderer.

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>

#include "platform/d3d/MfD3D8Types.h"
#include "platform/window/MfPictureFrame.h"

struct SDL_Window;

class McGLWindowTarget {
public:
    explicit McGLWindowTarget(SDL_Window* window) : mWindow(window) {}

    SDL_Window* Window() const { return mWindow; }
    // (Re)makes the off-screen back buffer at the parameters' size. A size the context cannot
    // make (a side of 0, or beyond its largest renderbuffer or viewport, or more than its memory
    // holds) takes the window's drawable size instead, and the parameters are given the size made.
    void MakeBackBuffer(D3DPRESENT_PARAMETERS& parameters);
    // Binds where the next frame is drawn; true when that changed, and with it what the stencil
    // holds.
    bool Choose();
    // Draws the off-screen back buffer into its frame in the window's drawable and the bars round
    // it black (not yet swapped), unless frames go into the window already; gives the frame. The
    // scissor test is left off and every colour written.
    MtPictureFrame ShowInWindow();
    // Deletes the off-screen buffers; the device's context is current.
    void Delete();

    // The framebuffer frames are drawn into: 0 is the window's own.
    GLuint Framebuffer() const { return mTarget; }
    bool IntoWindow() const { return mTarget == 0; }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; } // GL rows count from the bottom

private:
    // Stores the buffers at the size; false when the context cannot make them.
    bool Store(GLsizei width, GLsizei height);

    SDL_Window* mWindow;
    GLuint mFramebuffer = 0, mColour = 0, mDepthStencil = 0;
    GLuint mTarget = 0;
    int mWidth = 0, mHeight = 0;
};
