// The game's script: its machine on the main image, the per-frame process and the script's
// view of one controller.
#include "Area/GfGame.h"
#include "Area/MfMLOSIProcess.h"
#include "Area/Save/GfSaver.h"
#include "base/MfError.h"
#include "foundation/MfContextManager.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfProcessManager.h"
#include "foundation/MfReleaseLog.h"
#include "foundation/MfSharedConstants.h"
#include "input/GfControllerProcess.h"
#include "input/MfControlTrigger.h"
#include "input/MfInputDriver.h"
#include "input/MfMLOSIAnalogControlTrigger.h"
#include "input/MfMLOSIAnalogControllerAction.h"
#include "input/MfThresholdElement.h"
#include "input/MfTriggerManager.h"
#include "platform/file/MfWholeFile.h"
#include "platform/window/MfMessageBox.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIScript.h"
#include "script/osi/MfOSISystem.h"

#include <cerrno>
#include <string>

namespace {

constexpr const char* kInputFunction = "Input";
constexpr MtUInt8 kAllPhases = 7;

// Enter, Space and the arrows; with the cheat switch fifteen more.
constexpr MtUInt16 kScriptKeys[] = {13, 32,  37, 38, 39, 40,  33,  34,  35,  36, 46,
                                    45, 111, 97, 98, 99, 101, 104, 107, 109, 191};
// Counts from the start of kScriptKeys, so the six ordinary keys must stay first in that table.
constexpr int kNormalKeyCount = 6;

constexpr McIdentifier kScriptSticks[] = {kTwoAxisCntrl1, kTwoAxisCntrl2};
constexpr MtULong kScriptButtons[] = {3, 4, 5, 6, 9, 10, 11, 12, 17, 18, 19, 20, 1, 2, 23, 21, 22};

// One range of a stick's reading and the axis number reported for it.
struct McStickBand {
    float mMin;
    float mMax;
    MtULong mAxis;
};
// Each axis has a positive and a negative band. A reading of 0.5 falls into the positive one,
// while 0.05 falls into none, which leaves a dead zone around the centre.
constexpr McStickBand kStickBands[] = {
    {0.1f, 1.0f, 1}, {0.1f, 1.0f, 2}, {-1.0f, -0.1f, 1}, {-1.0f, -0.1f, 2}};

// The action is built with the script machine and the name of its input function, so sVM must be
// loaded before any control is bound.
McAutoRefPtr<McAction> ScriptAction(McIdentifier controller, McIdentifier id)
{
    return McAutoRefPtr<McAction>(
        new McMLOSIAnalogControllerAction(GcGame::sVM, kInputFunction, controller, id, kAllPhases));
}

// Every script trigger goes in under the script's context provider, which is what lets
// CleanUpScripting remove them all with one call.
void AddScriptTrigger(McTrigger* trigger)
{
    McTriggerManager::AddTrigger(trigger, kInputToScript, GcGame::kScriptProvider, false);
}

void BindButton(McInputDriver& driver, McIdentifier controller, McIdentifier id)
{
    AddScriptTrigger(new McControlTrigger(id, ScriptAction(controller, id), driver.GetElement(id)));
}

// Without its script the game cannot start: the player is told which file failed and why.
void ReportUnusableScript(const char* nativePath, const std::string& reason)
{
    const std::string text = "The game's script could not be loaded.\n\nQuarvine could not use the file \"" +
                             std::string(nativePath) + "\": " + reason + ".";
    MrMessageBoxBeforeExit(1, nullptr, text.c_str(), "Quarvine", MB_OK);
}

// A script error carries its own reason. For any other failure the file is tested: if it can be
// read the message stays general, otherwise errno supplies the cause, so no other call should come
// between the test and its use.
void ReportUnloadedScript(const char* nativePath, const McCatchMessage& status)
{
    std::string reason;
    if (status.mError == kOSIError) {
        reason = MrOSILastErrorReason();
    } else {
        reason = MrFileReadable(nativePath) ? "it could not be loaded" : MrFileErrorText(nativePath, errno);
    }
    ReportUnusableScript(nativePath, reason);
}

// A well-formed image without the entry points (one of zeros loads as an empty script) would
// leave the game on a black screen for ever: it is refused as a damaged one is.
void CheckEntryPoints(const char* nativePath)
{
    for (const char* name : {"Setup", "Process"}) {
        if (!GcGame::sVM->GetScript()->FindFunction(name).mCode) {
            ReportUnusableScript(nativePath, std::string("it holds no function \"") + name + "\"");
            // The machine is dropped before the throw, so a refused script does not stay behind in
            // sVM.
            GcGame::sVM = nullptr;
            MrThrow(kFileBad);
        }
    }
}

} // namespace

