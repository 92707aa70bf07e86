/*
 * Defines the run-time type records of the point, quaternion and path point channels, all children
 * of McChannelBase.
 */
#include "render/MfChannel.h"

MR_DEFINE_TEMPLATE_TYPE_INFO(McPointChannel, "McPointChannel", McChannelBase)
MR_DEFINE_TEMPLATE_TYPE_INFO(McQuaternionChannel, "McQuaternionChannel", McChannelBase)
MR_DEFINE_TEMPLATE_TYPE_INFO(McPathPointChannel, "McPathPointChannel", McChannelBase)
