#include "script/osi/MfOSICallBudget.h"

#include "script/osi/MfOSIError.h"

McOSICallBudget::McOSICallBudget(const char* function)
{
    if (sDepth++ == 0) {
        sLeft = sLimit;
        sFunction = function;
    }
}

McOSICallBudget::~McOSICallBudget()
{
    --sDepth;
}

void McOSICallBudget::Exhausted()
{
    MrOSIError("Function %s did not return: it made %lld branches and calls without ending", sFunction,
               static_cast<long long>(sLimit));
}
