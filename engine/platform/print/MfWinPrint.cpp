/*
 * Carries out the Win32 printing calls on a page held in memory. CreateDCA makes a context for the
 * default printer, StartDocA gives it a sink, StartPage clears a white page, StretchDIBits draws
 * on it, EndPage passes it to the sink and EndDoc completes the document. The abort procedure is
 * asked along the way; a refusal drops the job and leaves the context unable to print again.
 * Failing calls that go through Fail leave their code in a last error kept per thread.
 */
#include "platform/print/MfWinPrint.h"

#include "platform/print/MfPrintSink.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A printer's device context: the job's sink and the page being drawn.
struct McPrinterContext : HDC__ {
    int Caps(int index) const override
    {
        switch (index) {
        case HORZRES:
            return mWidth;
        case VERTRES:
            return mHeight;
        case RASTERCAPS:
            return mDevice->mTakesBitmaps ? RC_BITBLT : 0;
        default:
            return 0;
        }
    }

    // Shared, so the device outlives a change of default printer while this context exists.
    std::shared_ptr<const McPrinterDevice> mDevice;
    int mWidth = 0;
    int mHeight = 0;
    ABORTPROC mAbort = nullptr;
    // Set while a document is open, and null otherwise.
    std::unique_ptr<McPrintSink> mSink;
    bool mInPage = false;
    // Once set it stays set, so a cancelled context can only be deleted.
    bool mAbandoned = false;
    // Top row first, 3 bytes of RGB a pixel and no padding. It has its full size only between
    // StartPage and EndPage.
    std::vector<BYTE> mPage;
};

constexpr DWORD kErrorInvalidPrinterName = 1801;

// Successful calls do not clear it, so it tells something only right after a failure.
thread_local DWORD gLastError = 0;
// Starts at 1 because StartDocA's result must be positive on success.
std::atomic<int> gNextJob = 1;

struct McPrinterHandle {
    std::shared_ptr<const McPrinterDevice> mDevice;
};

std::shared_ptr<const McPrinterDevice> PrinterNamed(const char* device)
{
    // Only the default printer can be named, and the match is exact, including case.
    auto printer = MrDefaultPrinter();
    if (!printer || !device || printer->mName != device)
        return nullptr;
    return printer;
}

DEVMODEA DefaultMode(const McPrinterDevice& printer)
{
    DEVMODEA mode{};
    // One byte less than the field is copied into a zeroed record, so a long name is cut but still
    // terminated.
    std::strncpy(mode.dmDeviceName, printer.mName.c_str(), sizeof mode.dmDeviceName - 1);
    mode.dmSize = sizeof(DEVMODEA);
    mode.dmFields = DM_ORIENTATION;
    mode.dmOrientation = DMORIENT_PORTRAIT;
    return mode;
}

HGLOBAL CopyToBlock(const void* bytes, std::size_t size)
{
    // Global memory blocks are plain malloc blocks here: the handle is the pointer itself,
    // GlobalLock returns it unchanged and GlobalFree frees it.
    void* block = std::malloc(size);
    if (block)
        std::memcpy(block, bytes, size);
    return block;
}

int Fail(DWORD code, int result)
{
    gLastError = code;
    return result;
}

void Abandon(McPrinterContext* dc)
{
    // The sink is told to abort before it is destroyed. InDocument is false from here on, so later
    // page calls report a cancelled print.
    if (dc->mSink)
        dc->mSink->AbortDocument();
    dc->mSink.reset();
    dc->mInPage = false;
    dc->mAbandoned = true;
}

// Asks the abort procedure whether to go on; a refusal abandons the job.
bool GoOn(McPrinterContext* dc, int error)
{
    // Without a procedure the job goes on. The error is 0 for a routine question, or an SP_ code
    // after a failed write.
    if (!dc->mAbort || dc->mAbort(dc, error))
        return true;
    Abandon(dc);
    return false;
}

