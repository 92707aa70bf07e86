/*
 * Holds the one shared drawing context, empty until it is assigned.
 */
#include "render/MfGraphicsDriver.h"

McAutoRefPtr<McDrawableContext> McGraphicsDriver::mpContext;
