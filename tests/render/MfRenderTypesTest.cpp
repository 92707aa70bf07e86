/*
 * Checks the run-time type records of the render classes and the objects their factories make. The
 * first test loops over a table, comparing each record's identifier, parent and lookup result
 * before asking it for an object; the second makes objects through the same factories and reads
 * selected default values. Objects arrive as MxTypedBase and are cast down unchecked, which relies
 * on a record making exactly its own class. A class added to the table needs its name spelled
 * exactly, since the identifier is a hash of that text.
 */
#include "foundation/MfTypeUtils.h"
#include "render/MfActor.h"
#include "render/MfChannelBlender.h"
#include "render/MfContainerTransform.h"
#include "render/MfDirectionalLight.h"
#include "render/MfFont.h"
#include "render/MfHUDTransformation.h"
#include "render/MfKeyframeChannel.h"
#include "render/MfLookAtTargetTransform.h"
#include "render/MfLookAtTransform.h"
#include "render/MfMatrixTransform.h"
#include "render/MfPortal.h"
#include "render/MfRenderNodeGroup.h"
#include "render/MfRotateChannelTransform.h"
#include "render/MfSOOPTransform.h"
#include "render/MfScaleChannelTransform.h"
#include "render/MfSpotLight.h"
#include "render/MfSprite.h"
#include "render/MfThirdPersonTransform.h"
#include "render/MfTranslateChannelTransform.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

struct TypeCase {
    const McTypeInfo* record;
    const char* name;
    // Compared by address, so a row must name the direct parent: McSpotLight goes under
    // McPointLight, not McLight.
    const McTypeInfo* parent;
    // True where New must throw instead of returning an object. McChannelBase itself can be made;
    // the point, quaternion and path point channels directly under it cannot.
    bool abstract;
};

// Every class is known by its own name under its parent, and its record makes a default
// object, except the abstract channel bases.
TEST(RenderTypes, RecordsNamesParentsAndFactories)
{
    const TypeCase cases[] = {
        {&McRenderObject::_rtti_node, "McRenderObject", &MxTypedBase::_rtti_node, false},
        {&McTransformer::_rtti_node, "McTransformer", &McRenderObject::_rtti_node, false},
        {&McOrientor::_rtti_node, "McOrientor", &McTransformer::_rtti_node, false},
        {&McActor::_rtti_node, "McActor", &McOrientor::_rtti_node, false},
        {&McSprite::_rtti_node, "McSprite", &McRenderObject::_rtti_node, false},
        {&McFont::_rtti_node, "McFont", &McSprite::_rtti_node, false},
        {&McPortal::_rtti_node, "McPortal", &McRenderObject::_rtti_node, false},
        {&McRenderNode::_rtti_node, "McRenderNode", &MxTypedBase::_rtti_node, false},
        {&McRenderNodeGroup::_rtti_node, "McRenderNodeGroup", &McRenderNode::_rtti_node, false},
        {&McTransformation::_rtti_node, "McTransformation", &MxTypedBase::_rtti_node, false},
        {&McMatrixTransform::_rtti_node, "McMatrixTransform", &McTransformation::_rtti_node, false},
        {&McTranslateTransform::_rtti_node, "McTranslateTransform", &McTransformation::_rtti_node, false},
        {&McRotateTransform::_rtti_node, "McRotateTransform", &McTransformation::_rtti_node, false},
        {&McScaleTransform::_rtti_node, "McScaleTransform", &McTransformation::_rtti_node, false},
        {&McHUDTransformation::_rtti_node, "McHUDTransformation", &McTransformation::_rtti_node, false},
        {&McPYRTransform::_rtti_node, "McPYRTransform", &McTransformation::_rtti_node, false},
        {&McLookAtTransform::_rtti_node, "McLookAtTransform", &McPYRTransform::_rtti_node, false},
        {&McLookAtTargetTransform::_rtti_node, "McLookAtTargetTransform", &McPYRTransform::_rtti_node, false},
        {&McThirdPersonTransform::_rtti_node, "McThirdPersonTransform", &McPYRTransform::_rtti_node, false},
        {&McSOOPTransform::_rtti_node, "McSOOPTransform", &McTransformation::_rtti_node, false},
        {&McContainerTransform::_rtti_node, "McContainerTransform", &McTransformation::_rtti_node, false},
        {&McTranslateChannelTransform::_rtti_node, "McTranslateChannelTransform",
         &McTranslateTransform::_rtti_node, false},
        {&McRotateChannelTransform::_rtti_node, "McRotateChannelTransform", &McRotateTransform::_rtti_node,
         false},
        {&McScaleChannelTransform::_rtti_node, "McScaleChannelTransform", &McScaleTransform::_rtti_node,
         false},
        {&McChannelBase::_rtti_node, "McChannelBase", &MxTypedBase::_rtti_node, false},
        {&McPointChannel::_rtti_node, "McPointChannel", &McChannelBase::_rtti_node, true},
        {&McQuaternionChannel::_rtti_node, "McQuaternionChannel", &McChannelBase::_rtti_node, true},
        {&McPathPointChannel::_rtti_node, "McPathPointChannel", &McChannelBase::_rtti_node, true},
        {&McPointKeyframeChannel::_rtti_node, "McPointKeyframeChannel", &McPointChannel::_rtti_node, false},
        {&McQuaternionKeyframeChannel::_rtti_node, "McQuaternionKeyframeChannel",
         &McQuaternionChannel::_rtti_node, false},
        {&McPathPointKeyframeChannel::_rtti_node, "McPathPointKeyframeChannel",
         &McPathPointChannel::_rtti_node, false},
        {&McPointMixer::_rtti_node, "McPointMixer", &McPointChannel::_rtti_node, false},
        {&McPointChannelBlender::_rtti_node, "McPointChannelBlender", &McPointMixer::_rtti_node, false},
        {&McQuaternionMixer::_rtti_node, "McQuaternionMixer", &McQuaternionChannel::_rtti_node, false},
        {&McQuatChannelBlender::_rtti_node, "McQuatChannelBlender", &McQuaternionMixer::_rtti_node, false},
        {&McLight::_rtti_node, "McLight", &McRenderObject::_rtti_node, false},
        {&McPointLight::_rtti_node, "McPointLight", &McLight::_rtti_node, false},
        {&McSpotLight::_rtti_node, "McSpotLight", &McPointLight::_rtti_node, false},
        {&McDirectionalLight::_rtti_node, "McDirectionalLight", &McLight::_rtti_node, false},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.record->mTypeId, McIdentifier(MrHashString(c.name)));
        EXPECT_EQ(c.record->mParentInfo, c.parent);
        // The lookup must give back this very record. If two classes shared an identifier, at
        // least one of them could not be found by it.
        EXPECT_EQ(McTypeInfo::Find(c.record->mTypeId), c.record);
        // New is called through McClassTypeInfo and the cast is unchecked, so a row may only name
        // a record of that type.
        const auto* factory = static_cast<const MxTypedBase::McClassTypeInfo*>(c.record);
        if (c.abstract) {
            // Only McCatchMessage is caught, so an exception of another type ends the loop and
            // fails the test.
            try {
                factory->New();
                // Reached only if New returns. The failure is recorded without leaving the test,
                // so the other rows still run.
                ADD_FAILURE() << "an abstract channel must not be made";
            } catch (const McCatchMessage& message) {
                EXPECT_EQ(message.mError, kCantConstructPureVirtualClass);
            }
            continue;
        }
        std::unique_ptr<MxTypedBase> object(factory->New());
        // ASSERT leaves the whole test on null, since the next line would dereference the pointer;
        // the rows after it are then not checked.
        ASSERT_NE(object, nullptr);
        // Catches a factory that makes a parent class, or a class that reports its parent's
        // record.
        EXPECT_EQ(object->GetTypeInfo(), c.record);
    }
}