// A failed spool write is reported to the abort procedure before the call fails.
int SpoolFailure(McPrinterContext* dc, int code)
{
    // If the procedure wants to go on, the document stays open and the caller sees the sink's own
    // code. If it refuses, the job is already abandoned and the code says cancelled.
    if (GoOn(dc, code == ENOSPC ? SP_OUTOFDISK : SP_ERROR))
        return Fail(DWORD(code), SP_ERROR);
    return Fail(ERROR_PRINT_CANCELLED, SP_ERROR);
}

McPrinterContext* PrinterOf(HDC context)
{
    // Gives null for a null context or one of another kind, which the callers check.
    return dynamic_cast<McPrinterContext*>(context);
}

bool InDocument(McPrinterContext* dc)
{
    return dc && dc->mSink && !dc->mAbandoned;
}

} // namespace

BOOL PrintDlgA(PRINTDLGA* dialog)
{
    // Only the request for defaults is served, with no other flag set, so no dialog is shown.
    if (!dialog || dialog->Flags != PD_RETURNDEFAULT)
        return 0;
    auto printer = MrDefaultPrinter();
    if (!printer)
        return 0;
    const DEVMODEA mode = DefaultMode(*printer);
    const char driver[] = "winspool";
    std::vector<char> names(sizeof(DEVNAMES));
    DEVNAMES header{};
    // Offsets count from the start of the block and each string keeps its terminator. With an
    // 8-byte header the driver name is at 8 and, being 9 bytes long, puts the device name at 17.
    header.wDriverOffset = WORD(names.size());
    names.insert(names.end(), driver, driver + sizeof driver);
    header.wDeviceOffset = WORD(names.size());
    names.insert(names.end(), printer->mName.c_str(), printer->mName.c_str() + printer->mName.size() + 1);
    header.wOutputOffset = WORD(names.size());
    names.push_back('\0');
    header.wDefault = 1;
    // The header goes in last, over the space kept for it, once all offsets are known.
    std::memcpy(names.data(), &header, sizeof header);
    dialog->hDevMode = CopyToBlock(&mode, sizeof mode);
    dialog->hDevNames = CopyToBlock(names.data(), names.size());
    // The caller gets both blocks or neither; freeing a null one does nothing.
    if (!dialog->hDevMode || !dialog->hDevNames) {
        dialog->hDevMode = GlobalFree(dialog->hDevMode);
        dialog->hDevNames = GlobalFree(dialog->hDevNames);
        return 0;
    }
    return 1;
}

void* GlobalLock(HGLOBAL block)
{
    return block;
}

BOOL GlobalUnlock(HGLOBAL)
{
    return 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    std::free(block);
    return nullptr;
}

BOOL OpenPrinterA(const char* device, HANDLE* printer, void*)
{
    if (!printer)
        return 0;
    *printer = nullptr;
    auto named = PrinterNamed(device);
    if (!named)
        return Fail(kErrorInvalidPrinterName, 0);
    *printer = new McPrinterHandle{std::move(named)};
    return 1;
}

BOOL ClosePrinter(HANDLE printer)
{
    delete static_cast<McPrinterHandle*>(printer);
    return printer != nullptr;
}

std::int32_t DocumentPropertiesA(HWND, HANDLE printer, const char*, DEVMODEA* out, const DEVMODEA* in,
                                 DWORD mode)
{
    // The handle must come from OpenPrinterA, as it is cast without a check further down.
    if (!printer)
        return Fail(ERROR_INVALID_HANDLE, -1);
    // Mode 0 asks how large a DEVMODEA buffer the caller needs.
    if (mode == 0)
        return std::int32_t(sizeof(DEVMODEA));
    if (!(mode & DM_OUT_BUFFER) || !out)
        return Fail(ERROR_INVALID_HANDLE, -1);
    DEVMODEA result = DefaultMode(*static_cast<McPrinterHandle*>(printer)->mDevice);
    // Orientation is the one setting taken from the input, and only when its field bit is set; the
    // rest are the printer's defaults.
    if ((mode & DM_IN_BUFFER) && in && (in->dmFields & DM_ORIENTATION))
        result.dmOrientation = in->dmOrientation;
    *out = result;
    return 1;
}

