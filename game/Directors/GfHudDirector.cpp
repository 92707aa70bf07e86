#include "Directors/GfHudDirector.h"

bool GcHudDirector::sCanPlayCinematic = true;
