// One poster print, from the picture's geometry to the last sheet, on the printer's worker.
#include "Area/Print/MfPrinter.h"

#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "platform/print/MfPrintSink.h"

#include <cstdio>
#include <cstring>

namespace {

// What a print has taken from the printing interfaces, all given back when it ends.
struct McPrintResources {
    PRINTDLGA mDialog{};
    HANDLE mPrinter = nullptr;
    DEVMODEA* mMode = nullptr;
    HDC mDC = nullptr;

    ~McPrintResources()
    {
        // The device context goes before the printer handle and the mode memory it was created
        // from.
        if (mDC)
            DeleteDC(mDC);
        if (mPrinter)
            ClosePrinter(mPrinter);
        MrFree(mMode);
        for (HGLOBAL block : {mDialog.hDevMode, mDialog.hDevNames}) {
            if (block) {
                // DoPrint locks each of these blocks once, so one unlock is due before the free.
                GlobalUnlock(block);
                GlobalFree(block);
            }
        }
    }
};

} // namespace

// Reads the picture's size, or its tile layout file, into mGeometry. False (with mError
// set) when the print cannot go on.
bool McPrinter::ReadGeometry()
{
    mReadRegions = false;
    // A file under the exact name is a single picture. Otherwise the name is a stem: "poster"
    // leads to "poster.bin" for the layout and "poster1_2.jpg" for row 1, column 2.
    if (FileFound(mFileName)) {
        mTiled = 0;
        unsigned int width = 0, height = 0;
        if (!GetJPEGSize(mFileName, &width, &height) || width == 0 || height == 0) {
            __MrDebugMessageRelease("Can't read printer file");
            mError.store(-2);
            return false;
        }
        mGeometry = GrPosterGeometryOfPicture(width, height, mReadRegions);
        // Regions of one file count as tiled too, so that GrPosterScale rounds their edges to
        // whole device pixels; mReadRegions tells them apart from tile files.
        mTiled = mReadRegions ? 1 : 0;
        return true;
    }
    char layoutName[sizeof mFileName + 8];
    std::snprintf(layoutName, sizeof layoutName, "%s.bin", mFileName);
    if (!FileFound(layoutName)) {
        __MrDebugMessageRelease("Can't find printer file");
        mError.store(-2);
        return false;
    }
    MtULong size = 0;
    // If the load fails, the buffer is null and the layout check refuses it. The fields are copied
    // into mGeometry, so the buffer can be released before the result is looked at.
    LoadFile(layoutName, &mBuffer, &size);
    mTiled = 1;
    const bool valid = GrPosterGeometryOfLayout(static_cast<const MtUInt8*>(mBuffer), size, mGeometry);
    ReleaseBuffer();
    if (!valid) {
        __MrDebugMessageRelease("Bad printer tile layout %s", layoutName);
        mError.store(-2);
    }
    return valid;
}

