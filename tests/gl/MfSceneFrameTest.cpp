// One frame of a scene graph drawn through a viewport on the GL device: the arm model lit by
// the engine's point light, with a billboard sprite and a line of font text in the same
// scene; compared with a reference picture (QUARVINE_UPDATE_REFERENCES=1 rewrites it). Sprites
// and fonts register their textures as they draw; the quads are drawn by the game's classes.

#include "foundation/MfIdentifier.h"
#include "foundation/MfProcessManager.h"
#include "render/MfAmbientLight.h"
#include "render/MfCameraDirector.h"
#include "render/MfFont.h"
#include "render/MfImageLoader.h"
#include "render/MfPerspectiveCamera.h"
#include "render/MfPointLight.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfRendererDirector.h"
#include "render/MfTranslateTransform.h"
#include "render/MfViewPort.h"
#include "tests/gl/GLModelFixture.h"
#include "tests/gl/GLReference.h"

namespace {

constexpr unsigned kSize = 128;

// Draws a model in its bind pose, moved by the node's offset through its bone matrices.
class McPosedModel : public McRenderObject {
public:
    McPosedModel(McDrawableModel* model, McDrawableContext* context, const McPoint3d& at)
        : mModel(model), mContext(context), mBones(2)
    {
        for (McFastMatrix& bone : mBones) {
            D3DUtil_SetIdentityMatrix(bone.mMatrix);
            bone._41 = at.mX;
            bone._42 = at.mY;
            bone._43 = at.mZ;
        }
    }
    int Render(McRenderNode*) override
    {
        EXPECT_EQ(mModel->DrawX(mContext, mBones.data(), MtULong(mBones.size()), 1.0f), 0u);
        return -1;
    }

private:
    McAutoRefPtr<McDrawableModel> mModel;
    McAutoRefPtr<McDrawableContext> mContext;
    std::vector<McFastMatrix> mBones;
};

class SceneFrameTest : public GLModelFixture {
protected:
    void SetUp() override
    {
        SetUpOnGL(kSize);
        if (mGL == nullptr)
            return;
        McImageLoader::FlushTextures();
        gProcessManager = &mManager;
    }
    void TearDown() override
    {
        McImageLoader::FlushTextures();
        McRendererDirector::sCurrentRenderer = nullptr;
        McCameraDirector::sCurrentCamera = nullptr;
        gProcessManager = nullptr;
        ModelFixture::TearDown();
    }

    static McRenderNode* Place(McRenderNodeGroup* root, McRenderObject* object, const McPoint3d& at)
    {
        auto* node = new McRenderNode(object, root);
        node->mTransform = new McTranslateTransform(at);
        root->push_back(node);
        return node;
    }

    McProcessManager mManager;
};

} // namespace

TEST_F(SceneFrameTest, LitModelSpriteAndTextDrawThroughTheViewport)
{
    McAutoRefPtr<McDrawableModel> arm = McDrawableModel::Create(kArmModel);
    ASSERT_EQ(arm->Optimize(McAutoRefPtr<McDrawableContext>(mContext)), 0u);

    auto* root = new McRenderNodeGroup();
    root->push_back(
        new McRenderNode(new McPointLight(1.0f, {1.0f, 1.0f, 0.6f, 1.0f}, kWhiteRGBAFloats, kBlackRGBAFloats,
                                          true, true, 1.0f, 8.0f, kAttenuationLinear),
                         root));
    root->push_back(new McRenderNode(new McPosedModel(arm, mContext, {-1.0f, -0.5f, -1.0f}), root));
    auto* sprite = new McSprite(McFixedStringTemplate<255>("Root/chars/textures/skin.tga"), 0.5f, 0.5f);
    Place(root, sprite, {-1.2f, 1.0f, -1.0f});
    auto* font = new McFont(McFixedStringTemplate<255>("Root/chars/textures/Leaf.TGA"), 16, 8, 32,
                            McFixedStringTemplate<255>("Quarvine"), 8, 8);
    Place(root, font, {-1.5f, -1.2f, -1.0f});

    auto* cameraNode = new McRenderNode(new McPerspectiveCamera(60.0f, 1.0f, 50.0f, 1.0f));
    cameraNode->mTransform = new McTranslateTransform({0.0f, 0.0f, 3.0f});

    McAutoRefPtr<McViewPort> view = new McViewPort(0, 0, kSize, kSize, MrFourCC("MnVw"));
    view->mRenderer = new McRenderer();
    view->mRenderer->SetRenderMode(kRenderModeLighting | kRenderModeSolid | kRenderModeWBuffer, false);
    view->mCamera = cameraNode;
    view->mRoot = root;
    view->mClearColor = {0.125f, 0.125f, 0.25f, 1.0f};

    // The update pass of the scheduler's first frame, run by hand: it records every node's
    // world matrix for the drawing.
    mManager.Process();
    EXPECT_TRUE(cameraNode->Process(0.0, 0.0));
    EXPECT_TRUE(root->Process(0.0, 0.0));
    MrSetGlobalAmbientLight({0.2f, 0.2f, 0.2f, 1.0f}, 0.0f);
    ASSERT_EQ(mGL->BeginScene(), D3D_OK);
    view->Render();
    ASSERT_EQ(mGL->EndScene(), D3D_OK);

    CompareWithReference(mGL->ReadBackBuffer(), kSize, "scene_frame");
    for (const char* texture : {"Root/chars/textures/skin.tga", "Root/chars/textures/Leaf.TGA"})
        EXPECT_NE(McImageLoader::mTextures.find(MrHashString(McFixedStringTemplate<255>(texture))),
                  McImageLoader::mTextures.end())
            << texture;
}
