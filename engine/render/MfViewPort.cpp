#include "render/MfViewPort.h"

#include "base/MfError.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRendererDirector.h"

McViewPort::McViewPort(MtLong x, MtLong y, MtLong width, MtLong height, McIdentifier id)
    : mID(id), mRect(McPoint2d(float(x), float(y)), McPoint2d(float(x + width), float(y + height)))
{
}

void McViewPort::Render()
{
    // The objects current on entry are held while this viewport draws, so that they are alive
    // when they are put back whatever the drawing released.
    const McAutoRefPtr<McRenderer> enteredRenderer(McRendererDirector::sCurrentRenderer);
    const McAutoRefPtr<McRenderNode> enteredCamera(McCameraDirector::sCurrentCamera);
    const McAutoRefPtr<McRenderNode> enteredRoot(McRenderObjectDirector::sCurrentRenderObject);

    McAutoRefPtr<McRenderer> renderer = enteredRenderer;
    if (mRenderer) {
        McRendererDirector::sCurrentRenderer = mRenderer;
        renderer = mRenderer;
    }
    McAutoRefPtr<McRenderNode> camera = enteredCamera;
    if (mCamera) {
        McCameraDirector::sCurrentCamera = mCamera;
        camera = mCamera;
    }
    McAutoRefPtr<McRenderNode> root = enteredRoot;
    if (mRoot) {
        McRenderObjectDirector::sCurrentRenderObject = mRoot;
        root = mRoot;
    }

    // Whatever the scene raises ends this viewport's drawing only.
    bool started = false;
    MrGuard([&] {
        if (!mActive || !renderer)
            return;
        renderer->Start();
        started = true;
        renderer->SetViewPort(*this);
        if (mClear)
            renderer->ClearRect(mRect, mClearColor);
        if (camera)
            camera->Render();
        renderer->Render(root);
    });
    if (started)
        renderer->Finish();

    // The renderer stays current; the camera node and the root are put back.
    if (mRoot && McRenderObjectDirector::sCurrentRenderObject != enteredRoot)
        McRenderObjectDirector::sCurrentRenderObject = enteredRoot;
    if (mCamera && McCameraDirector::sCurrentCamera != enteredCamera)
        McCameraDirector::sCurrentCamera = enteredCamera;
}
