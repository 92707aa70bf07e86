/*
 * Hands the query to the context's own virtual Caps, null excepted.
 */
#include "platform/win32/MfDeviceContext.h"

int GetDeviceCaps(HDC context, int index)
{
    return context ? context->Caps(index) : 0;
}
