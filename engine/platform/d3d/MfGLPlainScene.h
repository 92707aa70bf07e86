#pragma once
// Platform-internal: the reference the device benchmark measures against. It draws the
// benchmark's triangles with plain OpenGL fixed-function calls, every state sent before
// every draw with no cache, on a hidden window and context of its own.

#include <memory>
#include <vector>

#include "platform/d3d/MfD3D8Types.h"

struct MtGLPlainContext;

// One draw of the scene: its world matrix, material colour, texture, culling and range of
// vertices (position, normal, coordinates: 8 floats each).
struct MtPlainBatch {
    D3DMATRIX mWorld;
    D3DCOLORVALUE mDiffuse;
    UINT mTexture;
    bool mCull;
    UINT mFirst;
    UINT mCount;
};

class McGLPlainScene {
public:
    // Null without a display with OpenGL.
    static std::unique_ptr<McGLPlainScene> Create(UINT width, UINT height, const std::vector<float>& vertices,
                                                  const std::vector<std::vector<BYTE>>& textures,
                                                  UINT textureSize);
    ~McGLPlainScene();

    // Draws one frame and waits until GL has finished it.
    void DrawFrame(const D3DMATRIX& view, const D3DMATRIX& projection,
                   const std::vector<MtPlainBatch>& batches);

private:
    explicit McGLPlainScene(std::unique_ptr<MtGLPlainContext> context);
    std::unique_ptr<MtGLPlainContext> mGL;
};
