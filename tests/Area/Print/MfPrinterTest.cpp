// Poster prints on a worker thread: from the printer art archive or tile files on the disk,
// through the PDF file sink or a capturing one, with their failures, cancels and the script
// class.
#include <gtest/gtest.h>

#include "Area/Print/MfPrinter.h"
#include "foundation/MfBlockFileLoad.h"
#include "foundation/MfFileManager.h"
#include "foundation/MfMemory.h"
#include "platform/print/MfFilePrintSink.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSIError.h"
#include "script/osi/MfOSIVirtualMachine.h"
#include "tests/support/MfReferenceImage.h"
#include "tests/support/MfScratchRoot.h"
#include "tools/formats/MfBlockArchiveWriter.h"
#include "tools/formats/MfJpegWriter.h"
#include "tools/osi/MfOSIAssembler.h"

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Pages and calls as a sink sees them; hooks let a test act in the middle of a print.
struct McCapture {
    std::vector<std::string> mCalls;
    std::vector<McTestPicture> mPages;
    // Both hooks run on the print's worker thread inside the sink call, so one that blocks holds
    // up the print.
    std::function<void()> mOnStart;
    std::function<void()> mOnPage;
};

// Records into the fixture's McCapture through a reference, so the pages outlive the sink. Its
// methods run on the worker, and nothing here locks: the tests read the capture after the print is
// done or its printer is gone. The int methods return 0 for success.
class McCaptureSink : public McPrintSink {
public:
    explicit McCaptureSink(McCapture& capture) : mCapture(capture) {}
    int StartDocument(const char* title, int width, int height) override
    {
        mCapture.mCalls.push_back("start " + std::string(title) + " " + std::to_string(width) + "x" +
                                  std::to_string(height));
        if (mCapture.mOnStart)
            mCapture.mOnStart();
        return 0;
    }
    // mRgb is read as three bytes a pixel with no padding between rows, and the copy adds an alpha
    // of 255. The hook runs after the page is stored, so a cancel from it still leaves that page
    // in the capture.
    int WritePage(const McPrintPage& page) override
    {
        mCapture.mCalls.push_back("page");
        McTestPicture picture{unsigned(page.mWidth), unsigned(page.mHeight), {}};
        for (int i = 0; i < page.mWidth * page.mHeight; ++i)
            picture.mRGBA.insert(picture.mRGBA.end(),
                                 {page.mRgb[3 * i], page.mRgb[3 * i + 1], page.mRgb[3 * i + 2], 255});
        mCapture.mPages.push_back(std::move(picture));
        if (mCapture.mOnPage)
            mCapture.mOnPage();
        return 0;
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

// Eight-pixel blocks of one colour each.
MtULong BlockColour(int x, int y)
{
    // Packs red, green and blue from the high byte down; block (0, 0) gives 30, 220, 60. Red would
    // pass 255 beyond 80 columns and green would drop below 0 beyond 40 rows, so pictures must
    // stay within that size.
    return (MtULong(30 + 25 * (x / 8)) << 16) | (MtULong(220 - 45 * (y / 8)) << 8) |
           MtULong(60 + 20 * (x / 8));
}

// JPEG codes blocks of 8 by 8 pixels, so colour edges that lie on that grid come through with
// little loss.
std::vector<MtUInt8> BlockPicture(int width, int height)
{
    std::vector<MtULong> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            pixels.push_back(BlockColour(x, y));
    return MrBuildJpeg(width, height, pixels, false, 100);
}

std::vector<MtUInt8> SolidPicture(int width, int height, MtULong colour)
{
    return MrBuildJpeg(width, height, std::vector<MtULong>(std::size_t(width * height), colour), false, 100);
}

void WriteFile(const fs::path& path, const std::vector<MtUInt8>& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

std::vector<MtUInt8> TileLayout(std::array<std::int32_t, 6> fields)
{
    std::vector<MtUInt8> bytes;
    for (std::int32_t field : fields)
        for (int i = 0; i < 4; ++i)
            bytes.push_back(MtUInt8(std::uint32_t(field) >> (8 * i)));
    return bytes;
}

// Fixture with a scratch folder reached as Root and a default printer that a test can replace. The
// order in a test is archive, then McPrinter::Create, then Print, because the printer takes up the
// archive when it is created.
class Printing : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(mRoot.Mount("quarvine-printer"));
        UsePrinter(true);
    }
    void TearDown() override
    {
        // The default printer goes first, because its mMakeSink captures this fixture.
        MrSetDefaultPrinter(nullptr);
        mRoot.Release();
    }

    // A printer of 60 by 80 device pixels whose pages the test captures, or writes as PDF and
    // PNG files into the test's folder.
    void UsePrinter(bool capture, bool bitmaps = true)
    {
        auto printer = std::make_shared<McPrinterDevice>();
        printer->mName = "Test Printer";
        printer->mDestination = "the test";
        printer->mWidth = 60;
        printer->mHeight = 80;
        printer->mDotsPerInch = 20;
        printer->mTakesBitmaps = bitmaps;
        if (capture)
            printer->mMakeSink = [this] { return std::make_unique<McCaptureSink>(mCapture); };
        else
            printer->mMakeSink = [this] {
                return std::make_unique<McFilePrintSink>((mRoot / "Poster.pdf").string(), 20,
                                                         (mRoot / "sheet").string());
            };
        MrSetDefaultPrinter(printer);
    }

    void WriteArchive(const std::vector<std::pair<std::string, std::vector<MtUInt8>>>& files)
    {
        McBlockArchiveWriter archive;
        for (const auto& [name, bytes] : files)
            archive.Add(name, bytes);
        fs::create_directories(mRoot / "Data/Art/PrinterPics");
        ASSERT_TRUE(archive.Write(mRoot / "Data/Art/PrinterPics/printerart.blk"));
    }

    // The deadline turns a worker that hangs into a failed assertion. ASSERT_EQ leaves only this
    // function, so the caller goes on after a failure.
    static void WaitUntilDone(McPrinter& printer)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!printer.IsDone() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        ASSERT_EQ(printer.IsDone(), 1);
    }

