#include "foundation/MfInitFunc.h"

#include "base/MfError.h"

#include <algorithm>
#include <vector>

namespace {

// Static initialisers register into this list before main runs, so it is made by the first
// registration (a null pointer needs no initialiser of its own).
std::vector<MtInitFunction>* sRegistrations = nullptr;

std::vector<MtInitFunction>& Registrations()
{
    if (!sRegistrations) {
        sRegistrations = new std::vector<MtInitFunction>;
        sRegistrations->reserve(100);
    }
    return *sRegistrations;
}

std::vector<MtInitFunction>& Called()
{
    static std::vector<MtInitFunction> called;
    return called;
}

} // namespace

McInitFunc::McInitFunc(MtInitFunction function)
{
    Registrations().push_back(function);
}

McInitFunc::McInitFunc(std::span<const MtInitFunction> startOrder)
{
    auto& list = Registrations();
    list.insert(list.begin(), startOrder.begin(), startOrder.end());
}

void MrInitializeAll()
{
    if (!sRegistrations)
        return;
    auto& called = Called();
    for (MtInitFunction function : *sRegistrations) {
        if (std::find(called.begin(), called.end(), function) != called.end())
            continue;
        MrGuard([function] { function(false); });
        called.push_back(function);
    }
    delete sRegistrations;
    sRegistrations = nullptr;
}

void MrDestroyAll()
{
    const auto& called = Called();
    for (auto function = called.rbegin(); function != called.rend(); ++function)
        (*function)(true);
}
