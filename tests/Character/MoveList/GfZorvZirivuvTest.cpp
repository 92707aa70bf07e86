// The animation player on key files written into a temporary "Root": load numbers, play
// order inside and outside cut-scenes, clamping, frame numbers and its script class.
#include "Character/MoveList/GfZorvZirivuv.h"
#include "Area/GfGame.h"
#include "Directors/Camera/GfZorvCamera.h"
#include "script/osi/MfOSIBinding.h"
#include "script/osi/MfOSISystem.h"
#include "tests/foundation/MfFileFixture.h"
#include "tools/anim/MfAnimationWriter.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Checks the animation player against small key files with known motion. The fixture writes a
// slide of one second and a rise of half a second, Player() loads both plus an identifier that has
// no file, Step() runs one playback step and gives the resulting position, and SlideX() gives the
// value to expect. A test activates an animation first, since durations and poses come from the
// current one, and then starts, steps or switches it. The last test reaches the player through its
// script class, where arguments travel as plain words.
constexpr McIdentifier kSlide{MrFourCC("slid")};
constexpr McIdentifier kRise{MrFourCC("rise")};
constexpr McIdentifier kGone{MrFourCC("gone")};

class ZirivuvTest : public MfFileFixture {
protected:
    void SetUp() override
    {
        MfFileFixture::SetUp();
        // One second: bone 0 slides along x, and rises along y in the other.
        MtAnimation slide{60, {}};
        slide.mTracks.push_back({0, {}, {{0, 0, 0, 0}, {60, 6, 0, 0}}, {}});
        Write("Anims/slid.bkd", MrWriteBKD(slide));
        // Thirty frames last half as long as the slide's sixty: 0.5 seconds.
        MtAnimation rise{30, {}};
        rise.mTracks.push_back({0, {}, {{0, 0, 0, 0}, {30, 0, 3, 0}}, {}});
        Write("Anims/rise.bkd", MrWriteBKD(rise));
    }
    void TearDown() override
    {
        // The camera is static, and one left in script mode would turn the next test into a
        // cut-scene.
        GcGame::sCamera = nullptr;
        MfFileFixture::TearDown();
    }

    McAutoRefPtr<GcZorvZirivuv> Player()
    {
        McAutoRefPtr<GcZorvZirivuv> player = new GcZorvZirivuv("Root/Anims/");
        // The loads all pass 0, yet the numbers come out as 0, 1 and 2 in load order. The third
        // has no file and still gets its number.
        player->LoadAnimation(0, kSlide);
        player->LoadAnimation(0, kRise);
        player->LoadAnimation(0, kGone);
        return player;
    }

    // Bone 0's x and y after one playback step.
    static std::pair<float, float> Step(GcZorvZirivuv& player, float step)
    {
        McFastMatrix pose[2];
        player.PlayBackAnimation(pose, 2, step);
        return {pose[0]._41, pose[0]._42};
    }
    // The slide's x at a time, from the animation itself.
    static float SlideX(float seconds)
    {
        // Asking the animation, rather than working out x by hand, keeps the tests free of
        // assumptions about how it blends between keys.
        McAutoRefPtr<McBKDAnimation> slide = McBKDAnimation::Create("Root/Anims/slid.bkd");
        slide->Prep();
        McFastMatrix pose;
        slide->Play(&pose, 1, seconds);
        return pose._41;
    }
};

TEST_F(ZirivuvTest, LoadNumbersAndUnknownNumbers)
{
    McAutoRefPtr<GcZorvZirivuv> player = new GcZorvZirivuv(nullptr);
    EXPECT_TRUE(player->mDone);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(player->GetNumAnims(), 0u);
    EXPECT_EQ(player->GetDuration(), 0.0f);

    player = Player();
    EXPECT_EQ(player->GetAnimIDFromNumber(1), kRise);
    EXPECT_EQ(player->GetAnimIDFromNumber(5), kNoIdentifier);
    // Asking for the unknown number 5 left an entry behind: three loads and that one make 4.
    EXPECT_EQ(player->GetNumAnims(), 4u);
    // The next load takes the count of entries, 4, as its number.
    player->LoadAnimation(0, kSlide);
    EXPECT_EQ(player->GetAnimIDFromNumber(4), kSlide);
    EXPECT_EQ(player->GetNumAnims(), 5u);
    // The second load of an identifier keeps the first animation.
    player->ActivateAnimation(kSlide);
    EXPECT_FLOAT_EQ(player->GetDuration(), 1.0f);

    EXPECT_THROW(GcZorvZirivuv(std::string(65, 'a').c_str()), McCatchMessage);
}

