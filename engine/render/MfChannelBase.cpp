/*
 * Defines the type record that the concrete channel records name as their parent.
 */
#include "render/MfChannelBase.h"

MR_DEFINE_TYPE_INFO(McChannelBase, MxTypedBase)