HDC CreateDCA(const char*, const char* device, const char*, const DEVMODEA* mode)
{
    auto printer = PrinterNamed(device);
    if (!printer) {
        gLastError = kErrorInvalidPrinterName;
        return nullptr;
    }
    auto* dc = new McPrinterContext;
    // Landscape swaps the sides: a sheet of 2330 by 3358 becomes 3358 by 2330.
    const bool landscape = mode && mode->dmOrientation == DMORIENT_LANDSCAPE;
    dc->mWidth = landscape ? printer->mHeight : printer->mWidth;
    dc->mHeight = landscape ? printer->mWidth : printer->mHeight;
    // Moved last, since the sizes above are still read through printer.
    dc->mDevice = std::move(printer);
    return dc;
}

BOOL DeleteDC(HDC context)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!dc)
        return 0;
    // A document still open is dropped, so nothing unfinished is printed.
    if (dc->mSink)
        dc->mSink->AbortDocument();
    delete dc;
    return 1;
}

int SetAbortProc(HDC context, ABORTPROC procedure)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!dc)
        return SP_ERROR;
    dc->mAbort = procedure;
    return 1;
}

int StartDocA(HDC context, const DOCINFOA* info)
{
    McPrinterContext* dc = PrinterOf(context);
    // One document at a time. After EndDoc the same context may start another, but not after a
    // cancelled job.
    if (!dc || dc->mSink || dc->mAbandoned || !dc->mDevice->mMakeSink)
        return Fail(ERROR_INVALID_HANDLE, SP_ERROR);
    dc->mSink = dc->mDevice->mMakeSink();
    if (!dc->mSink)
        return Fail(ERROR_INVALID_HANDLE, SP_ERROR);
    const int result = dc->mSink->StartDocument(info ? info->lpszDocName : "", dc->mWidth, dc->mHeight);
    if (result != 0) {
        // The context is left with no document, so StartDocA can be tried again.
        dc->mSink.reset();
        return Fail(DWORD(result), SP_ERROR);
    }
    return gNextJob++;
}

int StartPage(HDC context)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!InDocument(dc) || dc->mInPage)
        return Fail(dc && dc->mAbandoned ? ERROR_PRINT_CANCELLED : ERROR_INVALID_HANDLE, 0);
    // All bytes 0xFF make a white sheet, so parts that are never drawn stay blank.
    dc->mPage.assign(std::size_t(dc->mWidth) * std::size_t(dc->mHeight) * 3, 0xFF);
    dc->mInPage = true;
    return 1;
}

int EndPage(HDC context)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!InDocument(dc) || !dc->mInPage)
        return Fail(dc && dc->mAbandoned ? ERROR_PRINT_CANCELLED : ERROR_INVALID_HANDLE, SP_ERROR);
    if (!GoOn(dc, 0))
        return Fail(ERROR_PRINT_CANCELLED, SP_ERROR);
    // The page is closed before it is written. If the write fails and the abort procedure goes on,
    // StartPage can still begin the next page.
    dc->mInPage = false;
    const int result = dc->mSink->WritePage({dc->mWidth, dc->mHeight, dc->mPage.data()});
    dc->mPage.clear();
    return result == 0 ? 1 : SpoolFailure(dc, result);
}

int EndDoc(HDC context)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!InDocument(dc) || dc->mInPage)
        return Fail(dc && dc->mAbandoned ? ERROR_PRINT_CANCELLED : ERROR_INVALID_HANDLE, SP_ERROR);
    if (!GoOn(dc, 0))
        return Fail(ERROR_PRINT_CANCELLED, SP_ERROR);
    const int result = dc->mSink->EndDocument();
    // The sink goes whatever the result, so a failed EndDoc cannot be repeated.
    dc->mSink.reset();
    return result == 0 ? 1 : Fail(DWORD(result), SP_ERROR);
}

