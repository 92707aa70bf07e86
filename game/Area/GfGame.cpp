/*
 * Brings the game up in a fixed order, takes it down again, and decides whether it stands still in
 * between. DoSetUp mounts the data volume first, because the archives and tables after it are
 * opened by paths below "Root". The pause and the window's focus each put their own hold on the
 * process manager's clock, and GameStands combines them into the switch the drawing code reads.
 * The static members are the shared state: the set-up fills them, and DoCleanUp releases the
 * counted ones among them.
 */
#include "Area/GfGame.h"

#include "Area/Controls/GfKeyMapper.h"
#include "Area/Controls/GfMouseDriver.h"
#include "Area/Print/MfScreenShot.h"
#include "Audio/Gf3DSound.h"
#include "Audio/GfBlockWaveReader.h"
#include "Audio/GfMP3Player.h"
#include "Audio/GfSoundTableLoader.h"
#include "Audio/GfStaticSoundsPtrArray.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "Object/PhysicsGroup/GfBAGroup.h"
#include "Object/PhysicsGroup/GfCollisionPhysicsGroup.h"
#include "ProjectilesAndTools/Targeting/GfCandidateTargetsArray.h"
#include "base/MfError.h"
#include "cinema/Cinema/GfCinemaEngine.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfNoise.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfRandom.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "foundation/MfSystemVolume.h"
#include "input/GfControllerProcess.h"
#include "input/MfInputManager.h"
#include "input/MfKeyboardDriver.h"
#include "platform/win32/MfModule.h"
#include "platform/window/MfMessageBox.h"
#include "render/MfDrawableSwitches.h"
#include "render/MfDrawableTexture.h"
#include "script/osi/MfOSIVirtualMachine.h"

#include <filesystem>
#include <string>
#include <system_error>

bool GcGame::sQuitGame = false;
bool GcGame::sWindowHasFocus = true;
bool GcGame::sPauseGame = false;
McAutoRefPtr<GcMP3Player> GcGame::sMP3Player;
McInputDriver** GcGame::sDrivers = nullptr;
unsigned short GcGame::sNumDrivers = 0;
McAutoRefPtr<GcMouseDriver> GcGame::sMouseDriver;
McAutoRefPtr<GcKeyMapper> GcGame::sKeyMapper;
GcRuk* GcGame::sRuk = nullptr;
GcZorvCamera* GcGame::sCamera = nullptr;
McAutoRefPtr<McScreenShot> GcGame::sPrintScreen;
McBlockFile GcGame::sArtBlockFile;
McAutoRefPtr<GcDebugOptions> GcGame::mDebugOptions;
McAutoRefPtr<McOSIVirtualMachine> GcGame::sVM;

namespace {

constexpr MtLong kRandomSeed = 0x2005DD;
constexpr MtULong kNoiseEntries = 0x8000;

// Whether "Data" below the mounted root is a folder whose entries can be listed.
bool DataFolderReadable(std::string& nativePath)
{
    // The path is written out before the test, so the caller can name the folder when the answer
    // is false.
    McFixedStringTemplate<255> path;
    McFileManager::ConvertToFullNativePath("Root/Data", path);
    nativePath = path.c_str();
    std::error_code error;
    // With an error code the iterator reports failure instead of throwing, so one call covers a
    // missing folder, a plain file and denied access.
    std::filesystem::directory_iterator entries(nativePath, error);
    return !error;
}

} // namespace

void GcGame::DoSetUp()
{
    sQuitGame = false;
    sPauseGame = false;
    // The pause's hold on the clock is dropped before GameStands is asked, since that reads the
    // clock. The result can still be true here if the focus holds it.
    McProcessManager::HoldClock(McProcessManager::kHeldByPause, false);
    McDrawableSwitches::sPauseGame = GameStands();
    GcCandidateTargetsArray::Init();
    SetUpMountVolume();
    // LoadSoundBlockHeader makes the sound archive current, so the archive that was current is
    // kept here and put back after both headers are loaded.
    McBlockFile* const current = MrGetCurBlockFile();
    LoadArtBlockHeader();
    LoadSoundBlockHeader();
    MrSetCurBlockFile(current);
    GcSoundTableLoader::LoadGameSounds();
    SetUpControllers();
    SetUpRenderer();
    SetUpCamera();
    SetUpDatabase();
    SetUpView();
    SetUpScripting();
    SetUpCollisions();
    SetPerformanceGraph();
    // The seed is a constant, so each set-up starts from the same random state.
    MrSetRandomSeed(kRandomSeed, McIdentifier(0));
    McNoise::Initialize(kNoiseEntries, 0);
    mDebugOptions = new GcDebugOptions;
}

void GcGame::DoCleanUp()
{
    // The script may hold a scene past the game: it gives the game back while the game stands.
    GcCinemaEngine::StopEveryScene();
    CleanPerformanceGraph();
    CleanUpCollisions();
    CleanUpScripting();
    GcStaticSoundsPtrArray::Init(true);
    CleanUpView();
    CleanUpDatabase();
    CleanUpCamera();
    CleanUpRenderer();
    CleanUpControllers();
    CleanUpMountVolume();
    GcCandidateTargetsArray::ClearTargetsArray();
    McDrawableSwitches::sCausticTextures.clear();
    sKeyMapper = nullptr;
    sVM = nullptr;
    sMouseDriver = nullptr;
    sPrintScreen = nullptr;
    mDebugOptions = nullptr;
    // Each assignment gives up the game's own reference; a node that something else still holds
    // outlives it.
    sMasterNode = nullptr;
    sMainMovingLightNode = nullptr;
    sMainStaticLightNode = nullptr;
    sMainAreaNode = nullptr;
    sMainNoLightNode = nullptr;
    sMainShadowNode = nullptr;
    sMainNode = nullptr;
    sMainBackNode = nullptr;
    sMainTransNode = nullptr;
    sMainEmitterNode = nullptr;
    sMainParticleNode = nullptr;
    sMainProjectileNode = nullptr;
}