// The steps run inside a lambda so that each early return still reaches the shared ending, which
// releases the bitmap and settles the error. The printing resources are declared outside it and
// are given back last, after the return value is read.
int McPrinter::DoPrint()
{
    McPrintResources taken;
    const auto cancelled = [this] { return mCancel.load() != 0; };
    const auto noDevice = [this] {
        __MrDebugMessageRelease("Could not get printer device");
        mError.store(-2);
    };
    [&] {
        if (!ReadGeometry())
            return;
        taken.mDialog.lStructSize = 66;
        // Fetches the default printer without showing a dialog. This needs both global handles to
        // be null on entry, which the zeroed structure provides.
        taken.mDialog.Flags = PD_RETURNDEFAULT;
        taken.mDialog.nFromPage = taken.mDialog.nToPage = 1;
        taken.mDialog.nCopies = 1;
        if (!PrintDlgA(&taken.mDialog)) {
            // Getting no default printer is treated as a cancel, so the print ends with -1 rather
            // than -2.
            mCancel.store(1);
            return;
        }
        GlobalLock(taken.mDialog.hDevMode);
        const auto* names = static_cast<const DEVNAMES*>(GlobalLock(taken.mDialog.hDevNames));
        // The name lies inside the locked block, so the block must stay locked and allocated for
        // as long as device is used.
        const char* device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
        OpenPrinterA(device, &taken.mPrinter, nullptr);
        if (cancelled())
            return;
        // Asks only for the size: a driver may keep private data after DEVMODEA, so the
        // structure's own size may be too small. A negative answer is an error and fails the test
        // below as well.
        const std::int32_t modeSize =
            DocumentPropertiesA(nullptr, taken.mPrinter, device, nullptr, nullptr, 0);
        if (cancelled())
            return;
        if (modeSize < std::int32_t(sizeof(DEVMODEA)))
            return noDevice();
        taken.mMode = static_cast<DEVMODEA*>(MrMalloc(std::size_t(modeSize)));
        if (!taken.mMode ||
            DocumentPropertiesA(nullptr, taken.mPrinter, device, taken.mMode, nullptr, DM_OUT_BUFFER) < 0)
            return noDevice();
        if (cancelled())
            return;
        taken.mDC = CreateDCA(nullptr, device, nullptr, taken.mMode);
        if (!taken.mDC)
            return noDevice();
        int sheetWidth = GetDeviceCaps(taken.mDC, HORZRES), sheetHeight = GetDeviceCaps(taken.mDC, VERTRES);

        const McPosterSheets sheets =
            GrChoosePosterSheets(mGeometry.mWidth, mGeometry.mHeight, mPageCount, sheetWidth, sheetHeight);
        mPagesAcross = sheets.mAcross;
        mPagesDown = sheets.mDown;
        // Turning swaps portrait and landscape relative to the current mode. The driver merges the
        // change into the same buffer, then a new device context is created from it and the sheet
        // size is read again, because width and height have changed places.
        if (sheets.mTurned) {
            taken.mMode->dmOrientation =
                taken.mMode->dmOrientation == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
            taken.mMode->dmFields = DM_ORIENTATION;
            DocumentPropertiesA(nullptr, taken.mPrinter, device, taken.mMode, taken.mMode,
                                DM_IN_BUFFER | DM_OUT_BUFFER);
            DeleteDC(taken.mDC);
            taken.mDC = CreateDCA(nullptr, device, nullptr, taken.mMode);
            if (!taken.mDC)
                return noDevice();
            sheetWidth = GetDeviceCaps(taken.mDC, HORZRES);
            sheetHeight = GetDeviceCaps(taken.mDC, VERTRES);
        }
        if (cancelled())
            return;
        if (!(GetDeviceCaps(taken.mDC, RASTERCAPS) & RC_BITBLT)) {
            __MrDebugMessageRelease("This printer does not support bitmaps");
            mError.store(-2);
            return;
        }
        const McPosterScale scale =
            GrPosterScale(mGeometry, mTiled != 0, mPagesAcross, mPagesDown, sheetWidth, sheetHeight);
        // Whole picture pixels per sheet, the same division as in GrPosterScale. A width of 1000
        // over 3 sheets gives 333 each, so the sheets cover 999 columns.
        const MtLong widthPerSheet = MtLong(mGeometry.mWidth / MtULong(mPagesAcross));
        const MtLong heightPerSheet = MtLong(mGeometry.mHeight / MtULong(mPagesDown));

        // Must come before StartDocA. The callback gets no pointer to the printer and finds it
        // through a thread-local that PrintThread sets, so a cancel reaches it only on that
        // thread.
        SetAbortProc(taken.mDC, PrintAbortProc);
        DOCINFOA document{20, mDocName, nullptr, nullptr, 0};
        if (StartDocA(taken.mDC, &document) == SP_ERROR) {
            mError.store(MtLong(GetLastError()));
            return;
        }
        if (cancelled())
            return;
        MtLong sheetNumber = 0;
        for (MtLong down = 0; down < mPagesDown; ++down) {
            for (MtLong across = 0; across < mPagesAcross; ++across) {
                ++sheetNumber;
                // Numbering starts at 1 and counts skipped sheets too; the default limits of 0 and
                // 9999 let sheets 1 to 9999 through.
                if (sheetNumber < mFirstPage || sheetNumber > mLastPage)
                    continue;
                const RECT sheet{across * widthPerSheet, down * heightPerSheet, (across + 1) * widthPerSheet,
                                 (down + 1) * heightPerSheet};
                if (StartPage(taken.mDC) <= 0) {
                    mError.store(MtLong(GetLastError()));
                    return;
                }
                if (cancelled())
                    return;
                for (MtLong row = 0; row < mGeometry.mTileRows; ++row) {
                    for (MtLong column = 0; column < mGeometry.mTileColumns; ++column) {
                        const RECT tile = GrPosterTileRect(mGeometry, row, column);
                        RECT overlap;
                        // Tiles that miss the sheet are skipped before the costly decode. With
                        // 2100 pixels over two sheets, the border at 1050 cuts the column from
                        // 1024 to 1536, so its tiles are decoded once for each sheet.
                        if (!IntersectRect(&overlap, &sheet, &tile))
                            continue;
                        char tileName[sizeof mFileName + 32];
                        const char* name = mFileName;
                        RECT region{0, 0, 0, 0};
                        // Regions pass the picture's name with a rectangle; tile files pass their
                        // own name, and a whole picture its plain name, both with the all-zero
                        // rectangle that means everything.
                        if (mReadRegions) {
                            region = tile;
                        } else if (mTiled) {
                            std::snprintf(tileName, sizeof tileName, "%s%i_%i%s", mFileName, int(row),
                                          int(column), ".jpg");
                            name = tileName;
                        }
                        if (GetDibFromJPEG(name, region.left, region.top, region.right, region.bottom) != 0) {
                            mError.store(-2);
                            return;
                        }
                        const McPosterDraw draw = GrPosterTileDraw(sheet, tile, overlap, scale);
                        // A 24-bit bitmap has no colour table, so the pixels start right after the
                        // header.
                        StretchDIBits(taken.mDC, draw.mXDest, draw.mYDest, draw.mDestWidth, draw.mDestHeight,
                                      draw.mXSource, draw.mYSource, draw.mSourceWidth, draw.mSourceHeight,
                                      reinterpret_cast<const MtUInt8*>(mDib) + sizeof(BITMAPINFOHEADER),
                                      reinterpret_cast<const BITMAPINFO*>(mDib), DIB_RGB_COLORS, SRCCOPY);
                        // GetDibFromJPEG replaces mBuffer without freeing it, so each tile is
                        // released before the next is decoded.
                        ReleaseBuffer();
                    }
                }
                if (cancelled())
                    return;
                if (EndPage(taken.mDC) <= 0) {
                    mError.store(MtLong(GetLastError()));
                    return;
                }
            }
        }
        if (cancelled())
            return;
        if (EndDoc(taken.mDC) <= 0) {
            mError.store(MtLong(GetLastError()));
            return;
        }
        if (auto printer = MrDefaultPrinter())
            __MrDebugMessageRelease("Poster printed to %s", printer->mDestination.c_str());
    }();
    ReleaseBuffer();
    // A cancel outranks whatever error an interrupted call left behind, even when it arrives after
    // the last sheet.
    if (cancelled())
        mError.store(-1);
    return int(mError.load());
}
