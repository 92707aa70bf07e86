#include "Area/GfGame.h"

#include "Area/GfKeyMapper.h"
#include "Area/GfMouseDriver.h"
#include "Area/MfScreenShot.h"
#include "Audio/GfSoundTableLoader.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "base/MfError.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfNoise.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfSystemVolume.h"
#include "input/GfControllerProcess.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "platform/win32/MfModule.h"
#include "platform/window/MfMessageBox.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <filesystem>
#include <string>
#include <system_error>

bool GcGame::sQuitGame = false;
bool GcGame::sWindowHasFocus = true;
bool GcGame::sPauseGame = false;
GcMP3Player* GcGame::sMP3Player = nullptr;
McInputDriver** GcGame::sDrivers = nullptr;
unsigned short GcGame::sNumDrivers = 0;
McAutoRefPtr<GcMouseDriver> GcGame::sMouseDriver;
McAutoRefPtr<GcKeyMapper> GcGame::sKeyMapper;
GcRuk* GcGame::sRuk = nullptr;
GcZorvCamera* GcGame::sCamera = nullptr;
McAutoRefPtr<McScreenShot> GcGame::sPrintScreen;
McBlockFile GcGame::sArtBlockFile;
McAutoRefPtr<McOSIVirtualMachine> GcGame::sVM;
bool GcGame::sUseRealBeforePause = false;

namespace {

constexpr MtLong kRandomSeed = 0x2005DD;
constexpr MtULong kNoiseEntries = 0x8000;

// The executable's directory: the path cut at its last separator ('/' here, '\' on the
// original's paths).
std::string ExecutableDirectory()
{
    char path[256];
    GetModuleFileNameA(nullptr, path, 255);
    std::string directory(path);
    const std::size_t cut = directory.find_last_of("/\\");
    directory.erase(cut == std::string::npos ? 0 : cut);
    return directory;
}

// Whether "Data" below the mounted root is a folder whose entries can be listed.
bool DataFolderReadable(std::string& nativePath)
{
    McFixedStringTemplate<255> path;
    McFileManager::ConvertToFullNativePath("Root/Data", path);
    nativePath = path.c_str();
    std::error_code error;
    std::filesystem::directory_iterator entries(nativePath, error);
    return !error;
}

} // namespace

void GcGame::DoSetUp()
{
    sQuitGame = false;
    sPauseGame = false;
    SetUpMountVolume();
    McBlockFile* const current = MrGetCurBlockFile();
    LoadArtBlockHeader();
    MrSetCurBlockFile(current);
    GcSoundTableLoader::LoadGameSounds();
    SetUpControllers();
    SetUpRenderer();
    SetUpCamera();
    SetUpView();
    SetUpScripting();
    MrSetRandomSeed(kRandomSeed, McIdentifier(0));
    McNoise::Initialize(kNoiseEntries, 0);
}

void GcGame::DoCleanUp()
{
    CleanUpScripting();
    GcStaticSoundsPtrArray::Init(true);
    CleanUpView();
    CleanUpCamera();
    CleanUpRenderer();
    sKeyMapper = nullptr;
    sVM = nullptr;
    sMouseDriver = nullptr;
    sPrintScreen = nullptr;
}

void GcGame::SetUpMountVolume()
{
    const std::string directory = ExecutableDirectory();
    std::error_code ignored;
    std::filesystem::current_path(directory, ignored);
    MrMountSystemVolume("Root", directory.c_str());

    std::string dataPath;
    if (!DataFolderReadable(dataPath)) {
        const std::string text =
            "The game's data was not found.\n\nQuarvine looked for the folder \"Data\" at " + dataPath +
            " (beside the program) and could not read it. Put the game's "
            "\"Data\" folder there, or link it there.";
        MessageBoxA(nullptr, text.c_str(), "Quarvine", MB_OK);
        MrThrow(kFileNotFound, kNoQualifier);
    }
}

void GcGame::LoadArtBlockHeader()
{
    if (!sArtBlockFile.IsHeaderLoaded())
        sArtBlockFile.LoadHeader("Root/Data/Art/Art.blk");
    MrSetArtBlockFile(&sArtBlockFile);
}

bool GcGame::PauseGame(bool)
{
    sPauseGame = !sPauseGame;
    if (sPauseGame) {
        sUseRealBeforePause = McProcessManager::IsUsingRealDeltaTime();
        McProcessManager::UseRealDeltaTime(false);
        McProcessManager::sFakeDeltaTime = 0.0;
    } else {
        McProcessManager::UseRealDeltaTime(sUseRealBeforePause);
        McProcessManager::sFakeDeltaTime = double(1.0f / 30.0f);
    }
    return sPauseGame;
}

void GcGame::SetUpControllers()
{
    sDrivers = McInputManager::GetDrivers(sNumDrivers);
    gProcessManager->AddProcess(new GcControllerProcess, McProcessManager::kPriority0);
    sPrintScreen = new McScreenShot;
    if (sNumDrivers > 0)
        if (auto* keyboard = dynamic_cast<McKeyboardDriver*>(sDrivers[0]))
            keyboard->InitDirectInput(GcMouseDriver::Get8Input(), GcMouseDriver::GetWnd());
    sMouseDriver = new GcMouseDriver;
    gProcessManager->AddProcess(sMouseDriver, McProcessManager::kPriority1);
    sKeyMapper = new GcKeyMapper;
    gProcessManager->AddProcess(sKeyMapper, McProcessManager::kPriority1);
}

GcKeyMapper* GcGame::GetKeyMapper()
{
    return sKeyMapper;
}
