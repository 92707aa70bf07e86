#pragma once
// The script's Show, Hide and Remove of a sprite director, step by step, checked by whether the
// sprite's node then hangs in the director's drawn group, once.

#include "base/MfError.h"
#include "foundation/MfIdentifier.h"
#include "render/MfRenderNodeGroup.h"
#include "tests/Area/MfScriptCall.h"

#include <gtest/gtest.h>

#include <algorithm>

inline void ExpectScriptStepsHangTheNode(const char* director, McIdentifier id, McRenderNodeGroup& group,
                                         const McRenderNode* node)
{
    const struct {
        const char* mStep;
        int mHung;
    } steps[] = {{"Show", 1}, {"Show", 1}, {"Hide", 0}, {"Hide", 0}, {"Show", 1}, {"Remove", 0}};
    for (const auto& step : steps) {
        const auto [status, result] = RunScript(director, step.mStep, {PushInt(id.mIdentifier), PushInt(0)});
        ASSERT_EQ(status.mError, _kNoException) << step.mStep;
        EXPECT_EQ(std::count(group.begin(), group.end(), node), step.mHung) << step.mStep;
        if (step.mHung) {
            EXPECT_EQ(node->mParent, &group) << step.mStep;
        }
    }
}
