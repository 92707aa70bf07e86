// The default printer: chosen once, or set by tests.
#include "platform/print/MfCupsPrintSink.h"
#include "platform/print/MfFilePrintSink.h"

#include <cstdlib>
#include <cstring>
#include <mutex>

namespace {

// A4 at 300 dots per inch, less a quarter inch on every side.
constexpr int kDotsPerInch = 300;
// A4 is about 2480 by 3508 pixels at this resolution; taking 75 from each side leaves 2330 by
// 3358.
constexpr int kSheetWidth = 2330;
constexpr int kSheetHeight = 3358;

// Guards both gChosen and gPrinter.
std::mutex gLock;
// Kept apart from gPrinter because null is a valid choice, meaning no printer, and must not start
// a new search.
bool gChosen = false;
std::shared_ptr<const McPrinterDevice> gPrinter;

std::shared_ptr<const McPrinterDevice> FilePrinter()
{
    auto printer = std::make_shared<McPrinterDevice>();
    printer->mName = "Quarvine PDF";
    printer->mDestination = "the file " + MrProgramFolderPdfPath();
    printer->mWidth = kSheetWidth;
    printer->mHeight = kSheetHeight;
    printer->mDotsPerInch = kDotsPerInch;
    printer->mMakeSink = [] { return MrMakeProgramFolderPdfSink(kDotsPerInch); };
    return printer;
}

std::shared_ptr<const McPrinterDevice> CupsPrinter(const std::string& destination)
{
    if (destination.empty())
        return nullptr;
    auto printer = std::make_shared<McPrinterDevice>();
    printer->mName = destination;
    printer->mDestination = "the printer " + destination;
    printer->mWidth = kSheetWidth;
    printer->mHeight = kSheetHeight;
    printer->mDotsPerInch = kDotsPerInch;
    // The name is captured by value, since the maker is called long after this function returns.
    printer->mMakeSink = [destination] {
        return std::make_unique<McCupsPrintSink>(destination, kDotsPerInch);
    };
    return printer;
}

std::shared_ptr<const McPrinterDevice> Choose()
{
    const char* kind = std::getenv("QUARVINE_PRINT");
    if (kind && std::strcmp(kind, "none") == 0)
        return nullptr;
    if (kind && std::strcmp(kind, "file") == 0)
        return FilePrinter();
    // Reached when the variable is unset or holds anything but "none" or "file". If there is no
    // CUPS destination, "cups" gives no printer, while the other cases fall back to the PDF file.
    if (auto cups = CupsPrinter(MrDefaultCupsDestination()))
        return cups;
    if (kind && std::strcmp(kind, "cups") == 0)
        return nullptr;
    return FilePrinter();
}

} // namespace

std::shared_ptr<const McPrinterDevice> MrDefaultPrinter()
{
    // Held during the choice as well, so threads asking for the first time together get the same
    // printer.
    std::lock_guard lock(gLock);
    if (!gChosen) {
        gPrinter = Choose();
        gChosen = true;
    }
    return gPrinter;
}

void MrSetDefaultPrinter(std::shared_ptr<const McPrinterDevice> printer)
{
    std::lock_guard lock(gLock);
    gPrinter = std::move(printer);
    // Stops a later first use from choosing over the printer set here, even a null one.
    gChosen = true;
}
