/*
 * Runs the frame's input and turns controller identifiers into drivers. The drivers get their new
 * stamp before the triggers run, so an element queried there can be recognised as out of date.
 */
#include "input/GfControllerProcess.h"

#include "input/MfInputManager.h"
#include "input/MfTriggerManager.h"

bool GcControllerProcess::Process(double, double)
{
    McInputManager::GoCacheYourself();
    McTriggerManager::ProcessTriggers();
    return true;
}

McInputDriver* GrChooseDriver(McIdentifier controller)
{
    MtUInt16 count = 0;
    McInputDriver** drivers = McInputManager::GetDrivers(count);
    const MtULong code = controller.mIdentifier;
    if ((code >> 8) != (MrFourCC("cnt0") >> 8))
        return nullptr;
    // 'cnt1' gives 1 and so drivers[0]. The subtraction wraps within a byte, so a character below
    // '0' becomes a large position (255 for '/') that a shorter list rejects.
    const auto position = MtUInt8(MtUInt8(code & 0xFF) - MtUInt8('0'));
    if (position == 0 || position > count)
        return nullptr;
    return drivers[position - 1];
}
