#include "platform/d3d/MfGLWindowTarget.h"

#include <SDL.h>

#include <GL/glext.h>

#include <algorithm>

namespace {

// Whether the window's own back buffer is the off-screen one's like: double-buffered, one sample,
// 8-bit red, green and blue, no alpha (which would blend and read back otherwise), 24-bit depth
// and 8-bit stencil.
bool WindowBufferMatches()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLboolean doubled = GL_FALSE;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubled);
    const auto bits = [](GLenum name) {
        GLint value = -1;
        glGetIntegerv(name, &value);
        return value;
    };
    return doubled == GL_TRUE && bits(GL_SAMPLE_BUFFERS) == 0 && bits(GL_RED_BITS) == 8 &&
           bits(GL_GREEN_BITS) == 8 && bits(GL_BLUE_BITS) == 8 && bits(GL_ALPHA_BITS) == 0 &&
           bits(GL_DEPTH_BITS) == 24 && bits(GL_STENCIL_BITS) == 8;
}

// Whether the context draws a back buffer of the size at all.
bool WithinLimits(UINT width, UINT height)
{
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    return width >= 1 && height >= 1 && width <= UINT(std::min(largest, viewport[0])) &&
           height <= UINT(std::min(largest, viewport[1]));
}

} // namespace

bool McGLWindowTarget::Store(GLsizei width, GLsizei height)
{
    // Errors left by earlier calls (GL keeps one of each kind) must not read as these calls'.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColour);
    // No alpha, as the window's own buffer had none: it reads as opaque and blends as before.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColour);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthStencil);
    return glGetError() == GL_NO_ERROR && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

void McGLWindowTarget::MakeBackBuffer(D3DPRESENT_PARAMETERS& parameters)
{
    if (mFramebuffer == 0) {
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mColour);
        glGenRenderbuffers(1, &mDepthStencil);
    }
    if (!WithinLimits(parameters.BackBufferWidth, parameters.BackBufferHeight) ||
        !Store(GLsizei(parameters.BackBufferWidth), GLsizei(parameters.BackBufferHeight))) {
        // The window's own size is one the context has made already.
        int windowWidth = 0, windowHeight = 0;
        SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
        parameters.BackBufferWidth = UINT(std::max(windowWidth, 1));
        parameters.BackBufferHeight = UINT(std::max(windowHeight, 1));
        Store(GLsizei(parameters.BackBufferWidth), GLsizei(parameters.BackBufferHeight));
    }
    mWidth = int(parameters.BackBufferWidth);
    mHeight = int(parameters.BackBufferHeight);
}

bool McGLWindowTarget::Choose()
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    const bool direct = windowWidth == mWidth && windowHeight == mHeight && WindowBufferMatches();
    const GLuint target = direct ? 0 : mFramebuffer;
    glBindFramebuffer(GL_FRAMEBUFFER, target);
    const bool changed = target != mTarget;
    mTarget = target;
    return changed;
}

MtPictureFrame McGLWindowTarget::ShowInWindow()
{
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    const MtPictureFrame frame = MrFitPicture(mWidth, mHeight, windowWidth, windowHeight);
    if (mTarget == 0)
        return frame;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // GL rows count from the bottom.
    const GLint left = frame.mX, bottom = frame.mWindowHeight - frame.mY - frame.mHeight;
    const GLint right = left + frame.mWidth, top = bottom + frame.mHeight;
    if (!frame.Fills()) {
        // The window's buffer holds nothing defined after a swap: the bars are cleared each frame,
        // and only they, as the picture covers the rest.
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glEnable(GL_SCISSOR_TEST);
        const GLint width = frame.mWidth, windowWidth = frame.mWindowWidth,
                    windowHeight = frame.mWindowHeight;
        // x, y, width and height of the left, right, lower and upper bars; two of them are empty.
        const GLint bars[4][4] = {{0, 0, left, windowHeight},
                                  {right, 0, windowWidth - right, windowHeight},
                                  {left, 0, width, bottom},
                                  {left, top, width, windowHeight - top}};
        for (const auto& bar : bars) {
            if (bar[2] <= 0 || bar[3] <= 0)
                continue;
            glScissor(bar[0], bar[1], bar[2], bar[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        glDisable(GL_SCISSOR_TEST);
    }
    // One to one (a window whose own buffer differs), nearest is the same copy as linear, and
    // a quarter cheaper on a software renderer.
    const GLenum filter = frame.mWidth == mWidth && frame.mHeight == mHeight ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, mWidth, mHeight, left, bottom, right, top, GL_COLOR_BUFFER_BIT, filter);
    return frame;
}

void McGLWindowTarget::Delete()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteRenderbuffers(1, &mColour);
    glDeleteRenderbuffers(1, &mDepthStencil);
}