TEST_F(ZirivuvTest, NormalPlayPosesBeforeTheStepAndClampsAtTheEnd)
{
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kSlide);
    player->Play();
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->mDone);

    player->mAnimationScalar = 2.0f;
    // The pose belongs to the time before the step, here 0. Only then does the time move on, by
    // the step times the scalar: 0.25 * 2 = 0.5.
    EXPECT_FLOAT_EQ(Step(*player, 0.25f).first, SlideX(0.0f));
    EXPECT_FLOAT_EQ(player->GetTime(), 0.5f);
    // A step of 0 shows the pose at the new time without moving on, and leaves both times equal.
    EXPECT_FLOAT_EQ(Step(*player, 0.0f).first, SlideX(0.5f));
    EXPECT_FLOAT_EQ(player->GetPrevTime(), 0.5f);
    // The step that passes the end shows the pose before it; the time holds at the length.
    EXPECT_FLOAT_EQ(Step(*player, 0.5f).first, SlideX(0.5f));
    // 0.5 + 0.5 * 2 = 1.5 is held at 1.0. mDone is the sign of the end: the playing flag stays up,
    // and the pose at the end appears only with the next step.
    EXPECT_FLOAT_EQ(player->GetTime(), 1.0f);
    EXPECT_TRUE(player->mDone);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FLOAT_EQ(Step(*player, 0.5f).first, SlideX(1.0f));

    // Play after a start beyond the end: done, playing flag unchanged.
    player->Pause();
    // Pause has lowered the playing flag, so the check below shows that Play did not raise it.
    player->StartAtTime(5.0);
    player->Play();
    EXPECT_TRUE(player->mDone);
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ZirivuvTest, CutScenesPoseAfterTheStepWithoutTheScalar)
{
    McAutoRefPtr<GcZorvCamera> camera =
        new GcZorvCamera({0.0f, 0.0f, 10.0f}, {}, {0.0f, 1.0f, 0.0f}, 72.0f, 1.0f, 0.01f, 4700.0f);
    // Script mode on the game's camera is what the player takes for a cut-scene.
    camera->mCameraAIMode = GcZorvCamera::kScriptMode;
    GcGame::sCamera = camera;
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kSlide);
    player->mAnimationScalar = 2.0f;
    // The same step as in normal play gives other numbers: the pose is already the one at 0.25 and
    // the time is 0.25, where normal play would show the pose at 0 and move on to 0.5.
    EXPECT_FLOAT_EQ(Step(*player, 0.25f).first, SlideX(0.25f));
    EXPECT_FLOAT_EQ(player->GetTime(), 0.25f);
}

TEST_F(ZirivuvTest, MissingFileGivesTheIdentityPoseAndIsDoneAtOnce)
{
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kGone);
    player->Play();
    // Play alone does not notice the missing file; the first playback step does.
    EXPECT_FALSE(player->mDone);
    McFastMatrix pose;
    // A value the identity does not have, so the check shows that the pose was written.
    pose._11 = 7.0f;
    player->PlayBackAnimation(&pose, 1, 0.1f);
    EXPECT_EQ(pose._11, 1.0f);
    EXPECT_EQ(pose._41, 0.0f);
    EXPECT_TRUE(player->mDone);
    EXPECT_EQ(player->GetTime(), 0.0f);

    // Without a current animation the pose is the identity and the time stays.
    McAutoRefPtr<GcZorvZirivuv> empty = new GcZorvZirivuv("Root/Anims/");
    empty->StartAtTime(0.5);
    pose._11 = 7.0f;
    empty->PlayBackAnimation(&pose, 1, 0.1f);
    EXPECT_EQ(pose._11, 1.0f);
    EXPECT_EQ(empty->GetTime(), 0.5f);
}

