/*
 * Processing clears bit 0x2 in the node's flags, so node must not be null, and reports ready at
 * once.
 */
#include "render/MfDirectionalLight.h"

#include "render/MfRenderNode.h"

MR_DEFINE_TYPE_INFO(McDirectionalLight, McLight)

bool McDirectionalLight::Process(double, double, McRenderNode* node)
{
    node->mFlags &= ~MtULong(0x2);
    return true;
}
