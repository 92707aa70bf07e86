/*
 * Answers true to every step and ignores both time arguments.
 */
#include "Area/GfDirectorCallback.h"

bool GcDirectorCallback::Process(double, double)
{
    return true;
}
