#pragma once
// Where a printer device context's finished pages go: the stand-in for the spooler. Which
// sink serves the default printer is chosen once (see MrDefaultPrinter): a PDF file beside
// the game, the system's default CUPS destination, or none at all.

#include "platform/win32/MfWin32Types.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// One finished page: 24-bit RGB rows, top row first, tightly packed.
struct McPrintPage {
    int mWidth = 0;
    int mHeight = 0;
    const BYTE* mRgb = nullptr;
};

class McPrintSink {
public:
    virtual ~McPrintSink() = default;
    // Each returns 0 on success or a positive error code (ENOSPC when the disk is full).
    virtual int StartDocument(const char* title, int pageWidth, int pageHeight) = 0;
    virtual int WritePage(const McPrintPage& page) = 0;
    virtual int EndDocument() = 0;
    // Drops everything written since StartDocument; nothing reaches its destination.
    virtual void AbortDocument() = 0;
};

// The default printer: its name, where its documents go (for the log), its printable sheet
// in device pixels when portrait, its resolution, whether it takes bitmaps, and the maker of
// a sink for each document.
struct McPrinterDevice {
    std::string mName;
    std::string mDestination;
    int mWidth = 0;
    int mHeight = 0;
    int mDotsPerInch = 0;
    bool mTakesBitmaps = true;
    std::function<std::unique_ptr<McPrintSink>()> mMakeSink;
};

// The default printer, chosen on first use by the environment variable QUARVINE_PRINT
// ("none", "file" or "cups"); without it, the default CUPS destination when the system has
// one, else a PDF file in the program's folder. Null when there is none.
std::shared_ptr<const McPrinterDevice> MrDefaultPrinter();
// Replaces the default printer (tests); null means no default printer.
void MrSetDefaultPrinter(std::shared_ptr<const McPrinterDevice> printer);
