#pragma once
// A scene for the flat pictures: a recording device with a drawing context, a "Root" folder
// for their pictures, a current renderer whose bucket a test chooses, and a current look-at
// camera whose view a test sets. Also the count of release-log lines holding a text.

#include "Directors/Camera/GfLookatCamera.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"
#include "render/MfCameraDirector.h"
#include "render/MfDrawableContext.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "tests/render/TextureTestSupport.h"

#include <fstream>
#include <string>

class FlatPictureTest : public TextureTest {
protected:
    FlatPictureTest()
        : mRenderer(new McRenderer),
          mCamera(new GcLookatCamera(McPoint3d(0, 0, -10), McPoint3d(0, 0, 0), McPoint3d(0, 1, 0), 60.0f,
                                     1.0f, 1.0f, 1000.0f)),
          mCameraNode(new McRenderNode(mCamera))
    {
        gProcessManager = &mManager;
        McGraphicsDriver::mpContext = new McDrawableContext(0);
        McRendererDirector::sCurrentRenderer = mRenderer;
        McCameraDirector::sCurrentCamera = mCameraNode;
        mCamera->mViewMatrix = kIdentityMatrix;
        mNode = new McRenderNode(nullptr);
        // The run's first message empties the log: counts start after it.
        __MrDebugMessageRelease("%s", "flat picture test");
    }
    ~FlatPictureTest() override
    {
        McCameraDirector::sCurrentCamera = nullptr;
        McRendererDirector::sCurrentRenderer = nullptr;
        McGraphicsDriver::mpContext = nullptr;
        gProcessManager = nullptr;
    }

    // The bucket the renderer is drawing: 0 in the walk of the scene, 100 the transparent one.
    void SetPriority(int priority) { mRenderer->mRenderPriority = priority; }

    D3DMATRIX World() const
    {
        D3DMATRIX world{};
        mDevice->GetTransform(D3DTS_WORLD, &world);
        return world;
    }

    static int LogLines(const std::string& text)
    {
        std::ifstream log("ReleaseInform.log");
        int count = 0;
        for (std::string line; std::getline(log, line);)
            count += line.find(text) != std::string::npos;
        return count;
    }

    // Its game clock stands at 0.
    McProcessManager mManager;
    McAutoRefPtr<McRenderer> mRenderer;
    GcLookatCamera* mCamera;
    McAutoRefPtr<McRenderNode> mCameraNode;
    McAutoRefPtr<McRenderNode> mNode;
};
