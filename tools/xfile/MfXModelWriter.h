#pragma once
// Writes an in-memory model as an X file.

#include "tools/xfile/MfXModel.h"
#include "tools/xfile/MfXWriter.h"

#include <vector>

std::vector<MtUInt8> MrXWriteModel(const McXModelData& model, MeXFileForm form, bool doubles = false);
