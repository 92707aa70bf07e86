#pragma once
// The sample game's script with code of a test's own put in: assembled from the sample's source
// with the code right after the first place that holds `after` (whole lines), into a run's Data
// folder.
#include "tests/e2e/MfDataDamage.h"
#include "tools/osi/MfOSIAssembler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Each piece of code goes right after the first place that holds its `after`, in turn.
inline void MrWriteSampleScriptWith(const std::filesystem::path& image,
                                    const std::vector<std::pair<std::string, std::string>>& pieces)
{
    std::string source = MrReadText(QUARVINE_SAMPLE_SCRIPT);
    for (const auto& [after, code] : pieces) {
        const std::size_t at = source.find("\n" + after);
        ASSERT_NE(at, std::string::npos) << after;
        source.insert(at + 1 + after.size(), code);
    }
    const MtOSIAssembly assembly = MrOSIAssemble(source);
    ASSERT_EQ(assembly.mError, "");
    // The image may be a link to the sample's own.
    std::filesystem::remove(image);
    MrWriteText(image, std::string(assembly.mImage.begin(), assembly.mImage.end()));
}

inline void MrWriteSampleScriptWith(const std::filesystem::path& image, const std::string& after,
                                    const std::string& code)
{
    MrWriteSampleScriptWith(image, {{after, code}});
}

// What a modder's script that keeps the fixed step of 1/150 s puts right after the sample's Setup
// puts the game on the wall clock, as the runs in the test's process choose it: a program started
// on it plays the same frames however long the machine takes to draw them.
inline const std::pair<std::string, std::string> kSampleScriptOnTheFixedStep{
    "    CallGameFunction \"McProcessManager\" \"UseRealDeltaTime\" 1\n    Pop\n",
    "    PushConstanti32 0\n    CallGameFunction \"McProcessManager\" \"UseRealDeltaTime\" 1\n    Pop\n"
    "    PushConstantf32 0.006666667\n    CallGameFunction \"McProcessManager\" \"SetFakeDeltaTime\" 1\n"
    "    Pop\n"};
