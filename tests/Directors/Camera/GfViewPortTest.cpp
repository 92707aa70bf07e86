/*
 * Checks a view port and the camera it makes, first by direct calls and then through the script
 * class GcViewPort. The fixture gives each test a new 640 x 480 view under one identifier, and
 * making it also puts it on the primary screen and its camera node in the camera director. The
 * tests therefore read results back from the view list, the director and the camera as well as
 * from the view. Scripts are imitated in two ways: CallScript hands raw words to a registered
 * native, while the last test runs methods on a held object through RunMethod.
 */
#include "tests/Directors/DirectorsTestSupport.h"

#include "Directors/Camera/GfViewPort.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "render/MfCameraDirector.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSISystem.h"
#include "script/osi/MfOSIVariant.h"
#include "tests/Area/MfScriptCall.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

namespace {

constexpr McIdentifier kView{MrFourCC("test")};

class ViewPortTest : public McViewTestBase {
protected:
    // This runs while mView is still alive, as members go after the destructor's body. A node left
    // registered under kView would keep the next test's view from registering its own.
    ~ViewPortTest() override { MrInitCameraDirector(true); }

    McAutoRefPtr<GcViewPort> mView = new GcViewPort(0, 0, 640, 480, kView);
};

TEST_F(ViewPortTest, ConstructionMakesACameraNodeRunningAtPriorityThreeAndShowsTheView)
{
    EXPECT_EQ(mView->mID, kView);
    EXPECT_EQ(mView->mRect.mMax.mX, 640.0f);
    EXPECT_EQ(mView->mRect.mMax.mY, 480.0f);
    EXPECT_TRUE(mView->GetVisible());
    EXPECT_TRUE(mView->GetClear());
    EXPECT_EQ(mView->mClearColor.mAlpha, 1.0f);
    EXPECT_EQ(mView->mClearColor.mRed, 0.0f);
    EXPECT_EQ(mView->mRenderer, nullptr);
    EXPECT_EQ(mView->mRoot, nullptr);
    EXPECT_EQ(McScreenManager::sPrimaryScreen->GetViewPort(kView), mView);

    GcZorvCamera* camera = mView->GetCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->mAspect, 1.3333334f);
    EXPECT_EQ(camera->mCameraPosition.mZ, 6000.0f);
    EXPECT_EQ(camera->mLookAtVector.mZ, -6000.0f);
    // The field of view is kept in radians: 72 degrees is about 1.2566.
    EXPECT_FLOAT_EQ(camera->mFieldOfView, 72.0f * 0.017453292f);
    EXPECT_EQ(camera->mNear, 0.01f);
    EXPECT_EQ(camera->mFar, 4700.0f);
    // The node carries no identifier of its own; the director finds it under the view's.
    EXPECT_EQ(mView->mCamera->mID, kNoIdentifier);
    EXPECT_EQ(McCameraDirector::GetCountable(kView), mView->mCamera);
    EXPECT_TRUE(RunsAtPriority(mView->mCamera, 3));

    // A second view under the same identifier is shown, but its node is not registered.
    McAutoRefPtr<GcViewPort> second = new GcViewPort(0, 0, 10, 10, kView);
    // The first registration under an identifier wins, though both views are on the screen.
    EXPECT_EQ(McCameraDirector::GetCountable(kView), mView->mCamera);
    EXPECT_EQ(Views().size(), 2u);
}

