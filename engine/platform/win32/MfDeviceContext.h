#pragma once
// GDI device contexts: the screen's (MfCursor.h) and printers' (MfWinPrint.h). Each kind
// answers GetDeviceCaps for itself.

#include "platform/win32/MfWin32Types.h"

inline constexpr int HORZRES = 8;
inline constexpr int VERTRES = 10;
inline constexpr int RASTERCAPS = 38;
inline constexpr int RC_BITBLT = 1;

struct HDC__ {
    virtual ~HDC__() = default;
    virtual int Caps(int index) const = 0;
};
using HDC = HDC__*;

// 0 for a null context or an index the context does not know.
int GetDeviceCaps(HDC context, int index);
