// A part added by the script method "AddPart" is drawn with the character: it carries the
// character's bone hierarchy and its draw reaches the device with the body's, until
// "RemovePart" takes it away.
#include "Character/GfCharacter.h"
#include "Character/GfCharacterScript.h"
#include "Directors/GfModelDirector.h"
#include "foundation/MfSharedConstants.h"
#include "platform/d3d/MfRecordingDevice.h"
#include "render/MfDrawableContext.h"
#include "render/MfDrawableModel.h"
#include "render/MfGraphicsDriver.h"
#include "render/MfModelHierarchy.h"
#include "tests/Area/MfScriptCall.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/sample/MfSampleCharacter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

// Counts the draw calls one render of a character sends to a recording device before a part is
// added by script, while it is attached and after it is removed. SetUp installs the device in two
// global pointers, writes the model files and has GcModelDirector create the character. Call then
// changes the character through a script, and Draws renders it and counts. The first count is the
// baseline for the other two, so the test need not know how many draws the body takes.
constexpr McIdentifier kGrub{kSampleCharacterKind};
constexpr MtULong kHat = MrFourCC("hat1");

class CharacterParts : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        GrLinkCharacterScript();
        D3DPRESENT_PARAMETERS parameters{};
        parameters.BackBufferWidth = 64;
        parameters.BackBufferHeight = 64;
        parameters.BackBufferFormat = D3DFMT_X8R8G8B8;
        mDevice = new McRecordingDevice(parameters);
        // Recording must be on before the first render, because Draws counts from the recorded
        // calls.
        mDevice->RecordCalls();
        McGraphicsDriver::mpDevice = mDevice;
        McDrawableContext::mD3DDevice = mDevice;
        Write("Data/Characters/grub.blk", MrSampleCharacterArchive());
        // A box on the creature's middle bone.
        Write("Data/characters/grub/Xs/hat.x",
              MrSampleBodyModel("hat", "skin", {{1, {-0.2f, -0.2f, 1.0f}, {0.2f, 0.2f, 1.4f}, 0}}));
        McIdentifier id = kGrub;
        ASSERT_TRUE(GcModelDirector::AddCharacter("grub", kGrub, MrFourCC("are1"), kAIInput, id, nullptr));
        mGrub = dynamic_cast<GcCharacter*>(GcModelDirector::Get(kGrub));
        ASSERT_TRUE(mGrub && mGrub->mpModel);
    }
    void TearDown() override
    {
        // The character and the cached models go before the device pointers are cleared and the
        // device is released, so that they are not torn down after their device.
        mGrub = nullptr;
        GcModelDirector::Remove(kGrub);
        McDrawableModel::FlushCache();
        McModelHierarchy::FlushCache();
        McDrawableContext::mD3DDevice = nullptr;
        McGraphicsDriver::mpDevice = nullptr;
        mDevice->Release();
        MfFileFixture::TearDown();
    }

    // Runs a GcCharacter method from a script. Its first value is a nested call that fetches the
    // character by identifier from the director; one or two further arguments must follow, since
    // the branch below passes on two or three values in all.
    void Call(const char* method, std::initializer_list<std::string> arguments)
    {
        const std::string grub =
            "PushConstanti32 " + std::to_string(kGrub.mIdentifier) +
            "\n PushConstanti8 1\n CallGameFunction \"GcModelDirector\" \"GetCharacter\" 2";
        std::vector<std::string> all = {grub};
        all.insert(all.end(), arguments);
        const auto run = all.size() == 2 ? RunScript("GcCharacter", method, {all[0], all[1]})
                                         : RunScript("GcCharacter", method, {all[0], all[1], all[2]});
        EXPECT_EQ(run.first.mError, _kNoException) << method;
    }

    // The draws one render of the creature sends to the device.
    std::size_t Draws()
    {
        // The record keeps growing from SetUp on, so only calls past this point belong to this
        // render.
        const std::size_t before = mDevice->Calls().size();
        EXPECT_EQ(mGrub->Render(), -1);
        const auto calls = mDevice->Calls();
        return std::size_t(
            std::count_if(calls.begin() + std::ptrdiff_t(before), calls.end(), [](const auto& call) {
                // This range test relies on the draw calls standing together in MeDeviceCall;
                // another enumerator placed between the two ends would be counted as a draw.
                return call.mCall >= MeDeviceCall::kDrawPrimitive &&
                       call.mCall <= MeDeviceCall::kDrawIndexedPrimitiveUP;
            }));
    }

    McRecordingDevice* mDevice = nullptr;
    GcCharacter* mGrub = nullptr;
};

TEST_F(CharacterParts, AnAddedPartIsDrawnOverTheBonesUntilItIsRemoved)
{
    const std::size_t body = Draws();
    ASSERT_GT(body, 0u);

    Call("AddPart", {"PushConstantString \"grub/Xs/hat\"", "PushConstanti32 " + std::to_string(kHat)});
    ASSERT_EQ(mGrub->mPieces.size(), 1u);
    EXPECT_EQ(mGrub->mPieces[0].findID, McIdentifier(kHat));
    ASSERT_NE(mGrub->mPieces[0].thePiece, nullptr);
    // The part holds the body's own hierarchy rather than an equal one, so both use the same
    // bones.
    EXPECT_EQ(mGrub->mPieces[0].thePiece->GetModelHierarchy(), mGrub->mpModel->GetModelHierarchy());
    EXPECT_GT(Draws(), body) << "the part is drawn with the body";

    Call("RemovePart", {"PushConstanti32 " + std::to_string(kHat)});
    EXPECT_TRUE(mGrub->mPieces.empty());
    EXPECT_EQ(Draws(), body);
}

} // namespace
