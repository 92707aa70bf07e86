// The printing stand-in: the default printer's blocks and device modes, documents and pages
// through the abort procedure, the bottom-up bitmap draw, and the PDF file sink.
#include <gtest/gtest.h>

#include "platform/print/MfFilePrintSink.h"
#include "platform/print/MfWinPrint.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// What the sinks were asked to do. It lives in the fixture and not in the sink, because the print
// job owns its sink and the tests look at the record after the device context is deleted.
struct McCapture {
    std::vector<std::string> mCalls;
    std::vector<std::vector<BYTE>> mPages;
    // The code WritePage returns: 0 for success, otherwise an errno value such as ENOSPC.
    int mFailWrite = 0;
};

// Records each call in order and passes the pages on to the capture, which must outlive it.
class McCaptureSink : public McPrintSink {
public:
    explicit McCaptureSink(McCapture& capture) : mCapture(capture) {}
    int StartDocument(const char* title, int width, int height) override
    {
        mCapture.mCalls.push_back("start " + std::string(title) + " " + std::to_string(width) + "x" +
                                  std::to_string(height));
        return 0;
    }
    int WritePage(const McPrintPage& page) override
    {
        mCapture.mCalls.push_back("page");
        // Copies the pixels, three bytes each, so that they can be checked after the job is over.
        // A 4 by 6 page makes 72 bytes. A write set to fail is recorded too.
        mCapture.mPages.emplace_back(page.mRgb, page.mRgb + std::size_t(page.mWidth) * page.mHeight * 3);
        return mCapture.mFailWrite;
    }
    int EndDocument() override
    {
        mCapture.mCalls.push_back("end");
        return 0;
    }
    void AbortDocument() override { mCapture.mCalls.push_back("abort"); }

private:
    McCapture& mCapture;
};

// Sets up a default printer with a page of 4 by 6 dots, small enough to check single pixels, whose
// jobs write into mCapture.
class PrintStandIn : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto printer = std::make_shared<McPrinterDevice>();
        printer->mName = "Test Printer";
        printer->mWidth = 4;
        printer->mHeight = 6;
        printer->mDotsPerInch = 72;
        printer->mMakeSink = [this] { return std::make_unique<McCaptureSink>(mCapture); };
        MrSetDefaultPrinter(printer);
        // The static members outlive a test, so they are set anew here, while mCapture is new with
        // each fixture object.
        sAnswer = 1;
        sErrors.clear();
    }
    // The printer's mMakeSink holds a pointer to this fixture, so the printer must not stay the
    // default once the fixture is gone.
    void TearDown() override { MrSetDefaultPrinter(nullptr); }

    HDC OpenDC(short orientation = DMORIENT_PORTRAIT)
    {
        DEVMODEA mode{};
        mode.dmOrientation = orientation;
        return CreateDCA(nullptr, "Test Printer", nullptr, &mode);
    }

    // SetAbortProc takes a plain function with no context argument, so the answer and the errors
    // seen are kept in statics. An answer of 0 asks to cancel the job.
    static BOOL Abort(HDC, int error)
    {
        sErrors.push_back(error);
        return sAnswer;
    }

    McCapture mCapture;
    static inline BOOL sAnswer = 1;
    static inline std::vector<int> sErrors;
};

} // namespace

