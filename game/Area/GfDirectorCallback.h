#pragma once
// A frame process with an empty step: always ready, changes nothing.

#include "foundation/MfProcess.h"

class GcDirectorCallback : public McProcess {
public:
    bool Process(double time, double step) override;
};
