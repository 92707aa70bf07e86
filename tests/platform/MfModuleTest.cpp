// Where the running executable is: its own path, or the one a test has the game take for it.
#include "platform/win32/MfModule.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

TEST(Module, TheExecutablesPathIsTheRunningOnesUnlessAnotherIsSet)
{
    const std::string running = std::filesystem::read_symlink("/proc/self/exe").string();
    char path[4096];
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), running.size());
    EXPECT_EQ(path, running);

    MrSetExecutablePath("/elsewhere/game/quarvine");
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), 24u);
    EXPECT_STREQ(path, "/elsewhere/game/quarvine");
    EXPECT_EQ(MrExecutableDirectory(), "/elsewhere/game");
    char shortBuffer[10];
    EXPECT_EQ(GetModuleFileNameA(nullptr, shortBuffer, sizeof shortBuffer), 9u);
    EXPECT_STREQ(shortBuffer, "/elsewher") << "cut to the buffer, terminated";

    MrSetExecutablePath({});
    EXPECT_EQ(GetModuleFileNameA(nullptr, path, sizeof path), running.size());
    EXPECT_EQ(MrExecutableDirectory(), std::filesystem::path(running).parent_path().string());
}