// Loads the script, runs its "Setup", then connects input and the per-frame process. The guard
// turns an exception inside the lambda into a status, which is thrown again at the end for the
// caller.
void GcGame::SetUpScripting()
{
    const McCatchMessage failure = MrGuard([] {
        __MrDebugMessageRelease("Line 1");
        const _McBaseString path("/Root/Data/base.osi");
        McFixedStringTemplate<255> nativePath;
        McFileManager::ConvertToFullNativePath(path.c_str(), nativePath);
        // The inner guard covers loading alone, so that the player is told the reason before the
        // error travels on. CheckEntryPoints stays outside it because it reports its own failures.
        const McCatchMessage loaded = MrGuard([&] { sVM = GetGlobalOSISystem().CreateVM(path); });
        if (loaded.mError != _kNoException) {
            ReportUnloadedScript(nativePath.c_str(), loaded);
            throw loaded;
        }
        CheckEntryPoints(nativePath.c_str());
        __MrDebugMessageRelease("Line 2");
        // "Setup" runs before any trigger or process exists, so the script sees no input and no
        // frame until it has finished.
        sVM->Call("Setup");
        __MrDebugMessageRelease("Line 3");
        MapControllerToScript(kControllerOne);
        __MrDebugMessageRelease("Line 4");
        McContextManager::GetContextProvider(kScriptProvider, true)->SetCurrent(kInputToScript);
        __MrDebugMessageRelease("Line 5");
        // Added last, when the script is set up and its input context is current.
        gProcessManager->AddProcess(new McMLOSIProcess(sVM, "Process"), McProcessManager::kPriority2);
        __MrDebugMessageRelease("Line 6");
    });
    if (failure.mError != _kNoException)
        throw failure;
}

void GcGame::CleanUpScripting()
{
    // The triggers' actions were built with the script machine, so they are removed before it is
    // released.
    McTriggerManager::ClearByContextProvider(kScriptProvider);
    sVM = nullptr;
}

void GcGame::MapControllerToScript(McIdentifier controller)
{
    // With no driver for this controller nothing is bound, and that is not an error.
    McInputDriver* driver = GrChooseDriver(controller);
    if (!driver)
        return;
    switch (driver->GetDriverFamilyType()) {
    case kKeyboardFamily: {
        // The cheat switch is read once, at mapping time: 21 keys with it, 6 without. A later
        // change of the switch does not alter the bindings made here.
        const int count = GcSaver::Cheat() ? int(std::size(kScriptKeys)) : kNormalKeyCount;
        for (int key = 0; key < count; ++key)
            BindButton(*driver, controller, McIdentifier(kScriptKeys[key]));
        break;
    }
    case kJoystickFamily:
        for (McIdentifier stick : kScriptSticks) {
            // One threshold element serves the whole stick. It receives all four bands before the
            // trigger takes it.
            auto* bands = new McThresholdElement(driver->GetElement(stick), stick);
            for (const McStickBand& band : kStickBands)
                bands->mThresholds.emplace_back(band.mMin, band.mMax, band.mAxis);
            AddScriptTrigger(new McMLOSIAnalogControlTrigger(stick, ScriptAction(controller, stick), bands));
        }
        for (MtULong button : kScriptButtons)
            BindButton(*driver, controller, McIdentifier(button));
        break;
    default:
        break;
    }
}