TEST_F(ZirivuvTest, SwitchingPlaysOnlyWhenPlayingOrRestarted)
{
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kSlide);
    player->Play();
    player->StartAtTime(0.5);
    player->SwitchAnimation(kRise, false, false);
    EXPECT_FLOAT_EQ(player->GetDuration(), 0.5f);
    // The switch starts the new animation at 0 and, as the player was playing, goes on playing.
    EXPECT_EQ(player->GetTime(), 0.0f);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(player->mDone);

    player->Stop();
    player->mDone = true;
    player->SwitchAnimation(kSlide, false, false);
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_TRUE(player->mDone);
    // The third argument asks for a restart, which plays even from a stop.
    player->SwitchAnimation(kRise, false, true);
    EXPECT_TRUE(player->IsPlaying());

    // An identifier never loaded leaves the current animation.
    player->StartAtTime(0.25);
    player->ActivateAnimation(MrFourCC("none"));
    EXPECT_FLOAT_EQ(player->GetDuration(), 0.5f);
    EXPECT_FLOAT_EQ(player->GetTime(), 0.25f);
}

TEST_F(ZirivuvTest, FrameNumbers)
{
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kSlide);
    struct Case {
        MtULong frame;
        MtULong read;
    };
    // The float frame duration is a little above 1/120.
    for (const Case c : {Case{60, 59}, Case{61, 61}, Case{0, 0}}) {
        player->StartAtFrame(c.frame);
        EXPECT_EQ(player->GetFrame(), c.read) << c.frame;
    }
    EXPECT_EQ(player->GetNumFrames(), 120);
    player->SetRate(0.5f);
    // The rate applies to the fixed 120 and not to the current value, so the second call gives 60
    // again, not 30.
    player->SetRate(0.5f);
    EXPECT_EQ(player->mFPS, 60);
    EXPECT_FLOAT_EQ(player->mFrameSpeed, 1.0f / 60.0f);
    EXPECT_EQ(player->GetNumFrames(), 60);
    // Rates without a whole positive frame rate, and odd times, keep the numbers finite.
    player->SetFPS(0);
    player->SetRate(0.001f);
    player->SetRate(1e30f);
    // All three calls were refused: 0 frames, then 0.001 * 120 = 0.12, which has no whole part,
    // then 1e30 * 120, far beyond an integer.
    EXPECT_EQ(player->mFPS, 60);
    player->StartAtTime(-1.0);
    EXPECT_EQ(player->GetFrame(), 0u);
    player->StartAtTime(1e300);
    // 1e300 does not fit a float, so the previous time stays.
    EXPECT_EQ(player->GetTime(), -1.0f);
}

TEST_F(ZirivuvTest, DisabledAnimations)
{
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    EXPECT_TRUE(player->IsAnimationEnabled(kSlide));
    player->EnableAnimation(kSlide, false);
    player->EnableAnimation(kSlide, false);
    // Disabling twice keeps a single entry, so the one enabling below lifts it.
    EXPECT_EQ(player->mDisabledAnimations.size(), 1u);
    EXPECT_FALSE(player->IsAnimationEnabled(kSlide));
    EXPECT_EQ(player->EnableAnimation(kSlide, true), 0);
    EXPECT_TRUE(player->IsAnimationEnabled(kSlide));
}

McOSIVariant CallScript(const char* method, std::initializer_list<MtOSIWord> words)
{
    const auto* function = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(method),
                                                             McOSISystem::GetToken("GcZorvZirivuv"));
    EXPECT_NE(function, nullptr) << method;
    MtOSIWord a[kOSIMaxArguments] = {};
    std::copy(words.begin(), words.end(), a);
    // The function takes ten argument words whatever the method needs; those not given are 0.
    return function->mFunction(nullptr, a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
}

