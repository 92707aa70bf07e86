/*
 * Keeps the one process-wide driver list that controller numbers refer to. Removing a driver moves
 * each later one down a place, and so changes its controller number.
 */
#include "input/MfInputManager.h"

#include "foundation/MfTimer.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<McInputDriver*>& Drivers()
{
    // Built on first use, so it does not depend on the order of static initialisation.
    static std::vector<McInputDriver*> drivers;
    return drivers;
}

} // namespace

McInputDriver** McInputManager::GetDrivers(MtUInt16& count)
{
    auto& drivers = Drivers();
    count = MtUInt16(drivers.size());
    // The address holds only until the list next changes, since adding a driver may move the
    // storage.
    return drivers.data();
}

void McInputManager::AddDriver(McInputDriver* driver)
{
    Drivers().push_back(driver);
}

void McInputManager::RemoveDriver(McInputDriver* driver)
{
    auto& drivers = Drivers();
    if (const auto found = std::find(drivers.begin(), drivers.end(), driver); found != drivers.end())
        drivers.erase(found);
}

void McInputManager::GoCacheYourself()
{
    const double time = MrGetSeconds(true);
    for (McInputDriver* driver : Drivers())
        driver->GoCacheYourself(time);
}

void McInputManager::DeleteDrivers()
{
    auto& drivers = Drivers();
    // Reads the front anew on each pass, because every removal shifts the list.
    while (!drivers.empty()) {
        McInputDriver* driver = drivers.front();
        RemoveDriver(driver);
        delete driver;
    }
}
