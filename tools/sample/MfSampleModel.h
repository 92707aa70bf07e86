#pragma once
// The sample data's model: a textured column of two bones ("Root", and "Upper" one unit up)
// whose upper half bends with the upper bone.

#include "tools/xfile/MfXModel.h"

McXModelData MrSampleColumnModel(const char* texture);