int StretchDIBits(HDC context, int xDest, int yDest, int destWidth, int destHeight, int xSrc, int ySrc,
                  int srcWidth, int srcHeight, const void* bits, const BITMAPINFO* info, UINT, DWORD)
{
    McPrinterContext* dc = PrinterOf(context);
    if (!InDocument(dc) || !dc->mInPage || !bits || !info)
        return 0;
    if (!GoOn(dc, 0))
        return 0;
    const BITMAPINFOHEADER& header = info->bmiHeader;
    if (header.biBitCount != 24 || header.biCompression != BI_RGB || header.biWidth <= 0 ||
        header.biHeight <= 0 || destWidth <= 0 || destHeight <= 0 || srcWidth <= 0 || srcHeight <= 0)
        return 0;
    // Bitmap rows are padded to a multiple of 4 bytes: 5 pixels take 15 bytes and a stride of 16.
    // The 64-bit type keeps wide bitmaps from overflowing.
    const std::int64_t stride = (std::int64_t(header.biWidth) * 3 + 3) & ~std::int64_t(3);
    const auto* pixels = static_cast<const BYTE*>(bits);
    for (int dy = 0; dy < destHeight; ++dy) {
        const std::int64_t py = std::int64_t(yDest) + dy;
        if (py < 0 || py >= dc->mHeight)
            continue;
        // Source rows count from the bitmap's bottom edge, which is also its first row.
        const std::int64_t fromTop = std::int64_t(dy) * srcHeight / destHeight;
        // With ySrc 0 and 4 source rows stretched to 8, dy 0 reads row 3 and dy 7 reads row 0,
        // which turns the bottom-up bitmap the right way up.
        const std::int64_t row = std::int64_t(ySrc) + srcHeight - 1 - fromTop;
        if (row < 0 || row >= header.biHeight)
            continue;
        const BYTE* sourceRow = pixels + row * stride;
        BYTE* pageRow = dc->mPage.data() + std::size_t(py) * std::size_t(dc->mWidth) * 3;
        for (int dx = 0; dx < destWidth; ++dx) {
            const std::int64_t px = std::int64_t(xDest) + dx;
            // Scales by rounding down without blending: 2 source columns over 5 pixels read as 0,
            // 0, 0, 1, 1.
            const std::int64_t column = std::int64_t(xSrc) + std::int64_t(dx) * srcWidth / destWidth;
            // Pixels off the page or outside the bitmap are skipped, leaving the page as it was
            // there.
            if (px < 0 || px >= dc->mWidth || column < 0 || column >= header.biWidth)
                continue;
            const BYTE* from = sourceRow + column * 3;
            BYTE* to = pageRow + std::size_t(px) * 3;
            // The bitmap stores blue, green, red; the page wants red first.
            to[0] = from[2];
            to[1] = from[1];
            to[2] = from[0];
        }
    }
    // The full height is returned even when part of it was clipped.
    return destHeight;
}

BOOL IntersectRect(RECT* result, const RECT* a, const RECT* b)
{
    if (!result || !a || !b)
        return 0;
    // Worked out apart first, so result may point to the same rectangle as a or b.
    const RECT overlap{std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
                       std::min(a->bottom, b->bottom)};
    // Rectangles that only touch do not overlap: a right edge of 10 against a left edge of 10
    // gives an empty result.
    if (overlap.left >= overlap.right || overlap.top >= overlap.bottom) {
        *result = {0, 0, 0, 0};
        return 0;
    }
    *result = overlap;
    return 1;
}

DWORD GetLastError()
{
    return gLastError;
}

void SetLastError(DWORD code)
{
    gLastError = code;
}
