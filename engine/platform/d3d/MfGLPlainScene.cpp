/*
 * Draws lit, textured triangle batches through OpenGL's fixed-function pipeline in a hidden SDL
 * window. Create uploads one vertex buffer and the square textures once; DrawFrame then takes only
 * matrices and batches, each batch naming a vertex range and a texture by index. The window,
 * context and GL names live in one MtGLPlainContext, which the scene owns until its destructor.
 * DrawFrame and the destructor make that context current first, so another context may be current
 * between calls.
 */
#include "platform/d3d/MfGLPlainScene.h"

#include <SDL.h>

#define GL_GLEXT_PROTOTYPES 1
#include <GL/gl.h>
#include <GL/glext.h>

#include "platform/window/MfSDLWindow.h"

// Holds plain handles and frees none of them itself: the scene's destructor does that, and Create
// must clean up by hand when it fails.
struct MtGLPlainContext {
    SDL_Window* mWindow = nullptr;
    SDL_GLContext mContext = nullptr;
    GLuint mBuffer = 0;
    std::vector<GLuint> mTextures;
};

std::unique_ptr<McGLPlainScene> McGLPlainScene::Create(UINT width, UINT height,
                                                       const std::vector<float>& vertices,
                                                       const std::vector<std::vector<BYTE>>& textures,
                                                       UINT textureSize)
{
    if (!MrStartSDLVideo())
        return nullptr;
    auto gl = std::make_unique<MtGLPlainContext>();
    gl->mWindow = SDL_CreateWindow("Quarvine reference", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                   int(width), int(height), SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (gl->mWindow == nullptr)
        return nullptr;
    // The matrix stack, lights and client arrays used in DrawFrame don't exist in a core profile.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    gl->mContext = SDL_GL_CreateContext(gl->mWindow);
    if (gl->mContext == nullptr) {
        SDL_DestroyWindow(gl->mWindow);
        return nullptr;
    }
    SDL_GL_MakeCurrent(gl->mWindow, gl->mContext);
    glViewport(0, 0, GLsizei(width), GLsizei(height));
    glGenBuffers(1, &gl->mBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, gl->mBuffer);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    gl->mTextures.resize(textures.size());
    glGenTextures(GLsizei(textures.size()), gl->mTextures.data());
    for (std::size_t i = 0; i < textures.size(); ++i) {
        glBindTexture(GL_TEXTURE_2D, gl->mTextures[i]);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, GLsizei(textureSize), GLsizei(textureSize), 0, GL_BGRA,
                     GL_UNSIGNED_BYTE, textures[i].data());
        // Only level 0 is uploaded, and GL's default minifying filter needs mipmaps; without this
        // line the texture would be incomplete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    }
    return std::unique_ptr<McGLPlainScene>(new McGLPlainScene(std::move(gl)));
}

McGLPlainScene::McGLPlainScene(std::unique_ptr<MtGLPlainContext> context) : mGL(std::move(context)) {}

McGLPlainScene::~McGLPlainScene()
{
    // GL names are deleted in the current context, so this comes first, and the context goes
    // before its window.
    SDL_GL_MakeCurrent(mGL->mWindow, mGL->mContext);
    glDeleteTextures(GLsizei(mGL->mTextures.size()), mGL->mTextures.data());
    glDeleteBuffers(1, &mGL->mBuffer);
    SDL_GL_DeleteContext(mGL->mContext);
    SDL_DestroyWindow(mGL->mWindow);
}

void McGLPlainScene::DrawFrame(const D3DMATRIX& view, const D3DMATRIX& projection,
                               const std::vector<MtPlainBatch>& batches)
{
    SDL_GL_MakeCurrent(mGL->mWindow, mGL->mContext);
    glClearColor(0.1f, 0.1f, 0.2f, 1.0f);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    // Row-vector matrices stored by rows have the memory layout GL expects of column-vector ones,
    // so no transpose is needed.
    glLoadMatrixf(&projection._11);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(&view._11);
    const GLfloat sun[4] = {0.0f, 1.0f, 1.0f, 0.0f}, sunColour[4] = {0.8f, 0.8f, 0.7f, 1.0f};
    const GLfloat lamp[4] = {2.0f, 1.0f, 2.0f, 1.0f}, lampColour[4] = {0.3f, 0.6f, 0.9f, 1.0f};
    // GL transforms a light's position by the modelview matrix of this moment, so the view must
    // already be loaded. A fourth component of 0 makes a direction, 1 a point.
    glLightfv(GL_LIGHT0, GL_POSITION, sun);
    glLightfv(GL_LIGHT0, GL_DIFFUSE, sunColour);
    glLightfv(GL_LIGHT1, GL_POSITION, lamp);
    glLightfv(GL_LIGHT1, GL_DIFFUSE, lampColour);
    // Constant attenuation stays at its default of 1, so at distance 5 the lamp gives 1 / (1 + 0.2
    // * 5), half its light.
    glLightf(GL_LIGHT1, GL_LINEAR_ATTENUATION, 0.2f);
    glBindBuffer(GL_ARRAY_BUFFER, mGL->mBuffer);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // A vertex is eight floats, 32 bytes: position at 0, normal at 12, texture coordinates at 24.
    // With a buffer bound, the pointers are offsets into it.
    glVertexPointer(3, GL_FLOAT, 32, nullptr);
    glNormalPointer(GL_FLOAT, 32, reinterpret_cast<const void*>(12));
    glTexCoordPointer(2, GL_FLOAT, 32, reinterpret_cast<const void*>(24));
    glFrontFace(GL_CW);
    for (const MtPlainBatch& batch : batches) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        glEnable(GL_LIGHT1);
        glEnable(GL_TEXTURE_2D);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        if (batch.mCull)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        // The index follows the order of the textures given to Create and must be below their
        // count.
        glBindTexture(GL_TEXTURE_2D, mGL->mTextures[batch.mTexture]);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, &batch.mDiffuse.r);
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, &batch.mDiffuse.r);
        glPushMatrix();
        // Multiplies onto the view, so vertices go through world first; the push and pop keep one
        // batch's world out of the next.
        glMultMatrixf(&batch.mWorld._11);
        glDrawArrays(GL_TRIANGLES, GLint(batch.mFirst), GLsizei(batch.mCount));
        glPopMatrix();
    }
    SDL_GL_SwapWindow(mGL->mWindow);
    // Blocks until GL has completed the frame, so a caller's timing includes the drawing itself.
    glFinish();
}
