/*
 * Turns a flat quad toward the current camera and picks the texture cell it shows. Process records
 * the node's world matrix, which GetModelMatrix later combines with the camera's pose; Render
 * pushes the result around DoRender. Render must therefore follow Process, and it depends on the
 * renderer and camera that are current at that moment.
 */
#include "render/MfSprite.h"

#include "foundation/MfQuaternion.h"
#include "render/MfCameraDirector.h"
#include "render/MfRenderNode.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

MR_DEFINE_TYPE_INFO(McSprite, McRenderObject)

namespace {

constexpr float kDirectionTolerance = 0.00001f;
// How far behind the camera a billboard's facing point lies.
constexpr float kFacingDistance = 1000.0f;
// A 2D sprite lies this far beyond the near plane so that it is not clipped.
constexpr float kNearPlaneGap = 0.01f;

McVector ToVector(const McPoint3d& p)
{
    return {p.mX, p.mY, p.mZ};
}

McPoint3d ToPoint(const McVector& v)
{
    return {v.mX, v.mY, v.mZ};
}

} // namespace

McSprite::McSprite() = default;

McSprite::McSprite(const _McBaseString& textureName, float width, float height)
    : mHalfWidth(width * 0.5f), mHalfHeight(height * 0.5f), mShininess(15.0f),
      mDiffuseColor(1.0f, 0.364964f, 0.364964f, 1.0f), mSpecularColor(0.9f, 0.9f, 0.9f, 1.0f)
{
    mTextureName = textureName;
    mBounder = McBoundingSphere(kZeroPoint3d, mHalfWidth * mHalfWidth + mHalfHeight * mHalfHeight);
}

void McSprite::SetGridToDraw(MtUInt16 cell)
{
    // The counts are public; a 0 left there must not divide by zero.
    const MtUInt16 columns = mGridCountX ? mGridCountX : 1;
    const MtUInt16 rows = mGridCountY ? mGridCountY : 1;
    // In a grid of 4 columns and 2 rows, cell 5 is column 1, row 1: S starts at 0.25 and spans
    // 0.25, T starts at 0.5 - 0.5 = 0 and spans 0.5. Cell 1 lies in row 0 and starts at T 0.5.
    const float column = float(cell % columns);
    const float row = float(cell / columns);
    mOffsetS = column / float(columns);
    mRepeatS = 1.0f / float(columns);
    mOffsetT = float(rows - 1) / float(rows) - row / float(rows);
    mRepeatT = 1.0f / float(rows);
}

void McSprite::SetColor(float red, float green, float blue, float alpha)
{
    if (red == 1.0f && green == 1.0f && blue == 1.0f && alpha == 1.0f) {
        mDoColor = false;
        return;
    }
    mDoColor = true;
    mDiffuseColor = McRGBAFloats(red, green, blue, alpha);
}

bool McSprite::Process(double, double, McRenderNode* node)
{
    node->RecordWorldMatrix();
    return true;
}

int McSprite::Render(McRenderNode* node)
{
    McRenderer* renderer = McRendererDirector::sCurrentRenderer;
    if (!renderer)
        return McRenderer::kDone;
    // Nothing is drawn on this path; the answer names the bucket to wait for. A 2D sprite is drawn
    // at once, even when transparent.
    if (mStyle == kBillboard && (mDoTransparency || mDoAlphaChannel) &&
        renderer->GetRenderPriority() != McRenderer::kTransparentPriority)
        return McRenderer::kTransparentPriority;

    McMatrix model;
    if (!GetModelMatrix(*node, model))
        return McRenderer::kDone;
    renderer->PushModelTransform(model);
    DoRender();
    renderer->PopModelTransform();
    return McRenderer::kDone;
}

bool McSprite::GetModelMatrix(const McRenderNode& node, McMatrix& out) const
{
    const McRenderNode* cameraNode = McCameraDirector::sCurrentCamera;
    const McCamera* camera = MrGetRenderObject(McCameraDirector::sCurrentCamera);
    const McMatrix* nodeWorld = node.GetWorldMatrix();
    if (!camera || !nodeWorld)
        return false;
    const McMatrix world = *nodeWorld;

    McPoint3d position = camera->GetDefaultPosition();
    McVector forward = camera->GetDefaultForward();
    McVector up = camera->GetDefaultUp();
    // A camera node with no recorded world matrix leaves the camera's default pose in use as the
    // world pose.
    if (const McMatrix* cameraWorld = cameraNode->GetWorldMatrix()) {
        MrPointXMatrix(position, *cameraWorld);
        MrVectorXMatrix(forward, *cameraWorld);
        MrVectorXMatrix(up, *cameraWorld);
    }

    // From the scene back toward the camera.
    McVector facing = forward.Normalize(kDirectionTolerance) * -1.0f;
    McPoint3d anchor;
    if (mStyle == k2D) {
        // Half the size to the right and down puts the quad's centre where its top-left corner
        // meets the node. Depth is then replaced along world Z: a camera at z 10 with a near
        // distance of 1 gives 8.99.
        anchor = McPoint3d(mHalfWidth, -mHalfHeight, 0.0f);
        MrPointXMatrix(anchor, world);
        anchor.mZ = position.mZ - camera->mNear - kNearPlaneGap;
    } else {
        // With the target so far back, billboards in different places turn almost alike: 10 units
        // sideways change the direction by only about half a degree.
        const McPoint3d target = position + ToPoint(facing) * kFacingDistance;
        anchor = kZeroPoint3d;
        MrPointXMatrix(anchor, world);
        facing = ToVector(target - anchor).Normalize(kDirectionTolerance);
    }

    // The first turn brings Z onto the facing direction. The second brings Y, as the first left
    // it, to the camera's up, which takes out the roll. The translation comes last so that neither
    // turn moves the anchor.
    McQuaternion toFacing;
    MrVectorsToQuaternion(kZAxis, facing, toFacing);
    McVector turnedUp = kYAxis;
    MrVectorXQuaternion(turnedUp, toFacing);
    McQuaternion toUp;
    MrVectorsToQuaternion(turnedUp, up, toUp);

    out.MakeRotation(toFacing);
    out.Rotate(toUp);
    out.Translate(anchor);
    return true;
}
