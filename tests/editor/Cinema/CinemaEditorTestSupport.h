#pragma once
// A cinema editor in a game on the recording device: the screen's width, the HUD, the level's
// string table, a pointer and its button, and clicks on the editor's buttons frame by frame.

#include "Area/Controls/GfMouseDriver.h"
#include "Directors/GfHudDirector.h"
#include "editor/Cinema/GfCinemaEditor.h"
#include "foundation/GfStringTableLoader.h"
#include "render/MfScreen.h"
#include "script/osi/extensions/MfMLOSIFoundation.h"
#include "tests/Area/AreaTestSupport.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfCinemaTablesWriter.h"
#include "tools/formats/MfStringTableWriter.h"

#include <fstream>
#include <string>

class CinemaEditorTest : public McAreaTestBase {
protected:
    static constexpr MtULong kGroup = MrFourCC("ABCD");

    CinemaEditorTest()
    {
        GcHudDirector::Init();
        WriteFont();
        const std::vector<MtUInt8> strings =
            MrBuildStringTable({{kGroup,
                                 3,
                                 {"A GRUB WANDERS IN THE COURT.", "",
                                  "FIFTY ONE CHARACTERS SPLIT HERE AND THEN THE REST OF IT ALL"}}});
        std::ofstream(mRoot / "Data/strings.slb", std::ios::binary)
            .write(reinterpret_cast<const char*>(strings.data()), std::streamsize(strings.size()));
        GcAreaDirector::sStringTable = GcStringTableLoader::GetSLKFile("Root/Data/strings.slb");
        GcAreaDirector::sStringTable->InitStrings();
        WriteLevel("lev1");
    }
    ~CinemaEditorTest() override
    {
        if (mEditor && mEditor->mActive)
            mEditor->SetActive(false);
        mEditor = nullptr;
        mManager.Process();
        GcAreaDirector::sStringTable = nullptr;
        GcMouseDriver::sMouseVPosX = GcMouseDriver::sMouseVPosY = GcMouseDriver::sMouseButtons = 0;
        GrInitHudDirector(true);
    }

    // The level's archive with the cut-scenes "intr" and "cut1", each with its camera and an
    // empty cast so that it plays; "cut1" also has a subtitle table with no entries. The level
    // becomes the current one.
    void WriteLevel(const std::string& level)
    {
        McBlockArchiveWriter archive;
        for (const std::string name : {"intr", "cut1"}) {
            archive.Add(name + "_cam.slb", MrCinemaCameraImage({50.0f,
                                                                {2.0f, 0.0f, 0.0f},
                                                                {{0.0f, {0, 5, 0}, {0, 5, 10}},
                                                                 {20.0f, {1, 5, 0}, {1, 5, 10}}}}));
            archive.Add(name + "_char.slb", MrCinemaCharacterImage({}));
        }
        archive.Add("cut1_text.slb", MrCinemaTextImage(5, 6, {}));
        const std::filesystem::path path = mRoot / "Data/Levels" / level / (level + ".blk");
        std::filesystem::create_directories(path.parent_path());
        EXPECT_TRUE(archive.Write(path));
        GcAreaDirector::sLevelBlock.Cleanup();
        GcAreaDirector::sLevelID = McMLOSIFoundation::StringToIdentifier(level.c_str());
    }

    // On a 4:3 screen unless a height is given.
    void Make(float width = 640.0f, bool editMode = true, const char* cinema = "intr", float height = 0.0f)
    {
        McScreenManager::sPrimaryScreen->mScreenData.mResolution =
            McPoint2d(width, height > 0.0f ? height : width * 0.75f);
        mEditor = new GcCinemaEditor(McMLOSIFoundation::StringToIdentifier(cinema), editMode);
    }
    // One frame of the editor with the pointer there and the first button held or not.
    void Frame(MtUInt16 x, MtUInt16 y, bool down)
    {
        GcMouseDriver::sMouseVPosX = x;
        GcMouseDriver::sMouseVPosY = y;
        GcMouseDriver::sMouseButtons = down ? 1 : 0;
        EXPECT_TRUE(mEditor->Process(0.0, 0.0));
    }
    // A press and a release on the middle of the button, over two frames.
    void Click(MtUInt8 position)
    {
        const GcEditorButton& button = mEditor->mButtons[position];
        const auto x = MtUInt16((button.mLeft + button.mRight) / 2),
                   y = MtUInt16((button.mTop + button.mBottom) / 2);
        Frame(x, y, true);
        Frame(x, y, false);
    }
    // Keys typed into the line under edit, as the key entry gives them.
    void Type(const char* text)
    {
        for (const char* c = text; *c; ++c) {
            ASSERT_NE(mEditor->mEditString, nullptr);
            McFixedString& line = *mEditor->mEditString;
            line.erase(line.size() - 1);
            line.append(1, *c);
            line.append(1, GcGameEditor::kCursorMark);
        }
    }

    McAutoRefPtr<GcCinemaEditor> mEditor;
};
