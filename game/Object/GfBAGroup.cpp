/*
 * Does no work: Process returns true and ResetNodes is empty.
 */
#include "Object/GfBAGroup.h"

bool GcBAGroup::Process(double, double)
{
    return true;
}

void GcBAGroup::ResetNodes() {}