    // Prints and waits; the printer's error.
    MtLong Print(McPrinter& printer, const char* name, MtLong sheets, const char* document = "")
    {
        // 0 means that the request was accepted; errors met while printing come later through
        // GetError.
        EXPECT_EQ(printer.PrintFile(name, document, sheets), 0);
        WaitUntilDone(printer);
        return printer.GetError();
    }

    McScratchRoot mRoot;
    McCapture mCapture;
};

} // namespace

TEST_F(Printing, ATwoSheetPosterFromTheArchiveIsPrintedAsItsReferencePages)
{
    // Two turned sheets make 160 by 60, so the height decides the scale: 60 / 32 = 1.875. On a
    // sheet, 32 picture columns take 60 of the 80 pixels, and the other 20 are split into two
    // margins.
    WriteArchive({{"poster.jpg", BlockPicture(64, 32)}});
    UsePrinter(false);
    McAutoRefPtr<McPrinter> printer = McPrinter::Create();
    EXPECT_EQ(printer->IsDone(), 1);
    EXPECT_EQ(printer->GetError(), 0);
    // The wide picture turns the sheets: two landscape sheets side by side, each showing
    // 32 by 32 picture pixels at 1.875 device pixels each, 10 pixels in from the left.
    ASSERT_EQ(Print(*printer, "poster.jpg", 2, "Game Poster"), 0);
    EXPECT_TRUE(fs::exists(mRoot / "Poster.pdf"));
    for (const char* sheet : {"1", "2"}) {
        McTestPicture page;
        ASSERT_TRUE(MrReadTestPicture((mRoot / ("sheet" + std::string(sheet) + ".png")).string(), page));
        EXPECT_EQ(page.mWidth, 80u);
        EXPECT_EQ(page.mHeight, 60u);
        MrExpectLikeReference(page, std::string(QUARVINE_FIXTURES) + "/print/poster_sheet" + sheet + ".png",
                              "poster_sheet" + std::string(sheet) + ".png");
    }
}

TEST_F(Printing, TileFilesOnTheDiskLandSideBySide)
{
    // Indexed by row, then column, as in the tile file names: red and green above, blue and yellow
    // below.
    const MtULong colours[2][2] = {{0xE01010, 0x10E010}, {0x1010E0, 0xE0E010}};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column)
            WriteFile(mRoot / ("P" + std::to_string(row) + "_" + std::to_string(column) + ".jpg"),
                      SolidPicture(16, 16, colours[row][column]));
    WriteFile(mRoot / "P.bin", TileLayout({2, 2, 16, 16, 16, 16}));
    McAutoRefPtr<McPrinter> printer = McPrinter::Create();
    ASSERT_EQ(Print(*printer, "Root/P", 1), 0);
    ASSERT_EQ(mCapture.mPages.size(), 1u);
    // A square picture on one turned sheet of 80 by 60: scale 60 / 32, 10 pixels in.
    const McTestPicture& page = mCapture.mPages[0];
    ASSERT_EQ(page.mWidth, 80u);
    const auto red = [&](int x, int y) { return int(page.mRGBA[(std::size_t(y) * page.mWidth + x) * 4]); };
    const auto blue = [&](int x, int y) {
        return int(page.mRGBA[(std::size_t(y) * page.mWidth + x) * 4 + 2]);
    };
    // A tile covers 16 * 1.875 = 30 device pixels. The columns run from 10 to 40 and 40 to 70, the
    // rows from 0 to 30 and 30 to 60, so the four points after this one lie at the tiles' centres.
    // The loose bounds leave room for JPEG loss.
    EXPECT_EQ(red(5, 30), 255) << "margin";
    EXPECT_GT(red(25, 15), 200);
    EXPECT_LT(red(55, 15), 40);
    EXPECT_GT(blue(25, 45), 200);
    EXPECT_GT(red(55, 45), 200);
    EXPECT_LT(blue(55, 45), 40);
    EXPECT_EQ(mCapture.mCalls, (std::vector<std::string>{"start Root/P 80x60", "page", "end"}))
        << "an empty document name takes the file name";
}

