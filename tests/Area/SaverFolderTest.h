#pragma once
// A folder of the test's own for save and settings files, removed afterwards, with the
// settings file's path cleared so that no later test reads it.

#include "Area/GfSaver.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>

class SaverFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolder = std::filesystem::temp_directory_path() /
                  ("quarvine-saver-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mFolder);
    }
    void TearDown() override
    {
        GcSaver::sIniString[0] = 0;
        std::filesystem::remove_all(mFolder);
    }

    static void UseIni(const std::filesystem::path& path)
    {
        std::snprintf(GcSaver::sIniString, sizeof(GcSaver::sIniString), "%s", path.c_str());
    }

    std::filesystem::path mFolder;
};
