#pragma once
// The Win32 printing interfaces the poster printer calls by name: the default-printer query,
// printer handles and device modes, the printer device context with its document and pages,
// the stretched bitmap draw and the abort procedure. A device context owns one page raster;
// each finished page goes to the print sink chosen for the default printer (see MfPrintSink.h).

#include "platform/win32/MfDeviceContext.h"

#include <cstdint>

using HGLOBAL = HANDLE;

inline constexpr DWORD PD_RETURNDEFAULT = 0x400;
inline constexpr DWORD DM_ORIENTATION = 1;
inline constexpr short DMORIENT_PORTRAIT = 1;
inline constexpr short DMORIENT_LANDSCAPE = 2;
inline constexpr DWORD DM_OUT_BUFFER = 2;
inline constexpr DWORD DM_IN_BUFFER = 8;
inline constexpr int SP_ERROR = -1;
inline constexpr int SP_OUTOFDISK = -4;
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr DWORD SRCCOPY = 0x00CC0020;
inline constexpr DWORD BI_RGB = 0;
inline constexpr DWORD ERROR_INVALID_HANDLE = 6;
inline constexpr DWORD ERROR_PRINT_CANCELLED = 63;

struct PRINTDLGA {
    DWORD lStructSize;
    HWND hwndOwner;
    HGLOBAL hDevMode;
    HGLOBAL hDevNames;
    HDC hDC;
    DWORD Flags;
    WORD nFromPage, nToPage, nMinPage, nMaxPage, nCopies;
};

// Offsets, in characters from the block's start, of the strings that follow the header.
struct DEVNAMES {
    WORD wDriverOffset, wDeviceOffset, wOutputOffset, wDefault;
};

struct DEVMODEA {
    char dmDeviceName[32];
    WORD dmSize;
    WORD dmDriverExtra;
    DWORD dmFields;
    short dmOrientation;
};

struct DOCINFOA {
    int cbSize;
    const char* lpszDocName;
    const char* lpszOutput;
    const char* lpszDatatype;
    DWORD fwType;
};

// The 40-byte header of a device-independent bitmap, as it is stored.
struct BITMAPINFOHEADER {
    DWORD biSize;
    std::int32_t biWidth;
    std::int32_t biHeight;
    WORD biPlanes;
    WORD biBitCount;
    DWORD biCompression;
    DWORD biSizeImage;
    std::int32_t biXPelsPerMeter;
    std::int32_t biYPelsPerMeter;
    DWORD biClrUsed;
    DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);

struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
};

using ABORTPROC = BOOL (*)(HDC, int);

// With PD_RETURNDEFAULT: the default printer's device mode and names as movable blocks; 0
// when there is no default printer.
BOOL PrintDlgA(PRINTDLGA* dialog);
void* GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
HGLOBAL GlobalFree(HGLOBAL block);

BOOL OpenPrinterA(const char* device, HANDLE* printer, void* defaults);
BOOL ClosePrinter(HANDLE printer);
// Mode 0: the size of the device mode. DM_OUT_BUFFER fills out with the printer's settings;
// with DM_IN_BUFFER the fields that in names in dmFields are merged first. Negative on failure.
std::int32_t DocumentPropertiesA(HWND window, HANDLE printer, const char* device, DEVMODEA* out,
                                 const DEVMODEA* in, DWORD mode);

HDC CreateDCA(const char* driver, const char* device, const char* output, const DEVMODEA* mode);
BOOL DeleteDC(HDC dc);
// The procedure is called on the calling thread while a document is spooled (at each bitmap
// draw and page end, and at the document's end) with 0, SP_OUTOFDISK or SP_ERROR; once it
// answers 0 the job is abandoned and every later document or page call fails.
int SetAbortProc(HDC dc, ABORTPROC procedure);
int StartDocA(HDC dc, const DOCINFOA* info);
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
// Nearest-neighbour copy of a 24-bit bottom-up bitmap's source rectangle onto the page; the
// source y counts rows from the bitmap's bottom edge, as GDI does.
int StretchDIBits(HDC dc, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage,
                  DWORD rop);
BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b);
// The calling thread's last error code.
DWORD GetLastError();
void SetLastError(DWORD code);