TEST_F(PrintStandIn, TheDefaultPrinterComesAsDeviceModeAndNamesAndTurnsOnRequest)
{
    PRINTDLGA dialog{};
    // With this flag PrintDlgA shows no dialog and fills in the default printer. It wants both
    // handles null on entry, as the empty initializer leaves them.
    dialog.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&dialog));
    const auto* names = static_cast<const DEVNAMES*>(GlobalLock(dialog.hDevNames));
    // DEVNAMES holds offsets from its own start, so the name lies inside the locked block, which
    // must stay locked until the last use of `device`.
    const char* device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    EXPECT_STREQ(device, "Test Printer");
    HANDLE printer = nullptr;
    ASSERT_TRUE(OpenPrinterA(device, &printer, nullptr));
    // A mode of 0 asks for the size of the device mode, which may be larger than the plain
    // structure.
    const std::int32_t size = DocumentPropertiesA(nullptr, printer, device, nullptr, nullptr, 0);
    ASSERT_GE(size, std::int32_t(sizeof(DEVMODEA)));
    DEVMODEA mode{};
    ASSERT_GT(DocumentPropertiesA(nullptr, printer, device, &mode, nullptr, DM_OUT_BUFFER), 0);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_PORTRAIT);
    mode.dmOrientation = DMORIENT_LANDSCAPE;
    mode.dmFields = DM_ORIENTATION;
    // The same structure is input and output. dmFields tells which members of the input count,
    // here the orientation alone.
    ASSERT_GT(DocumentPropertiesA(nullptr, printer, device, &mode, &mode, DM_IN_BUFFER | DM_OUT_BUFFER), 0);
    EXPECT_EQ(mode.dmOrientation, DMORIENT_LANDSCAPE);
    HDC dc = CreateDCA(nullptr, device, nullptr, &mode);
    ASSERT_TRUE(dc);
    // Landscape swaps the sides: the 4 by 6 page becomes 6 wide and 4 high.
    EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 6);
    EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 4);
    EXPECT_EQ(GetDeviceCaps(dc, RASTERCAPS) & RC_BITBLT, RC_BITBLT);
    DeleteDC(dc);
    ClosePrinter(printer);
    GlobalUnlock(dialog.hDevNames);
    GlobalFree(dialog.hDevMode);
    GlobalFree(dialog.hDevNames);

    EXPECT_FALSE(CreateDCA(nullptr, "Another Printer", nullptr, &mode));
    MrSetDefaultPrinter(nullptr);
    EXPECT_FALSE(PrintDlgA(&dialog));
}

