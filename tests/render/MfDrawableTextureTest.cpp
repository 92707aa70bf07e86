/*
 * Checks how textures load from TGA files, are shared through a cache, bind to device stages and
 * form animations. A test typically writes small pictures under a path such as tex/, requests them
 * under the same path behind Root/, then reads the texture's fields, the state kept by the
 * recording device or the release log. A load that fails still yields an object, so the tests look
 * at mTexture to see whether there is a picture. The fixture silences debug output while a test
 * runs, and the last two tests build animations on the same cache.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

#include "TextureTestSupport.h"
#include "foundation/MfAddressSanitizer.h"
#include "platform/d3d/MfDirect3DTexture8.h"
#include "platform/win32/MfDebugOutput.h"
#include "render/MfAnimTexture.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableTexture.h"
#include "render/MfDxStates.h"
#include "script/osi/MfOSIBinding.h"
#include "tests/support/MfReleaseLogLines.h"

namespace {

void Quiet(const char*) {}

// Gives the plain pointer, so that the checks compare object addresses. It takes no reference of
// its own, so the holder passed in must outlive its use.
McDrawableTexture* Raw(const McAutoRefPtr<McDrawableTexture>& texture)
{
    return texture;
}

// Lets the process map no more than `more` bytes beyond what it has mapped now.
void LimitAddressSpace(rlim_t more)
{
    // The first number in statm is the total mapped size in pages, which is why it is multiplied
    // by the page size below.
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + more;
    const rlimit bound{limit, limit};
    // Lowers the hard limit along with the soft one, which an ordinary process cannot raise again.
    // Call this only in a child process that is about to exit.
    setrlimit(RLIMIT_AS, &bound);
}

struct DrawableTextureTest : TextureTest {
    // The default initialiser of mPrevious runs before this body, so the sink saved here is kept
    // for the destructor to put back.
    DrawableTextureTest() { mPrevious = MrSetDebugOutputSink(&Quiet); }
    ~DrawableTextureTest() override { MrSetDebugOutputSink(mPrevious); }
    McAutoRefPtr<McDrawableContext> context = new McDrawableContext(18);
    MtDebugOutputSink mPrevious = nullptr;
};

TEST_F(DrawableTextureTest, CacheIsKeyedByTheExactNameAndFilesResolveByKind)
{
    Write("tex/stone.tga", MakeTga(4, 2, 32));
    Write("tex/UPPER.TGA", MakeTga(2, 2, 24));
    const auto a = McDrawableTexture::Create("Root/tex/stone");
    const auto b = McDrawableTexture::Create("Root/tex/stone");
    const auto c = McDrawableTexture::Create("Root/tex/stone.tga");
    EXPECT_EQ(Raw(a), Raw(b));
    EXPECT_NE(Raw(a), Raw(c));
    ASSERT_NE(a->mTexture, nullptr);
    EXPECT_EQ(a->mFormat, D3DFMT_A8R8G8B8);
    EXPECT_EQ(a->mWidth, 4u);
    EXPECT_EQ(a->mHeight, 2u);
    // The picture's size is in mWidth and mHeight; GetWidth answers 0 even for a loaded 4x2
    // picture.
    EXPECT_EQ(a->GetWidth(), 0u);
    EXPECT_EQ(a->mTextureType, TEXTURE_TYPE_BMP);
    EXPECT_EQ(a->mFVF, 0x112u);
    // The cached second request used up no number: a and b share one, and c, under its longer
    // name, gets the next.
    EXPECT_EQ(a->mTexNum + 1, c->mTexNum);
    EXPECT_EQ(a->GetReqMatrixCount(context), 1u);
    EXPECT_EQ(static_cast<McDrawable*>(a->Clone()), nullptr);

    // An extension in capitals is the table's extension, when the file exists under that name.
    const auto upper = McDrawableTexture::Create("Root/tex/UPPER.TGA");
    ASSERT_NE(upper->mTexture, nullptr);
    EXPECT_EQ(upper->mFormat, D3DFMT_X8R8G8B8);
}

TEST_F(DrawableTextureTest, MissingOrUndecodableFilesGiveATextureThatDrawsUntextured)
{
    // Five bytes are less than the 18 of a TGA header, so decoding fails although the file exists.
    Write("tex/broken.tga", {0, 0, 2, 0, 0});
    for (const char* name : {"Root/tex/nothing", "Root/tex/broken"}) {
        const auto texture = McDrawableTexture::Create(name);
        ASSERT_NE(Raw(texture), nullptr) << name;
        // IsLoaded is 1 after a failed load too, so it does not tell whether there is a picture.
        EXPECT_EQ(texture->IsLoaded(), 1);
        EXPECT_EQ(texture->mTexture, nullptr) << name;
        mDevice->SetTexture(0, nullptr);
        EXPECT_EQ(texture->SetTexture(context, 0.0f, 0), 0u);
        EXPECT_TRUE(texture->IsOptimized());
        EXPECT_EQ(mDevice->State().mTextures[0], nullptr);
    }
    std::ifstream log("ReleaseInform.log", std::ios::binary);
    int named = 0;
    for (std::string line; std::getline(log, line);)
        named += line.find("Can't load texture Root/tex/broken.tga: it is damaged") != std::string::npos;
    EXPECT_GE(named, 1) << "the release log names the file that could not be decoded";
}

TEST_F(DrawableTextureTest, ATextureTooLargeForTheDeviceIsRefusedFromItsHeader)
{
    // Only the headers are whole: the size alone must settle it. The largest the device takes is
    // then read on, and found short.
    const struct {
        const char* mName;
        MtUInt16 mWidth, mHeight;
        const char* mLine;
    } kCases[] = {{"huge", 16384, 16384, "too large (16384x16384; the device takes at most 4096)"},
                  {"wide", 4097, 64, "too large (4097x64; the device takes at most 4096)"},
                  {"tall", 64, 4097, "too large (64x4097; the device takes at most 4096)"},
                  {"largest", 4096, 4096, "it is damaged or of a kind that is not read"}};
    for (const auto& c : kCases) {
        // Bytes 12 to 15 of the header hold width and height, low byte first: 4097 is 0x1001,
        // stored as 0x01, 0x10. The pixel data stays that of a 1x1 picture, far too short for any
        // of these sizes.
        std::vector<MtUInt8> header = MakeTga(1, 1, 32);
        header[12] = MtUInt8(c.mWidth);
        header[13] = MtUInt8(c.mWidth >> 8);
        header[14] = MtUInt8(c.mHeight);
        header[15] = MtUInt8(c.mHeight >> 8);
        Write(std::string("tex/") + c.mName + ".tga", header);
        const std::string named = std::string("Can't load texture Root/tex/") + c.mName + ".tga: ";
        // Both counts are taken before the load, as the log may already hold such lines. The
        // shorter text also matches every line the longer one does, so a rise of one in each means
        // a single line with the expected reason.
        const std::size_t lines = MrReleaseLogLines(named), said = MrReleaseLogLines(named + c.mLine);
        const auto texture = McDrawableTexture::Create((std::string("Root/tex/") + c.mName).c_str());
        ASSERT_NE(Raw(texture), nullptr) << c.mName;
        EXPECT_EQ(texture->IsLoaded(), 1) << c.mName;
        EXPECT_EQ(texture->mTexture, nullptr) << c.mName;
        EXPECT_EQ(MrReleaseLogLines(named + c.mLine), said + 1) << c.mName;
        EXPECT_EQ(MrReleaseLogLines(named), lines + 1) << c.mName << ": one line";
    }
    EXPECT_EQ(Count(MeDeviceCall::kCreateTexture), 0u);
}

TEST_F(DrawableTextureTest, ATextureTooLargeForTheDeviceIsNeverDecoded)
{
#ifdef QUARVINE_ASAN
    GTEST_SKIP() << "the sanitizer's own reservations make the address space no measure of the heap";
#endif
    // A whole 8192x8192 picture, run-length coded in 2 MB: decoded it would take 256 MB twice
    // over. The load is given 64 MB of address space beyond what the process holds.
    std::vector<MtUInt8> vast = MakeTga(1, 1, 24);
    // Keeps only the header, dropping the single pixel, so that the packets below follow it
    // directly. Type 10 is run-length coded true colour, and 0x20 in the high bytes makes each
    // side 0x2000, or 8192.
    vast.resize(18);
    vast[2] = 10;
    vast[12] = vast[14] = 0;
    vast[13] = vast[15] = 0x20;
    // Each packet is four bytes: 0xFF marks a run of 127 + 1 = 128 pixels, followed by one 24-bit
    // colour. That makes 524288 packets, 2 MB in all.
    for (int packet = 0; packet < 8192 * 8192 / 128; ++packet)
        vast.insert(vast.end(), {0xFF, 0x80, 0x80, 0x80});
    Write("tex/vast.tga", vast);
    const std::string style = GTEST_FLAG_GET(death_test_style);
    // In this style the child starts the test program afresh and runs this test up to the
    // statement below, so the address limit binds the child alone. The flag is global, hence the
    // saved value put back at the end.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            LimitAddressSpace(rlim_t(64) << 20);
            const auto texture = McDrawableTexture::Create("Root/tex/vast");
            std::exit(texture && texture->mTexture == nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, style);
}

TEST_F(DrawableTextureTest, DrawsTheSharedSquareAndUnbindsAfterwards)
{
    Write("tex/stone.tga", MakeTga(2, 2, 24));
    const auto texture = McDrawableTexture::Create("Root/tex/stone");
    McFastMatrix world;
    // Builds the identity: i % 5 is 0 for 0, 5, 10 and 15, the diagonal of the 4x4 matrix.
    for (int i = 0; i < 16; ++i)
        world.m[i / 4][i % 4] = (i % 5 == 0) ? 1.0f : 0.0f;
    world._41 = 7.0f;
    TakeStateWrites();
    EXPECT_EQ(texture->Draw(context, &world, 1, 0.0f, 0), 0u);
    EXPECT_EQ(mDevice->State().mWorld._41, 7.0f);
    EXPECT_EQ(mDevice->DrawnPrimitives(), 2u);
    // Direct3D 8 takes a vertex format code through SetVertexShader, so this is the value found in
    // mFVF above.
    EXPECT_EQ(mDevice->State().mVertexShader, 0x112u);
    EXPECT_EQ(mDevice->State().mTextures[0], nullptr);
    EXPECT_EQ(mDevice->State().mStream, nullptr);
    EXPECT_EQ(TakeStateWrites(), std::vector<std::string>{}); // software processing was already off

    // Without a matrix the caller's world transform stays.
    world._41 = 9.0f;
    // With a count of 0 the matrix is ignored even though a pointer is passed: the 7 from the
    // first draw stays and the 9 never arrives. DrawnPrimitives is a running total, two triangles
    // for each square.
    EXPECT_EQ(texture->Draw(context, &world, 0, 0.0f, 0), 0u);
    EXPECT_EQ(mDevice->State().mWorld._41, 7.0f);
    EXPECT_EQ(mDevice->DrawnPrimitives(), 4u);
}

TEST_F(DrawableTextureTest, FlushKeepsTexturesThatAreStillHeld)
{
    Write("tex/stone.tga", MakeTga(2, 2, 24));
    const auto held = McDrawableTexture::Create("Root/tex/stone");
    McDrawableTexture::FlushCache();
    // The flush dropped the cache's reference, leaving only the one in held.
    EXPECT_EQ(held->mRefCount, 1);
    ASSERT_NE(held->mTexture, nullptr);
    EXPECT_EQ(held->SetTexture(context, 0.0f, 1), 0u);
    EXPECT_EQ(mDevice->State().mTextures[1], held->mTexture);
    // A new request loads a second object. As held is still alive, the new one cannot have been
    // given the same address.
    EXPECT_NE(Raw(McDrawableTexture::Create("Root/tex/stone")), Raw(held));
    // SetTexture leaves its texture bound, unlike Draw, so the stage is cleared by hand.
    mDevice->SetTexture(1, nullptr);
}

TEST_F(DrawableTextureTest, AnimatedTextureNamesItsFramesWithAtLeastFourDigits)
{
    // Numbers below 100 fill four digits, but frame 100 is 00100, with five, not 0100.
    for (const char* frame : {"fire0000.tga", "fire0009.tga", "fire0010.tga", "fire00100.tga"})
        Write(std::string("anim/") + frame, MakeTga(2, 2, 24));
    const McAutoRefPtr<McAnimTexture> anim = new McAnimTexture("swap", "Root/anim/fire", 101);
    ASSERT_EQ(anim->mTextures.size(), 101u);
    EXPECT_STREQ(anim->mSwapFrom.c_str(), "swap");
    for (MtULong i : {0u, 9u, 10u, 100u})
        EXPECT_NE(anim->GetFrame(i)->mTexture, nullptr) << i;
    // Frame 11 is within the count but has no file, so it is an object without a picture. Frame
    // 101 is past the last index, 100, and gives null.
    EXPECT_EQ(anim->GetFrame(11)->mTexture, nullptr);
    EXPECT_EQ(anim->GetFrame(101), nullptr);
    // Frames are shared through the texture cache.
    const McAutoRefPtr<McAnimTexture> again = new McAnimTexture("swap", "Root/anim/fire", 2);
    // Even frame 1, which has no file, is the same cached object in both animations.
    EXPECT_EQ(again->GetFrame(1), anim->GetFrame(1));

    const McAutoRefPtr<McAnimTexture> empty = new McAnimTexture("swap", "Root/anim/fire", 0);
    EXPECT_TRUE(empty->mTextures.empty());
    EXPECT_EQ(empty->GetFrame(0), nullptr);
}

TEST_F(DrawableTextureTest, ScriptCreateTakesTheLowEightBitsOfTheCount)
{
    MrOSILinkAnimTexture();
    const auto* create = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken("Create"),
                                                           McOSISystem::GetToken("McAnimTexture"));
    ASSERT_NE(create, nullptr);
    EXPECT_EQ(create->mMinArgs, 3);
    McOSIVariantHolder swap(CreateVariant("swap")), base(CreateVariant("Root/anim/none"));
    // 300 is 256 + 44, so the low eight bits leave 44 frames. The new object belongs to result,
    // whose reference is the only one, so anim is valid only while result lives.
    McOSIVariantHolder result(
        create->mFunction(nullptr, swap.Get().value, base.Get().value, 300, 0, 0, 0, 0, 0, 0, 0));
    McAnimTexture* anim = MrOSIObjectOf<McAnimTexture>(result.Get());
    ASSERT_NE(anim, nullptr);
    EXPECT_EQ(anim->mTextures.size(), 44u);
    EXPECT_EQ(anim->mRefCount, 1);
    EXPECT_EQ(CreateVariant(static_cast<McAnimTexture*>(nullptr)).type, kOSINothing);
}

} // namespace
