// The poster printer's life, its script-facing operations and its worker thread.
#include "Area/Print/MfPrinter.h"

#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfMemory.h"
#include "foundation/MfReleaseLog.h"
#include "script/osi/MfOSIBinding.h"

#include <cstring>
#include <system_error>

McPrinter* gPrinterInst = nullptr;

namespace {

constexpr const char* kPrinterArchive = "Root/Data/Art/PrinterPics/printerart.blk";
// Room a tile file's name needs beyond the picture's name: "<row>_<column>.jpg".
constexpr std::size_t kLongestTileSuffix = 11 + 1 + 11 + 4;

// The printer whose print runs on this thread, for its abort procedure.
thread_local McPrinter* tPrinting = nullptr;

void CopyName(char (&to)[1024], const _McBaseString& from)
{
    const std::size_t length = std::min<std::size_t>(from.length(), sizeof to - 1);
    std::memcpy(to, from.c_str(), length);
    to[length] = '\0';
}

} // namespace

McPrinter::McPrinter()
{
    gPrinterInst = this;
    if (FileExists(kPrinterArchive) && mBlockFile.LoadHeader(kPrinterArchive)) {
        mArchiveOpen = true;
        mSavedBlockFile = MrGetCurBlockFile();
        MrSetCurBlockFile(&mBlockFile);
    }
}

McPrinter::~McPrinter()
{
    mCancel.store(1);
    if (mWorker.joinable())
        mWorker.join();
    ReleaseBuffer();
    if (mArchiveOpen && MrGetCurBlockFile() == &mBlockFile)
        MrSetCurBlockFile(mSavedBlockFile);
    mBlockFile.Cleanup();
}

McPrinter* McPrinter::Create()
{
    return new McPrinter;
}

MtLong McPrinter::PrintFile(const _McBaseString& fileName, const _McBaseString& docName, MtLong sheetCount)
{
    if (mDone.load(std::memory_order_acquire) == 0)
        return -2;
    if (sheetCount < 1 || fileName.length() + kLongestTileSuffix >= sizeof mFileName) {
        __MrDebugMessageRelease("Can't print %s on %d sheets", fileName.c_str(), int(sheetCount));
        return -2;
    }
    if (mWorker.joinable())
        mWorker.join();
    mPageCount = sheetCount;
    mDone.store(0);
    mCancel.store(0);
    mError.store(0);
    mDib = nullptr;
    CopyName(mFileName, fileName);
    CopyName(mDocName, docName.length() == 0 ? fileName : docName);
    try {
        mWorker = std::thread(PrintThread, this);
    } catch (const std::system_error&) {
        __MrDebugMessageRelease("Can't create printer thread");
        mError.store(-1);
        mDone.store(1, std::memory_order_release);
        return -1;
    }
    return 0;
}

void McPrinter::Cancel()
{
    mCancel.store(1);
}

MtLong McPrinter::IsDone()
{
    return mDone.load(std::memory_order_acquire);
}

MtLong McPrinter::GetError()
{
    return mError.load();
}

void McPrinter::PrintThread(McPrinter* printer)
{
    tPrinting = printer;
    printer->DoPrint();
    tPrinting = nullptr;
    printer->mDone.store(1, std::memory_order_release);
}

BOOL McPrinter::PrintAbortProc(HDC, int error)
{
    McPrinter* printer = tPrinting;
    if (!printer)
        return 1;
    if (error != 0 && error != SP_OUTOFDISK) {
        printer->mError.store(-2);
        return 0;
    }
    if (printer->mCancel.load()) {
        printer->mError.store(-1);
        return 0;
    }
    // A print worker has no message queue here, so there is no message to take off it.
    return 1;
}

// The worker never searches the current block archive: the main thread switches it around
// its own loads while a print runs.
void McPrinter::LoadFile(const char* name, void** data, MtULong* size)
{
    *data = nullptr;
    *size = 0;
    if (mArchiveOpen) {
        MrGuard([&] { *data = mBlockFile.LoadDiskBlock(name, size); });
        return;
    }
    void* bytes = nullptr;
    MtULong length = 0;
    const McCatchMessage status = MrGuard([&] { McFileManager::GetFileData(name, bytes, length); });
    if (status.mError != _kNoException) {
        MrFree(bytes);
        return;
    }
    *data = bytes;
    *size = length;
}

bool McPrinter::FileFound(const char* name)
{
    if (mArchiveOpen)
        return mBlockFile.Find(name) >= 0;
    bool found = false;
    MrGuard([&] { found = FileExists(name); });
    return found;
}

void McPrinter::ReleaseBuffer()
{
    MrFree(mBuffer);
    mBuffer = nullptr;
    mDib = nullptr;
}

namespace {

// The five functions, registered in this order when the program's static objects are built.
struct McPrinterRegistration {
    McPrinterRegistration()
    {
        McOSISystem& system = GetGlobalOSISystem();
        MrOSIRegisterMethod<&McPrinter::Create>(system, "McPrinter", "Create");
        MrOSIRegisterMethod<&McPrinter::Cancel>(system, "McPrinter", "Cancel");
        MrOSIRegisterMethod<&McPrinter::PrintFile>(system, "McPrinter", "PrintFile");
        MrOSIRegisterMethod<&McPrinter::IsDone>(system, "McPrinter", "IsDone");
        MrOSIRegisterMethod<&McPrinter::GetError>(system, "McPrinter", "GetError");
    }
} sPrinterRegistration;

} // namespace

void GrLinkPrinter() {}
