#pragma once
// The qualifier of a failure whose cause has its line in the release log already: the area
// loader's table step that catches it adds none of its own.

#include "base/MfError.h"

inline constexpr McQualifier kReportedQualifier{MrFourCCSigned("rptd")};