TEST_F(ViewPortTest, BoxSizeMovesTheRectangleAndAdaptsTheCameraOnlyForAUsableAspect)
{
    GcZorvCamera* camera = mView->GetCamera();
    // Cleared by hand, so that the checks below can tell whether a call marked the projection for
    // rebuilding.
    camera->mProjectionDirty = false;
    // The arguments are a corner and a size, so the bottom edge is 60 + 360 = 420. The camera
    // keeps 640 / 480 even though the shape has changed.
    mView->SetBoundingRect(0, 60, 640, 360);
    EXPECT_EQ(mView->mRect.mMin.mY, 60.0f);
    EXPECT_EQ(mView->mRect.mMax.mY, 420.0f);
    EXPECT_EQ(camera->mAspect, 1.3333334f);
    EXPECT_FALSE(camera->mProjectionDirty);

    // The same rectangle again, but this call also passes 640 / 360 = 1.7777778 on to the camera.
    mView->SetBoxSize(0, 60, 640, 360);
    EXPECT_EQ(mView->mRect.mMax.mY, 420.0f);
    EXPECT_EQ(camera->mAspect, 1.7777778f);
    EXPECT_TRUE(camera->mProjectionDirty);

    camera->mProjectionDirty = false;
    // A height of zero cannot be divided by, a negative one gives a negative aspect and a width of
    // zero an aspect of zero. The rectangle still moves, its right edge going to 645 or 5, while
    // the camera keeps its last usable aspect.
    for (const auto& [width, height] : {std::pair{640, 0}, std::pair{640, -10}, std::pair{0, 480}}) {
        mView->SetBoxSize(5, 5, width, height);
        EXPECT_EQ(mView->mRect.mMax.mX, float(5 + width));
        EXPECT_EQ(camera->mAspect, 1.7777778f) << width << " x " << height;
        EXPECT_FALSE(camera->mProjectionDirty);
    }

    // A view made with no height starts its camera square.
    McAutoRefPtr<GcViewPort> flat = new GcViewPort(0, 0, 640, 0, McIdentifier(MrFourCC("flat")));
    // There is no earlier aspect to keep at construction, so 1 stands in.
    EXPECT_EQ(flat->GetCamera()->mAspect, 1.0f);
}

TEST_F(ViewPortTest, ColourRoundTripsThroughItsPackedForm)
{
    // Red is the highest byte of the packed word and alpha the lowest: 0x80 is 128, and 128 / 255
    // = 0.50196081.
    mView->SetColor(0xFF000080);
    EXPECT_FLOAT_EQ(mView->mClearColor.mRed, 1.0f);
    EXPECT_EQ(mView->mClearColor.mGreen, 0.0f);
    EXPECT_FLOAT_EQ(mView->mClearColor.mAlpha, 0.50196081f);
    for (MtULong value = 0; value < 256; ++value) {
        // The value goes into green and alpha at once. Each of the 256 must survive the way
        // through floats exactly, so a conversion that came out one too low would show here.
        mView->SetColor(value << 16 | value);
        const MtRGBABytes bytes = mView->GetColor();
        EXPECT_EQ(bytes.mGreen, value);
        EXPECT_EQ(bytes.mAlpha, value);
        EXPECT_EQ(bytes.mRed, 0);
    }
    // Channels past one keep their low bits; a NaN or a huge one reads as 0.
    mView->mClearColor = McRGBAFloats(1.5f, std::nanf(""), 1e30f, -1.0f);
    const MtRGBABytes odd = mView->GetColor();
    // 1.5 x 255 = 382.5 is taken as 382, and 382 - 256 = 126. In the same way -1 becomes -255,
    // whose low byte is 1.
    EXPECT_EQ(odd.mRed, 126);
    EXPECT_EQ(odd.mGreen, 0);
    EXPECT_EQ(odd.mBlue, 0);
    EXPECT_EQ(odd.mAlpha, 1);
}

TEST_F(ViewPortTest, MovingShowsTheViewDrawnLastOrFirst)
{
    McAutoRefPtr<GcViewPort> back = new GcViewPort(0, 0, 10, 10, McIdentifier(MrFourCC("back")));
    // The list is in drawing order, so the older view is at its front. MoveViewToFront therefore
    // puts a view at the back of the list, where it is drawn last.
    EXPECT_EQ(Views().front(), mView);
    // Hidden first, to show that the move itself makes the view visible.
    mView->SetVisible(false);
    mView->MoveViewToFront();
    EXPECT_EQ(Views().back(), mView);
    EXPECT_TRUE(mView->GetVisible());
    mView->MoveViewToBack();
    EXPECT_EQ(Views().front(), mView);
}

} // namespace

namespace {

// Calls a native of the script class "GcViewPort" with argument words as a script passes them.
McOSIVariant CallScript(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function =
        GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method), McOSISystem::GetToken("GcViewPort"));
    EXPECT_NE(function, nullptr) << method;
    // Unused words stay zero. The copy does not check its length, so a caller may pass at most
    // kOSIMaxArguments words; for a method, the object is the first of them.
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

MtOSIWord Word(const void* object)
{
    return MtOSIWord(reinterpret_cast<std::uintptr_t>(object));
}

