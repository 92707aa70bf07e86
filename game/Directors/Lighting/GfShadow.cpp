/*
 * Queues a fixed number of character shadows and works out, for each, the matrix that slides
 * points along the light onto an axis-aligned plane. AddShadow claims an inactive entry and has
 * build fill it; the node's Render then draws the queue and calls Reset, which frees the entries
 * for the next round. The mActive flags and sCount describe the same queue and must change
 * together. Init has to come first: without the pool, queuing and resetting do nothing.
 */
#include "Directors/Lighting/GfShadow.h"

#include "Area/GfGame.h"
#include "Character/GfCharacter.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Directors/GfNodeRegistry.h"
#include "Directors/Lighting/GfFastLight.h"
#include "overlay/GfRenderNodeGroup.h"

#include <cmath>

namespace {

constexpr MtULong kNodeFlags = 0x11;
constexpr float kShortest = 0.00001f;

McVector Normalised(const McVector& v)
{
    const float length = std::sqrt(v.mX * v.mX + v.mY * v.mY + v.mZ * v.mZ);
    if (length > kShortest)
        return {v.mX / length, v.mY / length, v.mZ / length};
    // A vector too short to divide by becomes +Z instead of infinite or undefined components.
    return {0.0f, 0.0f, 1.0f};
}

McVector LightDirection(const McPoint3d& p, const GcFastLight* light)
{
    if (!light)
        return GcShadow::kDefaultLightDir;
    switch (light->GetType()) {
    case kFastLightPoint: {
        const McFastVector at = light->GetPos();
        // Points from the light to the character, the way the light travels.
        return Normalised({p.mX - at.x, p.mY - at.y, p.mZ - at.z});
    }
    case kFastLightDirectional: {
        const McFastVector d = light->GetDir();
        return {d.x, d.y, d.z};
    }
    default:
        // Another light type gives no direction: Normalised turns this zero into (0, 0, 1), whose
        // Y is 0, so for Y_PLANE build falls back to the default direction.
        return {0.0f, 0.0f, 0.0f};
    }
}

float Axis(const McVector& v, GcShadow::Plane plane)
{
    return plane == GcShadow::X_PLANE ? v.mX : plane == GcShadow::Y_PLANE ? v.mY : v.mZ;
}

} // namespace

GcShadowRender::GcShadowRender() : McRenderNode(nullptr, nullptr, kNoIdentifier, kNodeFlags) {}

int GcShadowRender::Render()
{
    GcShadow::Render();
    GcShadow::Reset();
    return -1;
}

void GcShadow::Init()
{
    QueryCapable();
    if (!IsCapable())
        return;
    spPool = std::make_unique<GcShadow[]>(kMaxShadows);
    create();
    Reset();
    if (GcGame::sMainShadowNode) {
        McAutoRefPtr<McRenderNode> node = new GcShadowRender;
        spNode = node;
        GrAttachNode(*GcGame::sMainShadowNode, node);
    }
}

void GcShadow::Exit()
{
    if (!IsCapable())
        return;
    spPool.reset();
    sCount = 0;
    release();
    if (GcGame::sMainShadowNode)
        GrEmptyGroup(*GcGame::sMainShadowNode);
    spNode = nullptr;
}

void GcShadow::Reset()
{
    if (!IsCapable() || !IsEnabled() || !spPool)
        return;
    for (unsigned short i = 0; i < kMaxShadows; ++i)
        spPool[i].mActive = false;
    sCount = 0;
}

void GcShadow::AddShadow(GcCharacter* character, const GcFastLight* light)
{
    if (!IsCapable() || !IsEnabled() || !spPool)
        return;
    for (unsigned short i = 0; i < kMaxShadows; ++i) {
        GcShadow& entry = spPool[i];
        if (entry.mActive)
            continue;
        entry.mActive = true;
        ++sCount;
        entry.build(character, light, Y_PLANE);
        return;
    }
}

void GcShadow::build(GcCharacter* character, const GcFastLight* light, Plane plane)
{
    mpCharacter = character;
    mControllerID = character->mControllerID;
    mCharacterID = character->mCharacterID;
    const McPoint3d p = character->mMoveInterpreter ? character->mMoveInterpreter->mPosition : McPoint3d();
    McVector d = Normalised(LightDirection(p, light));
    // The cases below divide by this component; d has unit length here, so the limit does not
    // depend on how long the light's vector was.
    if (std::fabs(Axis(d, plane)) <= kShortest)
        d = Normalised(kDefaultLightDir);
    const McPoint3d& s = character->mShadowPos;
    mMatrix = McFastMatrix::Identity();
    // A point q relative to the character slides along d until its coordinate on the plane's
    // axis is k.
    switch (plane) {
    // With row vectors, q becomes q + d * (k - q.y) / d.y. For the default light d.x / d.y is
    // -0.2, so with k = 0 a point at height 2 moves by 0.4 in x and in z and lands at height 0.
    case Y_PLANE: {
        const float k = s.mY - p.mY;
        mMatrix._21 = -d.mX / d.mY;
        mMatrix._22 = 0.0f;
        mMatrix._23 = -d.mZ / d.mY;
        mMatrix._41 = k * d.mX / d.mY;
        mMatrix._42 = k;
        mMatrix._43 = k * d.mZ / d.mY;
        break;
    }
    case X_PLANE: {
        const float k = s.mX - p.mX;
        mMatrix._11 = 0.0f;
        mMatrix._12 = -d.mY / d.mX;
        mMatrix._13 = -d.mZ / d.mX;
        mMatrix._41 = k;
        mMatrix._42 = k * d.mY / d.mX;
        mMatrix._43 = k * d.mZ / d.mX;
        break;
    }
    case Z_PLANE: {
        const float k = s.mZ - p.mZ;
        mMatrix._31 = -d.mX / d.mZ;
        mMatrix._32 = -d.mY / d.mZ;
        mMatrix._33 = 0.0f;
        mMatrix._41 = k * d.mX / d.mZ;
        mMatrix._42 = k * d.mY / d.mZ;
        mMatrix._43 = k;
        break;
    }
    }
}
