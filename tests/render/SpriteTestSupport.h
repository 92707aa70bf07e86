#pragma once
// A scene to draw sprites in: a published frame scheduler, a current renderer, and a current perspective
// camera (near plane 1) on a node whose world matrix the test sets; a recording device and a "Root" volume
// for the textures, whose registrations are flushed afterwards.

#include "RenderTestSupport.h"
#include "TextureTestSupport.h"

#include "foundation/MfAutoRefPtr.h"
#include "render/MfCameraDirector.h"
#include "render/MfImageLoader.h"
#include "render/MfPerspectiveCamera.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

#include <cstddef>

class SpriteSceneTest : public TextureTest {
protected:
    SpriteSceneTest()
        : mRenderer(new McRenderer),
          mCameraNode(new McRenderNode(new McPerspectiveCamera(35.0f, 1.0f, 100.0f)))
    {
        gProcessManager = &mManager;
        McRendererDirector::sCurrentRenderer = mRenderer;
        McCameraDirector::sCurrentCamera = mCameraNode;
        SetCameraWorld(Translation(0, 0, 10));
    }
    ~SpriteSceneTest() override
    {
        McRendererDirector::sCurrentRenderer = nullptr;
        McCameraDirector::sCurrentCamera = nullptr;
        McImageLoader::FlushTextures();
        gProcessManager = nullptr;
    }

    void SetCameraWorld(const McMatrix& world)
    {
        mCameraWorld = world;
        mCameraNode->mWorldMatrix = &mCameraWorld;
    }

    // A node carrying object, placed by world as its update would have placed it.
    McRenderNode& Place(McRenderObject* object, const McMatrix& world)
    {
        mNode = new McRenderNode(object);
        mNodeWorld = world;
        mNode->mWorldMatrix = &mNodeWorld;
        mNode->mSetWorld = true;
        return *mNode;
    }

    static std::size_t RegisteredTextures()
    {
        std::size_t count = 0;
        for (auto it = McImageLoader::mTextures.begin(); it != McImageLoader::mTextures.end(); ++it)
            ++count;
        return count;
    }

    McProcessManager mManager;
    McAutoRefPtr<McRenderer> mRenderer;
    McAutoRefPtr<McRenderNode> mCameraNode;
    McAutoRefPtr<McRenderNode> mNode;
    McMatrix mCameraWorld;
    McMatrix mNodeWorld;
};
