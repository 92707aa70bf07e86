#pragma once
// The sample game's script with code of a test's own put in: assembled from the sample's source
// with the code right after the first place that holds `after` (whole lines), into a run's Data
// folder.
#include "tests/e2e/MfDataDamage.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

inline void MrWriteSampleScriptWith(const std::filesystem::path& image, const std::string& after,
                                    const std::string& code)
{
    std::string source = MrReadText(QUARVINE_SAMPLE_SCRIPT);
    const std::size_t at = source.find("\n" + after);
    ASSERT_NE(at, std::string::npos) << after;
    source.insert(at + 1 + after.size(), code);
    const MtOSIAssembly assembly = MrOSIAssemble(source);
    ASSERT_EQ(assembly.mError, "");
    // The image may be a link to the sample's own.
    std::filesystem::remove(image);
    MrWriteText(image, std::string(assembly.mImage.begin(), assembly.mImage.end()));
}