// No default printer gives -1, the other cases -2. Print also expects PrintFile to accept the
// request, so these errors come out of the running print and not from the call.
TEST_F(Printing, FailuresEndThePrintWithTheirErrors)
{
    // short.bin has 20 bytes where the six fields need 24. The sides of huge.bin still fit in 32
    // bits, at 4095 * 32767 + 1 = 134180866 pixels, and the print must end with an error all the
    // same.
    WriteArchive({{"poster.jpg", BlockPicture(16, 16)},
                  {"broken.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}},
                  {"cut.jpg",
                   [] {
                       auto bytes = BlockPicture(16, 16);
                       bytes.resize(bytes.size() / 2);
                       return bytes;
                   }()},
                  {"short.bin", std::vector<MtUInt8>(20, 1)},
                  {"huge.bin", TileLayout({4096, 4096, 0x7FFF, 0x7FFF, 1, 1})}});
    struct Case {
        const char* name;
        bool hasPrinter, bitmaps;
        MtLong error;
    };
    for (const Case& c : std::vector<Case>{{"missing.jpg", true, true, -2},
                                           {"poster.jpg", false, true, -1},
                                           {"poster.jpg", true, false, -2},
                                           {"broken.jpg", true, true, -2},
                                           {"cut.jpg", true, true, -2},
                                           {"short", true, true, -2},
                                           {"huge", true, true, -2}}) {
        if (c.hasPrinter)
            UsePrinter(true, c.bitmaps);
        else
            MrSetDefaultPrinter(nullptr);
        mCapture.mCalls.clear();
        McAutoRefPtr<McPrinter> printer = McPrinter::Create();
        EXPECT_EQ(Print(*printer, c.name, 1), c.error) << c.name;
        for (const std::string& call : mCapture.mCalls)
            EXPECT_NE(call, "end") << c.name << ": a failed print never reaches its destination";
    }
}

TEST_F(Printing, CancelEndsThePrintAtItsNextCheckWithNothingPrinted)
{
    WriteArchive({{"poster.jpg", BlockPicture(64, 32)}});
    McAutoRefPtr<McPrinter> printer = McPrinter::Create();
    // Runs on the worker once the first of two pages is stored, so the print notices the cancel
    // before the second page. A cancel gives -1, the same value as having no printer, so the error
    // alone does not tell the two apart.
    mCapture.mOnPage = [&] { printer->Cancel(); };
    EXPECT_EQ(Print(*printer, "poster.jpg", 2), -1);
    EXPECT_EQ(mCapture.mCalls.back(), "abort");
    EXPECT_EQ(mCapture.mPages.size(), 1u);

    // Each print starts afresh: the cancel of the last one is forgotten.
    mCapture = {};
    // Replacing the capture has also removed the hook, so nothing cancels this print.
    EXPECT_EQ(Print(*printer, "poster.jpg", 2), 0);
    EXPECT_EQ(mCapture.mPages.size(), 2u);
}

TEST_F(Printing, APrintWhileOneRunsIsRefusedAndBadRequestsNeverStart)
{
    WriteArchive({{"poster.jpg", BlockPicture(16, 16)}});
    McAutoRefPtr<McPrinter> printer = McPrinter::Create();
    // Declared after the printer and so destroyed before it. If the test leaves early, the broken
    // promise makes the future ready and frees a worker that is still held, so the printer's
    // destructor can finish waiting.
    std::promise<void> release;
    // Shared because std::function needs a callable that can be copied, which one holding a plain
    // future is not.
    std::shared_future<void> released = release.get_future().share();
    mCapture.mOnStart = [released] { released.wait(); };
    ASSERT_EQ(printer->PrintFile("poster.jpg", "", 1), 0);
    // The worker cannot get past StartDocument until set_value, so this check and the refusal
    // after it do not depend on timing.
    EXPECT_EQ(printer->IsDone(), 0);
    EXPECT_EQ(printer->PrintFile("poster.jpg", "", 1), -2);
    release.set_value();
    WaitUntilDone(*printer);
    EXPECT_EQ(printer->GetError(), 0);

    // These refusals are returned by the call itself and leave IsDone at 1.
    EXPECT_EQ(printer->PrintFile("poster.jpg", "", 0), -2);
    EXPECT_EQ(printer->PrintFile(std::string(1010, 'x').c_str(), "", 1), -2);
    EXPECT_EQ(printer->IsDone(), 1);
}

TEST_F(Printing, DestroyingAPrinterMidPrintStopsAndWaitsForItsWorker)
{
    WriteArchive({{"poster.jpg", BlockPicture(64, 32)}});
    // The pause makes it likely that the printer is destroyed while the worker is still in
    // StartDocument. The capture can be read after the block because the destructor waits for the
    // worker to end.
    mCapture.mOnStart = [] { std::this_thread::sleep_for(std::chrono::milliseconds(20)); };
    {
        McAutoRefPtr<McPrinter> printer = McPrinter::Create();
        ASSERT_EQ(printer->PrintFile("poster.jpg", "", 2), 0);
    }
    // The worker has stopped at its next check, wherever that was, without finishing.
    for (const std::string& call : mCapture.mCalls)
        EXPECT_NE(call, "end");
}

// Create makes the printer archive the current block file if it exists and otherwise leaves the
// current one alone. Destroying the printer puts back what was current before.
TEST_F(Printing, ThePrinterArchiveIsCurrentWhileThePrinterLives)
{
    McBlockFile previous;
    MrSetCurBlockFile(&previous);
    {
        McAutoRefPtr<McPrinter> withoutArchive = McPrinter::Create();
        EXPECT_EQ(MrGetCurBlockFile(), &previous);
    }
    WriteArchive({{"poster.jpg", BlockPicture(16, 16)}});
    {
        McAutoRefPtr<McPrinter> printer = McPrinter::Create();
        EXPECT_NE(MrGetCurBlockFile(), &previous);
        EXPECT_GE(MrGetCurBlockFile()->Find("poster.jpg"), 0);
    }
    EXPECT_EQ(MrGetCurBlockFile(), &previous);
    // previous is about to go out of scope, so the global pointer must not keep its address.
    MrSetCurBlockFile(nullptr);
}

TEST_F(Printing, ScriptsCreatePrintPollAndReadTheError)
{
    // Links the class to the script machine, which the CallGameFunction lines below depend on.
    GrLinkPrinter();
    WriteArchive({{"poster.jpg", BlockPicture(16, 16)}});
    const MtOSIAssembly assembly = MrOSIAssemble(
        ".function Create 0\n CallGameFunction \"McPrinter\" \"Create\" 0\n Return\n"
        ".function PrintFile 4\n GetVariableValue 0\n GetVariableValue 1\n GetVariableValue 2\n "
        "GetVariableValue 3\n"
        " CallGameFunction \"McPrinter\" \"PrintFile\" 4\n Return\n"
        ".function IsDone 1\n GetVariableValue 0\n CallGameFunction \"McPrinter\" \"IsDone\" 1\n Return\n"
        ".function GetError 1\n GetVariableValue 0\n CallGameFunction \"McPrinter\" \"GetError\" 1\n Return\n"
        ".function Cancel 1\n GetVariableValue 0\n CallGameFunction \"McPrinter\" \"Cancel\" 1\n Return\n");
    ASSERT_EQ(assembly.mError, "");
    McAutoRefPtr<McOSIVirtualMachine> vm = new McOSIVirtualMachine(new McOSIScript(assembly.mImage));
    // Runs one script function under MrGuard, so a raised error shows as a failed expectation with
    // its text. Arguments left out are passed as empty variants.
    const auto call = [&](const char* function, McOSIVariant a0 = {}, McOSIVariant a1 = {},
                          McOSIVariant a2 = {}, McOSIVariant a3 = {}) {
        McOSIVariant result;
        const McCatchMessage status = MrGuard([&] { result = vm->CallWithReturn(function, a0, a1, a2, a3); });
        EXPECT_EQ(status.mError, _kNoException) << MrOSILastErrorText();
        return result;
    };
    McOSIVariant printer = call("Create");
    ASSERT_EQ(printer.type, theOSIType<McPrinter>());
    // The machine releases the values passed to it when the function returns. Duplicates go in, so
    // the test's own reference keeps the printer alive until Dispose.
    EXPECT_EQ(call("IsDone", printer.Duplicate()).AsInteger(), 1);
    EXPECT_EQ(call("PrintFile", printer.Duplicate(), CreateVariant("poster.jpg"), CreateVariant(""),
                   McOSIVariant::Integer(1))
                  .AsInteger(),
              0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (call("IsDone", printer.Duplicate()).AsInteger() == 0 &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_EQ(call("GetError", printer.Duplicate()).AsInteger(), 0);
    // The print is over by now, so the cancel has nothing to stop. The call must still run without
    // an error, and the page stays in the capture.
    call("Cancel", printer.Duplicate());
    EXPECT_EQ(mCapture.mPages.size(), 1u);
    printer.Dispose();
}
