// The game's renderers, its HUD camera and its two views: the main view shows the scene through
// the game camera, the HUD view lays the HUD node group over it in screen pixels.
#include "Area/GfGame.h"
#include "Directors/Camera/GfOrthoCamera.h"
#include "Directors/Camera/GfViewPort.h"
#include "Directors/GfHudDirector.h"
#include "foundation/MfProcessManager.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderObjectDirector.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"
#include "render/MfScreen.h"

namespace {

constexpr McIdentifier kOrthoCamera{MrFourCC("orth")};
// Lighting, fog, clockwise culling and W-buffered depth for the scene.
constexpr MtULong kMainRenderMode = 0x10635;
// Alpha blending, no depth test, solid fill, no culling, no lighting for the overlay.
constexpr MtULong kHudRenderMode = 0x8C034;
constexpr McRGBAFloats kClearColour{0.0f, 0.0f, 0.0f, 0.0f};

// Gives null both when nothing is registered under the identifier and when the object is not a
// renderer.
McRenderer* Renderer(McIdentifier id)
{
    return dynamic_cast<McRenderer*>(McRendererDirector::GetCountable(id));
}

McRenderNode* Node(MxReferenceCountable* object)
{
    return dynamic_cast<McRenderNode*>(object);
}

} // namespace

// Registers the two renderers under the identifiers by which SetUpView and SetUpDatabase look them
// up, so it has to run before both. The local references end with the function, and the director's
// entries remain.
void GcGame::SetUpRenderer()
{
    const McAutoRefPtr<McRenderer> main = new McRenderer;
    main->SetRenderMode(kMainRenderMode, true);
    McRendererDirector::AddCountable(main, kMainViewID);
    const McAutoRefPtr<McRenderer> hud = new McRenderer;
    hud->SetRenderMode(kHudRenderMode, true);
    McRendererDirector::AddCountable(hud, GcHudDirector::kHudDirector);
    McRendererDirector::sCurrentRenderer = main;
}

void GcGame::SetUpCamera()
{
    // The extents run from 0 to the screen's width and height, so one unit in the HUD is one
    // pixel. The size is read once, here, so a primary screen should already exist.
    const McAutoRefPtr<GcOrthoCamera> camera = new GcOrthoCamera(
        McPoint3d(0.0f, 0.0f, 0.0f), McPoint3d(0.0f, 0.0f, -1500.0f), McPoint3d(0.0f, 1.0f, 0.0f), 0.0f,
        GetResolutionWidth(), 0.0f, GetResolutionHeight());
    const McAutoRefPtr<McRenderNode> node =
        new McRenderNode(camera, nullptr, kNoIdentifier, McRenderNode::kEnabled | McRenderNode::kVisible);
    McCameraDirector::AddCountable(node, kOrthoCamera);
    gProcessManager->AddProcess(node, McProcessManager::kPriority1);
}

// Ties together what the other set-up steps registered. The HUD view's root, camera and renderer
// are found by identifier, and each is left null if its step has not run yet. A primary screen is
// required.
void GcGame::SetUpView()
{
    const auto width = MtLong(GetResolutionWidth());
    const auto height = MtLong(GetResolutionHeight());
    McScreen* screen = McScreenManager::sPrimaryScreen;

    const McAutoRefPtr<GcViewPort> main = new GcViewPort(0, 0, width, height, kMainViewID);
    main->mRenderer = Renderer(kMainViewID);
    main->mClearColor = kClearColour;

    const McAutoRefPtr<McViewPort> hud = new McViewPort(0, 0, width, height, GcHudDirector::kHudDirector);
    // The HUD view must not clear, because it is drawn over the finished scene and would erase it.
    hud->mClear = false;
    hud->mClearColor = kClearColour;
    screen->AddViewPort(hud);
    screen->MoveViewToFront(GcHudDirector::kHudDirector);
    hud->mRoot = Node(McRenderObjectDirector::GetCountable(GcHudDirector::kHudDirector));
    hud->mCamera = Node(McCameraDirector::GetCountable(kOrthoCamera));
    hud->mRenderer = Renderer(GcHudDirector::kHudDirector);

    // The main view is looked up on the screen again, and the game camera is null when it is not
    // found there. Users of sCamera have to allow for that.
    GcViewPort* view = GetMainView();
    sCamera = view ? view->GetCamera() : nullptr;
}

// Null without a primary screen, without a view under the main identifier, or when that view is of
// another class.
GcViewPort* GcGame::GetMainView()
{
    McScreen* screen = McScreenManager::sPrimaryScreen;
    return screen ? dynamic_cast<GcViewPort*>(screen->GetViewPort(kMainViewID)) : nullptr;
}

float GcGame::GetResolutionWidth()
{
    // Without a primary screen the width is 0, and the height below follows the same rule.
    McScreen* screen = McScreenManager::sPrimaryScreen;
    return screen ? screen->mScreenData.mResolution.mX : 0.0f;
}

float GcGame::GetResolutionHeight()
{
    McScreen* screen = McScreenManager::sPrimaryScreen;
    return screen ? screen->mScreenData.mResolution.mY : 0.0f;
}
