#pragma once
// A folder of the test's own for save and settings files, removed afterwards, with the
// settings file's path cleared and the progress forgotten so that no later test reads them, and
// no display for a box nobody would answer; another that the game takes for its executable's; and
// what the release log says and the boxes show.

#include "Area/Save/GfSaver.h"
#include "platform/window/MfMessageBox.h"
#include "platform/window/MfVideoBackend.h"
#include "tests/support/MfOwnProgramFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class SaverFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A new one at each run of the test: the player is told of a file once a run, and a
        // repeated run names other files.
        std::string folder =
            (std::filesystem::temp_directory_path() /
             ("quarvine-saver-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-XXXXXX"))
                .string();
        ASSERT_TRUE(::mkdtemp(folder.data())) << folder;
        mFolder = folder;
        // The release log goes to the current folder: each test reads a log of its own.
        mWorkingFolder = std::filesystem::current_path();
        std::filesystem::current_path(mFolder);
        // A write that fails tells the player in a box, which no test would answer: with no
        // display the box's text goes to stderr instead.
        if (const char* display = std::getenv("DISPLAY"))
            mDisplay = display;
        ::unsetenv("DISPLAY");
    }
    void TearDown() override
    {
        if (!mDisplay.empty())
            ::setenv("DISPLAY", mDisplay.c_str(), 1);
        GcSaver::sIniString[0] = 0;
        ForgetProgress();
        std::filesystem::current_path(mWorkingFolder);
        std::filesystem::remove_all(mFolder);
    }

    // The saver's statics as at start-up: loads and pickups fill them for every later reader.
    static void ForgetProgress()
    {
        GcSaver::CleanupData();
        std::fill(std::begin(GcSaver::sQuests), std::end(GcSaver::sQuests), MtUInt8(0));
        GcSaver::ResetData();
        GcSaver::sSaveRuk = kNoIdentifier;
        GcSaver::sSaveMask = kNoIdentifier.mIdentifier;
        GcSaver::sSaveGlyph = GcSaver::sSaveHealth = GcSaver::sSaveEnergy = GcSaver::sPlayerNum = 0;
        GcSaver::sMaskNums = GcSaver::sGlyphFound = GcSaver::sStoneFound = GcSaver::sHookFound = 0;
        GcSaver::sAmmoCount = 0;
        GcSaver::sPathString.erase();
    }

    static void UseIni(const std::filesystem::path& path)
    {
        std::snprintf(GcSaver::sIniString, sizeof(GcSaver::sIniString), "%s", path.c_str());
    }

    // The boxes, as "caption|text", that the player is shown while run runs.
    static std::vector<std::string> BoxesShownBy(const std::function<void()>& run)
    {
        const MeVideoBackend video = MrVideoBackend();
        MrSetVideoBackend(MeVideoBackend::kNull);
        static std::vector<std::string> shown;
        shown.clear();
        MrSetMessageBoxEcho([](const char* caption, const char* text) {
            shown.push_back(std::string(caption) + "|" + text);
        });
        // Without a display the boxes' texts go to standard error as well.
        ::testing::internal::CaptureStderr();
        run();
        ::testing::internal::GetCapturedStderr();
        MrSetMessageBoxEcho(nullptr);
        MrSetVideoBackend(video);
        return shown;
    }
    // The lines of the release log that hold every one of the texts.
    static std::vector<std::string> LogLinesWith(std::initializer_list<std::string> texts)
    {
        std::ifstream log("ReleaseInform.log", std::ios::binary);
        std::vector<std::string> lines;
        for (std::string line; std::getline(log, line);)
            if (std::all_of(texts.begin(), texts.end(),
                            [&](const std::string& text) { return line.find(text) != std::string::npos; }))
                lines.push_back(line);
        return lines;
    }

    std::filesystem::path mFolder;
    std::filesystem::path mWorkingFolder;
    std::string mDisplay;
    // Where the settings file beside the executable and the players' save files are.
    const McOwnProgramFolder mProgram;
};
