/*
 * Defines the type records of both blender instantiations, each parented to its matching mixer.
 */
#include "render/MfChannelBlender.h"

MR_DEFINE_TEMPLATE_TYPE_INFO(McPointChannelBlender, "McPointChannelBlender", McPointMixer)
MR_DEFINE_TEMPLATE_TYPE_INFO(McQuatChannelBlender, "McQuatChannelBlender", McQuaternionMixer)
