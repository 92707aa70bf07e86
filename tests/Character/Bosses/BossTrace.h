#pragma once
// A boss fight's trace against its recording in tests/fixtures/bosses/<name>.txt.

#include "tests/support/MfRecordedTrace.h"

inline void MrCheckBossTrace(const std::string& name, const std::vector<std::string>& trace)
{
    MrCheckRecordedTrace(std::string(QUARVINE_FIXTURES) + "/bosses/" + name + ".txt", trace, "the fight");
}