TEST(RenderTypes, FactoryDefaults)
{
    std::unique_ptr<MxTypedBase> hud(McHUDTransformation::_rtti_node.New());
    McMatrix m;
    // Row 3 holds the translation, so a default HUD transformation moves nothing along x.
    EXPECT_EQ(static_cast<McHUDTransformation*>(hud.get())->GetLocalMatrix(m)[3][0], 0.0f);

    std::unique_ptr<MxTypedBase> actor(McActor::_rtti_node.New());
    // A default actor already has a transform, and it counts as a McPYRTransform.
    EXPECT_TRUE(McTypeUtils<McPYRTransform>::IsMember(static_cast<McActor*>(actor.get())->mTransform));

    std::unique_ptr<MxTypedBase> scale(McScaleTransform::_rtti_node.New());
    EXPECT_EQ(static_cast<McScaleTransform*>(scale.get())->mScale.mY, 1.0f);

    std::unique_ptr<MxTypedBase> node(McRenderNode::_rtti_node.New());
    // Both bits are set from the start; the renderer's tests show that a node with just 0x01 or
    // just 0x10 is not drawn.
    EXPECT_EQ(static_cast<McRenderNode*>(node.get())->mFlags, 0x11u);
    EXPECT_EQ(static_cast<McRenderNode*>(node.get())->mID, kNoIdentifier);

    std::unique_ptr<MxTypedBase> spot(McSpotLight::_rtti_node.New());
    // A reference into the object that spot owns, so it is valid to the end of the test.
    const auto& s = *static_cast<McSpotLight*>(spot.get());
    EXPECT_EQ(s.mIntensity, 1.0f);
    EXPECT_EQ(s.mDiffuse.mRed, 1.0f);
    EXPECT_EQ(s.mAmbient.mRed, 0.0f);
    EXPECT_EQ(s.mAmbient.mAlpha, 1.0f);
    EXPECT_TRUE(s.mInfluenceShadows);
    EXPECT_TRUE(s.mActive);
    EXPECT_EQ(s.mAttenStart, 1.0f);
    EXPECT_EQ(s.mAttenEnd, 300.0f);
    // Inner stays below outer, 43 against 45, so the default cone has a narrow edge between the
    // two.
    EXPECT_EQ(s.mInnerAngle, 43.0f);
    EXPECT_EQ(s.mOuterAngle, 45.0f);
    EXPECT_EQ(s.mFalloff, 0.0f);
}

} // namespace