TEST_F(ZirivuvTest, ScriptClassTakesThePlayerFirst)
{
    // The counts include the player itself, so 1 means no further argument. Least and most are the
    // same, so no argument is optional.
    const struct {
        const char* name;
        MtUInt8 count;
        MtUInt16 argument;
    } methods[] = {
        {"Play", 1, kOSINothing},
        {"Stop", 1, kOSINothing},
        {"Pause", 1, kOSINothing},
        {"StartAtTime", 2, kOSIFloat},
        {"StartAtFrame", 2, kOSIInteger},
        {"GetTime", 1, kOSINothing},
        {"GetFrame", 1, kOSINothing},
        {"SetFPS", 2, kOSIInteger},
        {"GetDuration", 1, kOSINothing},
        {"GetNumFrames", 1, kOSINothing},
        {"SetRate", 2, kOSIFloat},
        {"GetNumAnims", 1, kOSINothing},
        {"GetAnimIDFromNumber", 2, kOSIInteger},
    };
    const MtUInt16 self = GetVariantType<GcZorvZirivuv*>::GetIt();
    for (const auto& m : methods) {
        const auto* f = GetGlobalOSISystem().FindFunction(McOSISystem::GetToken(m.name),
                                                          McOSISystem::GetToken("GcZorvZirivuv"));
        ASSERT_NE(f, nullptr) << m.name;
        EXPECT_EQ(f->mMaxArgs, m.count) << m.name;
        EXPECT_EQ(f->mMinArgs, m.count) << m.name;
        EXPECT_EQ(f->mArgTypes[0], self) << m.name;
        EXPECT_EQ(f->mArgTypes[1], m.argument) << m.name;
    }

    // Each method once, in a run on the one-second slide: what it answers and whether the player
    // plays after it.
    McAutoRefPtr<GcZorvZirivuv> player = Player();
    player->ActivateAnimation(kSlide);
    const MtOSIWord self_word =
        MtOSIWord(reinterpret_cast<std::uintptr_t>(static_cast<GcZorvZirivuv*>(player)));
    const McOSIVariant nothing;
    const auto number = [](MtLong value) { return McOSIVariant::Integer(value); };
    const auto real = [](float value) { return McOSIVariant{kOSIFloat, std::bit_cast<MtULong>(value)}; };
    // The rows share one player and depend on their order. SetFPS 4 makes frame 2 mean 2 / 4 = 0.5
    // seconds and the whole slide 4 frames; SetRate 0.5 then gives 120 * 0.5 = 60. No playback
    // step runs, so the time stands at 0.5 through Play and Pause until Stop sets it to 0.
    // GetNumAnims gives 3 because no unknown number was asked for before it.
    const struct {
        const char* mMethod;
        std::vector<MtOSIWord> mArgument;
        McOSIVariant mResult;
        bool mPlaying;
    } calls[] = {
        {"StartAtTime", {std::bit_cast<MtULong>(0.5f)}, nothing, false},
        {"GetTime", {}, real(0.5f), false},
        {"GetFrame", {}, number(59), false}, // 0.5 over the float 1/120 falls just short of 60
        {"GetNumAnims", {}, number(3), false},
        {"GetAnimIDFromNumber", {2}, number(MtLong(kGone.mIdentifier)), false},
        {"GetDuration", {}, real(1.0f), false},
        {"GetNumFrames", {}, number(120), false},
        {"SetFPS", {4}, nothing, false},
        {"StartAtFrame", {2}, nothing, false},
        {"GetTime", {}, real(0.5f), false},
        {"GetFrame", {}, number(2), false},
        {"GetNumFrames", {}, number(4), false},
        {"SetRate", {std::bit_cast<MtULong>(0.5f)}, nothing, false}, // of the screen's 120, not of 4
        {"GetNumFrames", {}, number(60), false},
        {"Play", {}, nothing, true},
        {"Pause", {}, nothing, false},
        {"GetTime", {}, real(0.5f), false},
        {"Play", {}, nothing, true},
        {"Stop", {}, nothing, false},
        {"GetTime", {}, real(0.0f), false},
    };
    for (const auto& call : calls) {
        std::vector<MtOSIWord> words = {self_word};
        words.insert(words.end(), call.mArgument.begin(), call.mArgument.end());
        const McOSIVariant result = words.size() == 1 ? CallScript(call.mMethod, {words[0]})
                                                      : CallScript(call.mMethod, {words[0], words[1]});
        EXPECT_EQ(result.type, call.mResult.type) << call.mMethod;
        EXPECT_EQ(result.Word(), call.mResult.Word()) << call.mMethod;
        EXPECT_EQ(player->IsPlaying(), call.mPlaying) << call.mMethod;
    }
    EXPECT_EQ(player->GetPrevTime(), 0.0f) << "Stop clears both times";
}

} // namespace
