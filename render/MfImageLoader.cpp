/*
 * Gives the texture flush an empty body; calling it changes nothing.
 */
#include "render/MfImageLoader.h"

void McImageLoader::FlushTextures() {}
