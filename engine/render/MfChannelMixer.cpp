/*
 * Defines the type records of both mixer instantiations, each parented to its matching channel.
 */
#include "render/MfChannelMixer.h"

MR_DEFINE_TEMPLATE_TYPE_INFO(McPointMixer, "McPointMixer", McPointChannel)
MR_DEFINE_TEMPLATE_TYPE_INFO(McQuaternionMixer, "McQuaternionMixer", McQuaternionChannel)