void GcGame::SetUpMountVolume()
{
    const std::string directory = MrExecutableDirectory();
    std::error_code ignored;
    // A failure is ignored because the mount below uses the full directory path and does not
    // depend on the current directory.
    std::filesystem::current_path(directory, ignored);
    MrMountSystemVolume("Root", directory.c_str());

    std::string dataPath;
    if (!DataFolderReadable(dataPath)) {
        const std::string text =
            "The game's data was not found.\n\nQuarvine looked for the folder \"Data\" at " + dataPath +
            " (beside the program) and could not read it. Put the game's "
            "\"Data\" folder there, or link it there.";
        // The player is told before the throw, which ends the set-up before any archive or device
        // is opened.
        MrMessageBoxBeforeExit(1, nullptr, text.c_str(), "Quarvine", MB_OK);
        MrThrow(kFileNotFound, kNoQualifier);
    }
}

void GcGame::LoadArtBlockHeader()
{
    // The set-up goes on without the archive: the files it would hold are looked for as plain files.
    if (!sArtBlockFile.IsHeaderLoaded())
        sArtBlockFile.LoadHeaderOrLog("Root/Data/Art/Art.blk", "art",
                                      "the game looks for its files outside it");
    // Runs on every call, whether the header was loaded just now, earlier or not at all.
    MrSetArtBlockFile(&sArtBlockFile);
}

void GcGame::LoadSoundBlockHeader()
{
    McBlockFile& sounds = GcBlockWaveReader::sSoundBlockFile;
    if (!sounds.IsHeaderLoaded())
        sounds.LoadHeader("Root/Data/Sounds/Sounds.blk");
    // Also done when the header was already loaded, so a caller that needs another current archive
    // has to restore it.
    MrSetCurBlockFile(&sounds);
}

void GcGame::SetUpCollisions()
{
    gProcessManager->AddProcess(new GcBAGroup, McProcessManager::kPriority1);
    gProcessManager->AddProcess(new GcCollisionPhysicsGroup, McProcessManager::kPriority0);
}

McIdentifier GcGame::MainCharacterID()
{
    // A hero carried by another character hands the player's control to the carrier.
    if (sRuk && sRuk->mHolderObj)
        return sRuk->mHolderObj->mControllerID;
    // Also the answer while there is no hero.
    return kCont1;
}

// Without a camera there is no cut-scene, so a pause is then never refused.
bool GcGame::InCutScene()
{
    return sCamera && sCamera->GetCameraAIMode() == GcZorvCamera::kScriptMode;
}

// Toggles rather than sets: two forced calls in a row end where they began. A refused call returns
// the unchanged state, so the result alone does not tell whether the toggle took place.
bool GcGame::PauseGame(bool force)
{
    // A cut-scene holds the pause unless forced.
    if (!force && InCutScene())
        return sPauseGame;
    sPauseGame = !sPauseGame;
    McProcessManager::HoldClock(McProcessManager::kHeldByPause, sPauseGame);
    // Taken from both holds, not from sPauseGame alone. If the pause ends while the focus is away,
    // sPauseGame is false but the clock is still held, and the drawing switch stays true.
    McDrawableSwitches::sPauseGame = GameStands();
    return sPauseGame;
}

// Leaves sPauseGame alone, so a game paused before the focus went is still paused when it returns.
// The clock is held or freed first because GameStands reads it.
void GcGame::HoldForFocus(bool held)
{
    McProcessManager::HoldClock(McProcessManager::kHeldByFocus, held);
    McDrawableSwitches::sPauseGame = GameStands();
    Gc3DSound::HoldEverySound(held);
    // Without a music player the clock and the sounds have already been dealt with, and nothing is
    // left to do.
    if (!sMP3Player)
        return;
    if (held)
        sMP3Player->WindowPause();
    else
        sMP3Player->WindowUnPause();
}

bool GcGame::GameStands()
{
    return sPauseGame || McProcessManager::IsClockHeld();
}

// Fetches the drivers first, since the count and the first entry decide whether there is a
// keyboard to prepare.
void GcGame::SetUpControllers()
{
    sDrivers = McInputManager::GetDrivers(sNumDrivers);
    gProcessManager->AddProcess(new GcControllerProcess, McProcessManager::kPriority0);
    sPrintScreen = new McScreenShot;
    // The count guards the access to the first entry, and the cast gives null for a driver of
    // another kind; in either case the set-up goes on without this step.
    if (sNumDrivers > 0)
        if (auto* keyboard = dynamic_cast<McKeyboardDriver*>(sDrivers[0]))
            keyboard->InitDirectInput(GcMouseDriver::Get8Input(), GcMouseDriver::GetWnd());
    sMouseDriver = new GcMouseDriver;
    gProcessManager->AddProcess(sMouseDriver, McProcessManager::kPriority1);
    sKeyMapper = new GcKeyMapper;
    gProcessManager->AddProcess(sKeyMapper, McProcessManager::kPriority1);
}

void GcGame::CleanUpCollisions()
{
    GcCollisionPhysicsGroup::ResetNodes();
}

// A borrowed pointer, null before SetUpControllers and again after DoCleanUp.
GcKeyMapper* GcGame::GetKeyMapper()
{
    return sKeyMapper;
}

// Borrowed as well, and it can be null, which HoldForFocus allows for.
GcMP3Player* GcGame::GetMP3Player()
{
    return sMP3Player;
}
