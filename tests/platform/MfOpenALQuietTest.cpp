// Opening the sound device, found or not, prints none of the sound libraries' own messages on
// standard error: the game says itself when it plays without sound.
#include "platform/audio/MfOpenALContext.h"

#include <gtest/gtest.h>

#include <cstdlib>

TEST(OpenALContext, OpeningTheDevicePrintsNothingOnStandardError)
{
    if (std::getenv("ALSOFT_LOGLEVEL"))
        GTEST_SKIP() << "the sound library's log is asked for";
    std::string reason;
    ::testing::internal::CaptureStderr();
    std::shared_ptr<McOpenALContext> context = McOpenALContext::Open(reason);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << reason;
    EXPECT_EQ(!context, !reason.empty());
}
