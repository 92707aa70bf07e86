/*
 * Draws a scene group under its own render-mode word. Render works out the word to apply from the
 * stored one and the debug and caustics switches, hands it to the current renderer, and only then
 * lets the base class draw the children. The stored word is not altered by this, so flipping a
 * switch shows at the next Render.
 */
#include "overlay/GfRenderNodeGroup.h"

#include "Area/GfDebugOptions.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfRenderer.h"
#include "render/MfRendererDirector.h"

MR_DEFINE_TYPE_INFO(GcRenderNodeGroup, McRenderNode)

namespace {

// The transparent group's word: under water it gets fog but no caustics.
constexpr MtULong kTransparentGroupMode = 0x10034;

} // namespace

GcRenderNodeGroup::GcRenderNodeGroup(McRenderObject* object, MtULong renderMode, McRenderNode* parent,
                                     McIdentifier id, MtULong flags)
    : McRenderNodeGroup(object, parent, id, flags), mRenderMode(renderMode)
{
}

GcRenderNodeGroup::GcRenderNodeGroup(const GcRenderNodeGroup& other)
    : McRenderNodeGroup(other), mRenderMode(other.mRenderMode), mLighting(other.mLighting)
{
}

McRenderNode* GcRenderNodeGroup::Clone() const
{
    return new GcRenderNodeGroup(*this);
}

MtULong GcRenderNodeGroup::AppliedRenderMode() const
{
    // Wire frame wins over caustics, and the solid bit is cleared along with it.
    if (GcDebugOptions::IsWireframe())
        return (mRenderMode | kRenderModeWireframe) & ~kRenderModeSolid;
    if (McDrawableSwitches::sUseCaustics) {
        if (mRenderMode & (kRenderModeLighting | kRenderModeFog))
            return mRenderMode | kRenderModeModulate2x | kRenderModeFog;
        // The whole word is compared, so one extra bit prevents the match.
        if (mRenderMode == kTransparentGroupMode)
            return mRenderMode | kRenderModeFog;
    }
    return mRenderMode;
}

int GcRenderNodeGroup::Render()
{
    if (McRenderer* renderer = McRendererDirector::sCurrentRenderer)
        renderer->SetRenderMode(AppliedRenderMode(), true);
    return McRenderNodeGroup::Render();
}

void GcRenderNodeGroup::SetLighting(bool on)
{
    if (on)
        mRenderMode |= kRenderModeLighting;
    else
        mRenderMode &= ~kRenderModeLighting;
    // SetRenderMode replaces the word without updating this flag, so the two agree only until
    // then.
    mLighting = on;
}
