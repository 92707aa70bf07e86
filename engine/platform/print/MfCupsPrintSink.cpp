/*
 * Spools a document to a temporary PDF through McFilePrintSink, then submits that file to CUPS
 * when the document ends. A non-null mSpool means a document is open; ending or aborting clears it
 * and removes the temporary file.
 */
#include "platform/print/MfCupsPrintSink.h"

#include "platform/print/MfFilePrintSink.h"

#include <cups/cups.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

McCupsPrintSink::McCupsPrintSink(std::string destination, int dotsPerInch)
    : mDestination(std::move(destination)), mDotsPerInch(dotsPerInch)
{
}

McCupsPrintSink::~McCupsPrintSink()
{
    if (mSpool)
        AbortDocument();
}

int McCupsPrintSink::StartDocument(const char* title, int pageWidth, int pageHeight)
{
    if (mSpool)
        return EINVAL;
    const char* folder = std::getenv("TMPDIR");
    std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/quarvine-print-XXXXXX";
    // mkstemp creates the file to claim a unique name. The handle is closed at once because the
    // PDF sink works by path.
    const int handle = mkstemp(pattern.data());
    if (handle < 0)
        return errno;
    close(handle);
    mSpoolPath = pattern;
    mTitle = title ? title : "";
    mSpool = std::make_unique<McFilePrintSink>(mSpoolPath, mDotsPerInch);
    const int result = mSpool->StartDocument(title, pageWidth, pageHeight);
    if (result != 0)
        AbortDocument();
    return result;
}

int McCupsPrintSink::WritePage(const McPrintPage& page)
{
    return mSpool ? mSpool->WritePage(page) : EINVAL;
}

int McCupsPrintSink::EndDocument()
{
    if (!mSpool)
        return EINVAL;
    int result = mSpool->EndDocument();
    // The spool sink goes first, and CUPS gets the file only if the PDF was completed.
    // cupsPrintFile returns a job id, with 0 for failure.
    mSpool.reset();
    if (result == 0 &&
        cupsPrintFile(mDestination.c_str(), mSpoolPath.c_str(), mTitle.c_str(), 0, nullptr) == 0)
        result = EIO;
    std::remove(mSpoolPath.c_str());
    return result;
}

void McCupsPrintSink::AbortDocument()
{
    if (mSpool)
        mSpool->AbortDocument();
    mSpool.reset();
    std::remove(mSpoolPath.c_str());
}

std::string MrDefaultCupsDestination()
{
    cups_dest_t* destination = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
    if (!destination)
        return {};
    // The name is copied before the destination that owns it is freed.
    std::string name = destination->name ? destination->name : "";
    cupsFreeDests(1, destination);
    return name;
}
