/*
 * Writes pages of RGB pixels into a PDF through cairo, under a temporary name that EndDocument
 * renames to the final one. A non-null mPdf marks an open document: StartDocument sets it,
 * WritePage needs it, and ending or aborting clears it through CloseSurface. Each page becomes a
 * cairo image that is painted on the PDF and can also be saved as a PNG.
 */
#include "platform/print/MfFilePrintSink.h"

#include "platform/win32/MfModule.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cerrno>
#include <cstdio>

namespace {

// Cairo's 24-bit pixels are 32-bit words holding 0x00RRGGBB.
cairo_surface_t* PageSurface(const McPrintPage& page)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, page.mWidth, page.mHeight);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return surface;
    // Cairo needs a flush before its pixels are written directly and a mark_dirty afterwards, or
    // it may use stale contents.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    // Cairo's rows may be padded, so the target steps by stride while the source steps by exactly
    // 3 bytes a pixel.
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < page.mHeight; ++y) {
        const BYTE* from = page.mRgb + std::size_t(y) * std::size_t(page.mWidth) * 3;
        auto* to = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * std::size_t(stride));
        for (int x = 0; x < page.mWidth; ++x, from += 3)
            to[x] = (std::uint32_t(from[0]) << 16) | (std::uint32_t(from[1]) << 8) | from[2];
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

} // namespace

McFilePrintSink::McFilePrintSink(std::string pdfPath, int dotsPerInch, std::string pngStem)
    : mPdfPath(std::move(pdfPath)), mTemporaryPath(mPdfPath + ".part"), mPngStem(std::move(pngStem)),
      mDotsPerInch(dotsPerInch)
{
}

McFilePrintSink::~McFilePrintSink()
{
    if (mPdf)
        AbortDocument();
}

int McFilePrintSink::StartDocument(const char* title, int pageWidth, int pageHeight)
{
    if (mPdf || pageWidth <= 0 || pageHeight <= 0 || mDotsPerInch <= 0)
        return EINVAL;
    // PDF sizes are in points, 72 to the inch: at 300 dots per inch the scale is 0.24, and 2330
    // pixels become 559.2 points.
    const double scale = 72.0 / mDotsPerInch;
    mPdf = cairo_pdf_surface_create(mTemporaryPath.c_str(), pageWidth * scale, pageHeight * scale);
    // On failure cairo returns a surface in an error state, not null, so it still has to be
    // destroyed.
    if (cairo_surface_status(mPdf) != CAIRO_STATUS_SUCCESS) {
        CloseSurface();
        std::remove(mTemporaryPath.c_str());
        return EIO;
    }
    cairo_pdf_surface_set_metadata(mPdf, CAIRO_PDF_METADATA_TITLE, title ? title : "");
    mPageCount = 0;
    return 0;
}

int McFilePrintSink::WritePage(const McPrintPage& page)
{
    if (!mPdf)
        return EINVAL;
    cairo_surface_t* picture = PageSurface(page);
    int result = cairo_surface_status(picture) == CAIRO_STATUS_SUCCESS ? 0 : ENOMEM;
    if (result == 0) {
        const double scale = 72.0 / mDotsPerInch;
        // Each page sets its own size, which may differ from the one given to StartDocument. The
        // context is scaled alike so the picture can be placed in pixels.
        cairo_pdf_surface_set_size(mPdf, page.mWidth * scale, page.mHeight * scale);
        cairo_t* context = cairo_create(mPdf);
        cairo_scale(context, scale, scale);
        cairo_set_source_surface(context, picture, 0, 0);
        cairo_paint(context);
        cairo_show_page(context);
        if (cairo_status(context) != CAIRO_STATUS_SUCCESS)
            result = EIO;
        cairo_destroy(context);
    }
    // Failed pages count too, so a PNG's number stays the sheet's number.
    ++mPageCount;
    if (result == 0 && !mPngStem.empty()) {
        const std::string name = mPngStem + std::to_string(mPageCount) + ".png";
        if (cairo_surface_write_to_png(picture, name.c_str()) != CAIRO_STATUS_SUCCESS)
            result = EIO;
    }
    cairo_surface_destroy(picture);
    return result;
}

int McFilePrintSink::EndDocument()
{
    if (!mPdf)
        return EINVAL;
    // Finishing writes out the rest of the PDF, so the status is read after it and before the
    // surface is destroyed.
    cairo_surface_finish(mPdf);
    const bool written = cairo_surface_status(mPdf) == CAIRO_STATUS_SUCCESS;
    CloseSurface();
    if (!written || std::rename(mTemporaryPath.c_str(), mPdfPath.c_str()) != 0) {
        // errno means something here only when the rename failed, and it is saved before remove
        // can change it.
        const int error = written ? errno : EIO;
        std::remove(mTemporaryPath.c_str());
        return error == ENOSPC ? ENOSPC : EIO;
    }
    return 0;
}

void McFilePrintSink::AbortDocument()
{
    // Closed before the removal, because destroying the surface can still write to the file.
    CloseSurface();
    std::remove(mTemporaryPath.c_str());
}

void McFilePrintSink::CloseSurface()
{
    if (mPdf)
        cairo_surface_destroy(mPdf);
    mPdf = nullptr;
}

std::string MrProgramFolderPdfPath()
{
    char path[1024] = {};
    const DWORD length = GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder(path, length);
    const std::size_t slash = folder.find_last_of('/');
    // "/opt/game/run" gives "/opt/game"; a path without a slash gives the current folder.
    folder = slash == std::string::npos ? std::string(".") : folder.substr(0, slash);
    return folder + "/Poster.pdf";
}

std::unique_ptr<McPrintSink> MrMakeProgramFolderPdfSink(int dotsPerInch)
{
    return std::make_unique<McFilePrintSink>(MrProgramFolderPdfPath(), dotsPerInch);
}
