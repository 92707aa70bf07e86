/*
 * Keeps the shadow and particle detail in static values that start at 2 and 100 and are replaced
 * as given by the setters.
 */
#include "Area/GfGraphicsOptions.h"

unsigned char GcGraphicsOptions::sShadowDetail = 2;
unsigned char GcGraphicsOptions::sParticleDetail = 100;
bool GcGraphicsOptions::mFogTableCaps = false;
bool GcGraphicsOptions::mFogVertexCaps = false;

void GcGraphicsOptions::SetShadowDetail(unsigned char detail)
{
    sShadowDetail = detail;
}

void GcGraphicsOptions::SetParticleDetail(unsigned char detail)
{
    sParticleDetail = detail;
}

void GcGraphicsOptions::SetGammaCorrection(short) {}
