#pragma once
// The poster printer: prints one picture, from the printer art archive or the disk, spread
// over a number of sheets of the default printer, on a worker thread of its own. Scripts
// start a print, poll until it is done, read its error and may cancel it. Messages go to the
// release log only.

#include "Area/Print/MfPosterLayout.h"
#include "foundation/MfBlockFile.h"
#include "foundation/MfReferenceCountable.h"
#include "platform/print/MfWinPrint.h"
#include "script/osi/MfOSIClassName.h"

#include <atomic>
#include <thread>

class McPrinter : public MxReferenceCountable {
public:
    // Opens "Root/Data/Art/PrinterPics/printerart.blk" when it is there and makes it the
    // current block archive while the printer lives.
    McPrinter();
    // Cancels a print that is still running and waits for its worker to stop.
    ~McPrinter() override;

    static McPrinter* Create();

    // Starts printing fileName over sheetCount sheets under the document name docName (the
    // file name when empty). 0 when started; -2 while a print runs, or for a sheet count below
    // 1 or a name too long to print; -1 when no worker can be started.
    MtLong PrintFile(const _McBaseString& fileName, const _McBaseString& docName, MtLong sheetCount);
    void Cancel();
    MtLong IsDone();
    MtLong GetError();

    // One whole print, on the worker thread; returns the final error.
    int DoPrint();
    // 1 with the picture's size, or 0 with 0 by 0.
    int GetJPEGSize(const char* name, unsigned int* width, unsigned int* height);
    // Decodes the picture, or the rectangle left, top to right, bottom (exclusive) when any is
    // non-zero, into a new tile bitmap in mBuffer and mDib. 0 on success.
    int GetDibFromJPEG(const char* name, int left, int top, int right, int bottom);

    // The abort procedure given to the printer device context of a print.
    static BOOL PrintAbortProc(HDC dc, int error);

protected:
    // The whole file from the printer art archive when it opened, else from the disk; data is
    // null when it is not found. The caller frees it with MrFree.
    void LoadFile(const char* name, void** data, MtULong* size);

private:
    static void PrintThread(McPrinter* printer);
    bool FileFound(const char* name);
    bool ReadGeometry();
    void ReleaseBuffer();

    std::atomic<MtLong> mCancel{0};
    std::atomic<MtLong> mDone{1};
    MtLong mTiled = 0;
    std::atomic<MtLong> mError{0};
    MtLong mPageCount = 0;
    MtLong mPagesDown = 0;
    MtLong mPagesAcross = 0;
    BITMAPINFOHEADER* mDib = nullptr;
    char mDocName[1024] = "Game Poster";
    char mFileName[1024] = "";
    void* mBuffer = nullptr;
    MtLong mFirstPage = 0;
    MtLong mLastPage = 9999;
    bool mArchiveOpen = false;
    bool mReadRegions = false;
    McBlockFile mBlockFile;
    McBlockFile* mSavedBlockFile = nullptr;
    McPosterGeometry mGeometry;
    std::thread mWorker;
};

OSI_SCRIPT_CLASS(McPrinter);

// The most recently constructed printer.
extern McPrinter* gPrinterInst;

// Referenced from the program so that a static link keeps the script class.
void GrLinkPrinter();