TEST_F(PrintStandIn, BitmapRowsAreCountedFromTheBottomAndStretchedOntoTheWhitePage)
{
    // A 2 by 3 bitmap, bottom row first: row colours 1, 2, 3 from the bottom, blue-green-red.
    struct {
        // A positive height means the bottom row comes first. Two pixels of three bytes make 6,
        // padded to 8 since rows end on a multiple of four bytes. The red byte names its place: 21
        // is row 2 from the bottom, second column.
        BITMAPINFOHEADER header{40, 2, 3, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
        BYTE rows[3][8] = {
            {1, 0, 10, 1, 0, 11, 0, 0}, {2, 0, 20, 2, 0, 21, 0, 0}, {3, 0, 30, 3, 0, 31, 0, 0}};
    } dib;
    HDC dc = OpenDC();
    DOCINFOA info{20, "Sheet", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // Source rows 1 and 2 from the bottom (colours 2 and 3), column 1, doubled onto 2 by 4.
    EXPECT_EQ(StretchDIBits(dc, 1, 1, 2, 4, 1, 1, 1, 2, dib.rows, reinterpret_cast<BITMAPINFO*>(&dib.header),
                            0, SRCCOPY),
              4);
    ASSERT_GT(EndPage(dc), 0);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_EQ(mCapture.mPages.size(), 1u);
    const auto& page = mCapture.mPages[0];
    // The page comes top row first, with red as the first byte of a pixel. At (1, 1) that is pixel
    // 1 * 4 + 1 = 5, so byte 15.
    const auto red = [&](int x, int y) { return int(page[std::size_t(y * 4 + x) * 3]); };
    // The picture covers columns 1 to 2 and rows 1 to 4. Each of the two source rows fills two
    // page rows, 31 in rows 1 and 2, then 21 in rows 3 and 4. The points outside stay white.
    EXPECT_EQ(red(0, 0), 255);
    EXPECT_EQ(red(1, 1), 31) << "the top of the source rectangle is its higher row";
    EXPECT_EQ(red(2, 2), 31);
    EXPECT_EQ(red(1, 3), 21);
    EXPECT_EQ(red(2, 4), 21);
    EXPECT_EQ(red(3, 1), 255);
    EXPECT_EQ(red(1, 5), 255);
    EXPECT_EQ(mCapture.mCalls, (std::vector<std::string>{"start Sheet 4x6", "page", "end"}));
}

TEST_F(PrintStandIn, AnAbortProcedureAnsweringNoAbandonsTheJob)
{
    HDC dc = OpenDC();
    SetAbortProc(dc, Abort);
    DOCINFOA info{20, "Job", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &info), 0);
    ASSERT_GT(StartPage(dc), 0);
    // The answer changes once the page is open, so the refusal falls into EndPage.
    sAnswer = 0;
    EXPECT_LE(EndPage(dc), 0);
    EXPECT_EQ(GetLastError(), ERROR_PRINT_CANCELLED);
    EXPECT_LE(StartPage(dc), 0);
    EXPECT_LE(EndDoc(dc), 0);
    DeleteDC(dc);
    // No "page" is recorded: the job is dropped before its page reaches the sink, and neither
    // EndDoc nor DeleteDC aborts it a second time.
    EXPECT_EQ(mCapture.mCalls, (std::vector<std::string>{"start Job 4x6", "abort"}));
}

TEST_F(PrintStandIn, SpoolErrorsReachTheAbortProcedureAsOutOfDiskOrError)
{
    for (const auto& [code, reported] :
         std::vector<std::pair<int, int>>{{ENOSPC, SP_OUTOFDISK}, {EIO, SP_ERROR}}) {
        sErrors.clear();
        mCapture.mFailWrite = code;
        HDC dc = OpenDC();
        SetAbortProc(dc, Abort);
        DOCINFOA info{20, "Job", nullptr, nullptr, 0};
        ASSERT_GT(StartDocA(dc, &info), 0);
        ASSERT_GT(StartPage(dc), 0);
        EXPECT_LE(EndPage(dc), 0);
        EXPECT_EQ(GetLastError(), DWORD(code));
        // The 0 comes from the ordinary question whether to go on. The procedure says yes, the
        // write fails, and the second call brings the spooler's code, while GetLastError keeps the
        // sink's own.
        EXPECT_EQ(sErrors, (std::vector<int>{0, reported}));
        DeleteDC(dc);
    }
}

TEST(FilePrintSink, WritesOnePdfPageAndPicturePerSheetAndNothingWhenAbandoned)
{
    const auto folder =
        std::filesystem::temp_directory_path() / ("quarvine-print-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::string pdf = (folder / "Poster.pdf").string();
    std::vector<BYTE> rgb(3 * 5 * 7, 0x80);
    {
        // The third argument begins the names of the pictures: "sheet" gives sheet1.png and
        // sheet2.png. The block ends the sink before the file is read.
        McFilePrintSink sink(pdf, 72, (folder / "sheet").string());
        ASSERT_EQ(sink.StartDocument("Game Poster", 5, 7), 0);
        ASSERT_EQ(sink.WritePage({5, 7, rgb.data()}), 0);
        ASSERT_EQ(sink.WritePage({5, 7, rgb.data()}), 0);
        EXPECT_FALSE(std::filesystem::exists(pdf)) << "the file appears whole or not at all";
        ASSERT_EQ(sink.EndDocument(), 0);
    }
    std::ifstream file(pdf, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    // Searching backwards from position 0 can match at the very start only, so this checks how the
    // file begins.
    EXPECT_EQ(text.rfind("%PDF", 0), 0u);
    EXPECT_NE(text.find("/Count 2"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder / "sheet1.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sheet2.png"));

    // The finished file has to go, or the check after the abandoned job would find it.
    std::filesystem::remove(pdf);
    {
        McFilePrintSink sink(pdf, 72);
        ASSERT_EQ(sink.StartDocument("Game Poster", 5, 7), 0);
        ASSERT_EQ(sink.WritePage({5, 7, rgb.data()}), 0);
        sink.AbortDocument();
    }
    EXPECT_FALSE(std::filesystem::exists(pdf));
    EXPECT_FALSE(std::filesystem::exists(pdf + ".part"));
    std::filesystem::remove_all(folder);
}
