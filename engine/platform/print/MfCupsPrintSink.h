#pragma once
// A print sink that hands each finished document, as a PDF, to a CUPS destination.

#include "platform/print/MfPrintSink.h"

#include <string>

class McFilePrintSink;

class McCupsPrintSink : public McPrintSink {
public:
    McCupsPrintSink(std::string destination, int dotsPerInch);
    ~McCupsPrintSink() override;

    int StartDocument(const char* title, int pageWidth, int pageHeight) override;
    int WritePage(const McPrintPage& page) override;
    int EndDocument() override;
    void AbortDocument() override;

private:
    std::string mDestination;
    std::string mTitle;
    std::string mSpoolPath;
    int mDotsPerInch;
    std::unique_ptr<McFilePrintSink> mSpool;
};

// The name of the system's default CUPS destination, or empty when it has none.
std::string MrDefaultCupsDestination();
