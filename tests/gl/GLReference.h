#pragma once
// Comparison of a frame read back from the GL device with a reference picture in
// tests/fixtures/gl. QUARVINE_UPDATE_REFERENCES=1 rewrites the references when a change of
// the picture is intended.

#include <string>
#include <vector>

#include "platform/win32/MfWin32Types.h"

// The picture matches its reference when no channel of any pixel is more than a few steps
// off and only a handful of edge pixels differ more. The picture is also written beside the
// test as <name>.actual.png.
void CompareWithReference(const std::vector<BYTE>& pixels, unsigned size, const std::string& name);
