/*
 * Open tallies form a stack through mOuter, so they must be closed in the reverse of their opening
 * order.
 */
#include "overlay/Hud/GfMissingPictures.h"

GcMissingPictures* GcMissingPictures::sOpen = nullptr;

GcMissingPictures::GcMissingPictures() : mOuter(sOpen)
{
    sOpen = this;
}

GcMissingPictures::~GcMissingPictures()
{
    sOpen = mOuter;
}

bool GcMissingPictures::Note(const char* name)
{
    if (!sOpen)
        return false;
    if (sOpen->mCount++ == 0)
        sOpen->mFirst = name;
    return true;
}
