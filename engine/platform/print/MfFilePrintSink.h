#pragma once
// A print sink that writes each document as one PDF file, a page per sheet, and on request
// every sheet as a PNG picture too. The PDF is written beside its final name and renamed
// over it only when the document ends, so an abandoned print leaves no half-written file.

#include "platform/print/MfPrintSink.h"

#include <string>

struct _cairo_surface;

class McFilePrintSink : public McPrintSink {
public:
    // pngStem, when not empty, names the pictures "<pngStem><sheet>.png" from sheet 1.
    McFilePrintSink(std::string pdfPath, int dotsPerInch, std::string pngStem = {});
    ~McFilePrintSink() override;

    int StartDocument(const char* title, int pageWidth, int pageHeight) override;
    int WritePage(const McPrintPage& page) override;
    int EndDocument() override;
    void AbortDocument() override;

private:
    void CloseSurface();

    std::string mPdfPath;
    std::string mTemporaryPath;
    std::string mPngStem;
    int mDotsPerInch;
    int mPageCount = 0;
    _cairo_surface* mPdf = nullptr;
};

// A PDF file sink for the file "Poster.pdf" in the program's folder.
std::unique_ptr<McPrintSink> MrMakeProgramFolderPdfSink(int dotsPerInch);
std::string MrProgramFolderPdfPath();
