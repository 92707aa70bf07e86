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

} // namespace

void McGLWindowTarget::MakeBackBuffer(const D3DPRESENT_PARAMETERS& parameters)
{
    const GLsizei width = GLsizei(std::max<UINT>(parameters.BackBufferWidth, 1));
    const GLsizei height = GLsizei(std::max<UINT>(parameters.BackBufferHeight, 1));
    if (mFramebuffer == 0) {
        glGenFramebuffers(1, &mFramebuffer);
        glGenRenderbuffers(1, &mColour);
        glGenRenderbuffers(1, &mDepthStencil);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, mFramebuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, mColour);
    // No alpha, as the window's own buffer had none: it reads as opaque and blends as before.
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mColour);
    glBindRenderbuffer(GL_RENDERBUFFER, mDepthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mDepthStencil);
    mWidth = int(width);
    mHeight = int(height);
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

void McGLWindowTarget::StretchToWindow(int width, int& windowWidth, int& windowHeight)
{
    SDL_GL_GetDrawableSize(mWindow, &windowWidth, &windowHeight);
    if (mTarget == 0)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, mFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // One to one (a window whose own buffer differs), nearest is the same copy as linear, and
    // a quarter cheaper on a software renderer.
    const GLenum filter = width == windowWidth && mHeight == windowHeight ? GL_NEAREST : GL_LINEAR;
    glBlitFramebuffer(0, 0, width, mHeight, 0, 0, windowWidth, windowHeight, GL_COLOR_BUFFER_BIT, filter);
}

void McGLWindowTarget::Delete()
{
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &mFramebuffer);
    glDeleteRenderbuffers(1, &mColour);
    glDeleteRenderbuffers(1, &mDepthStencil);
}