TEST_F(ViewPortTest, ScriptClassMakesAndSteersViewPorts)
{
    // The holder keeps the script value's reference for the whole test, which is one of the two
    // counted below.
    McOSIVariantHolder made(CallScript("Create", {0, 0, 640, 480, MrFourCC("scrv")}));
    GcViewPort* view = MrOSIObjectOf<GcViewPort>(made.Get());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->mRefCount, 2); // the screen's and the script value's
    EXPECT_EQ(McScreenManager::sPrimaryScreen->GetViewPort(McIdentifier(MrFourCC("scrv"))), view);

    // A switch is read from the lowest byte of its word: 256 is 0x100, whose low byte is 0, so
    // this hides the view.
    CallScript("SetVisible", {Word(view), 256});
    EXPECT_FALSE(view->GetVisible());
    EXPECT_EQ(CallScript("GetVisible", {Word(view)}).AsInteger(), 0);
    CallScript("SetBoxSize", {Word(view), 0, 60, 640, 360});
    EXPECT_EQ(view->GetCamera()->mAspect, 1.7777778f);
    CallScript("SetColor", {Word(view), 0xFF000080});
    const McOSIVariant colour = CallScript("GetColor", {Word(view)});
    EXPECT_EQ(colour.type, kOSIColor8888);
    EXPECT_EQ(colour.value, 0xFF000080u);

    GcZorvCamera* camera = view->GetCamera();
    // Only the change is compared, since the count at this point depends on who else holds the
    // camera. The inner block ends the holder's life, and its reference must go with it.
    const int references = camera->mRefCount;
    {
        McOSIVariantHolder held(CallScript("GetCamera", {Word(view)}));
        EXPECT_EQ(MrOSIObjectOf<GcZorvCamera>(held.Get()), camera);
        EXPECT_EQ(camera->mRefCount, references + 1);
    }
    EXPECT_EQ(camera->mRefCount, references);
}

} // namespace

namespace {

// The remaining methods as a script calls them on a view port it holds: the draw order, the
// rectangle and the clear switch.
TEST_F(ViewPortTest, ScriptMovesItsViewPortInTheDrawOrderAndSetsItsRectangleAndClear)
{
    // A second view is needed for the drawing order to have two different ends.
    McAutoRefPtr<GcViewPort> back = new GcViewPort(0, 0, 10, 10, McIdentifier(MrFourCC("back")));
    const float aspect = mView->GetCamera()->mAspect;
    // Runs one method on mView as a script would, expects it to end without a script exception and
    // returns its result for further checks.
    const auto call = [&](const char* method, const std::vector<std::string>& arguments) {
        const auto [status, result] =
            RunMethod("GcViewPort", method, CreateVariant<GcViewPort>(mView), arguments);
        EXPECT_EQ(status.mError, _kNoException) << method;
        return result;
    };
    mView->SetVisible(false);
    EXPECT_EQ(call("MoveViewToFront", {}).type, kOSINothing);
    EXPECT_EQ(Views().back(), mView) << "drawn last";
    EXPECT_TRUE(mView->GetVisible());
    // Hidden again, because the move before has just shown it and this one must do so by itself.
    mView->SetVisible(false);
    call("MoveViewToBack", {});
    EXPECT_EQ(Views().front(), mView) << "drawn first";
    EXPECT_TRUE(mView->GetVisible());

    // The edges come to 10 + 300 = 310 and 20 + 100 = 120. Had the camera followed the new shape,
    // its aspect would be 3.
    call("SetBoundingRect", {PushInt(10), PushInt(20), PushInt(300), PushInt(100)});
    EXPECT_EQ(mView->mRect.mMin.mX, 10.0f);
    EXPECT_EQ(mView->mRect.mMin.mY, 20.0f);
    EXPECT_EQ(mView->mRect.mMax.mX, 310.0f);
    EXPECT_EQ(mView->mRect.mMax.mY, 120.0f);
    EXPECT_EQ(mView->GetCamera()->mAspect, aspect) << "the camera is not touched";

    EXPECT_EQ(call("GetClear", {}).AsInteger(), 1);
    call("SetClear", {PushInt(256)});
    EXPECT_FALSE(mView->GetClear()) << "the lowest byte";
    const McOSIVariant clear = call("GetClear", {});
    EXPECT_EQ(clear.type, kOSIInteger);
    EXPECT_EQ(clear.AsInteger(), 0);
    call("SetClear", {PushInt(1)});
    EXPECT_TRUE(mView->GetClear());
}

} // namespace
