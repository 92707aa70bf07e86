#include "render/MfDrawableContext.h"

bool McDrawableContext::Valid()
{
    return true;
}
