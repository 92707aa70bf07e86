// The talk's shots as the game draws them: the program runs inside the test (in a child process
// of its own) in a window, on the fixed time step. The talk with the creature is started at
// spots round the court that put the eye on every side of the light, and one beside the ramp's
// high end, where the creature's shot would stand inside the ramp. On the hero's line its boots
// stand on its shadow: under the lowest boot pixel of every column across the boots the ground
// is shadowed, not lit. On the creature's line the creature's middle shows its green hide. The
// first spot's two frames must match their reference pictures (QUARVINE_UPDATE_REFERENCES=1
// rewrites them).
#include "Area/GfGame.h"
#include "Character/Motion/GfMotionSystem.h"
#include "Character/MoveList/GfCharacterMoveInterpreter.h"
#include "Character/Ruk/GfRuk.h"
#include "Directors/GfModelDirector.h"
#include "cinema/Conversation/GfConversationEngine.h"
#include "tests/e2e/MfDrawnPlace.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr float kAreaY = -400.0f;
// The hero has landed from its ledge by then.
constexpr unsigned long kSetUp = 400;
// Frames from setting the two down to the talk (the hero settles on the ground that its shadow
// is cast on), to the hero's line's picture, to the creature's line's picture, and from one
// spot to the next.
constexpr unsigned long kTalk = 20, kHeroLine = kTalk + 20, kCreatureLine = kHeroLine + 20, kSpotFrames = 80;
// The creature's middle, over its feet.
constexpr float kCreatureMiddle = 1.4f;

struct MtTalkSpot {
    float mHeroX, mHeroZ, mCreatureX, mCreatureZ;
};
// In the open court the creature toward the gate, to the hero's right and left, and behind it;
// then the two beside the ramp's high end.
constexpr MtTalkSpot kSpots[] = {
    {0.0f, 1830.0f, 0.0f, 1820.0f}, {0.0f, 1830.0f, 6.0f, 1830.0f},     {0.0f, 1830.0f, -6.0f, 1830.0f},
    {0.0f, 1826.0f, 0.0f, 1836.0f}, {-20.4f, 1846.4f, -22.4f, 1849.9f},
};

GcCharacter* Creature()
{
    for (const McIdentifier id : GcModelDirector::sCharacterIDs)
        if (auto* character = dynamic_cast<GcCharacter*>(GcModelDirector::Get(id)); character && id != kCont1)
            return character;
    return nullptr;
}

const std::uint8_t* Pixel(const McTestPicture& picture, int column, int row)
{
    return &picture.mRGBA[(std::size_t(row) * picture.mWidth + std::size_t(column)) * 4];
}

// Where the frame drew a point of the world, in the picture's pixels; none outside the view.
// The talk's view is a band across the top, nine sixteenths of the width high.
std::optional<std::pair<int, int>> PixelOf(const McTestPicture& picture, const McPoint3d& point)
{
    const std::optional<MtDrawnPlace> place = MrDrawnPlace(point);
    if (!place || !place->InFrame())
        return std::nullopt;
    return std::pair{int(place->mAcross * float(picture.mWidth - 1)),
                     int(place->mDown * float(picture.mWidth) * 9.0f / 16.0f)};
}

// The boots' dark brown, red above green above blue.
bool IsBoot(const std::uint8_t* p)
{
    return p[0] < 90 && p[1] < p[0] && p[2] < p[1];
}

// The green of the grass lit on the row: the brighter of the middles of two stretches well to
// either side of the hero (one of them may hold the creature).
int LitGreen(const McTestPicture& picture, int column, int row)
{
    int best = 0;
    for (const int from : {column - 320, column + 200}) {
        std::vector<int> greens;
        for (int x = std::max(from, 0); x < std::min(from + 120, int(picture.mWidth)); ++x)
            greens.push_back(Pixel(picture, x, row)[1]);
        if (greens.empty())
            continue;
        std::nth_element(greens.begin(), greens.begin() + std::ptrdiff_t(greens.size() / 2), greens.end());
        best = std::max(best, greens[greens.size() / 2]);
    }
    return best;
}

struct MtTalkFrames {
    int mBootColumns = 0;
    int mLitUnderBoots = 0;
    bool mCreatureSeen = false;
};

// Across the boots, the ground just under each column's lowest boot pixel (past the row of
// blended edge): shadowed is darker than four fifths of the lit grass.
void MeasureBoots(const McTestPicture& picture, const GcRuk& hero, MtTalkFrames& measured)
{
    McPoint3d ground = hero.mMoveInterpreter->mPosition;
    ground.mY -= hero.mMotionSystem->mGroundOffset;
    const auto at = PixelOf(picture, ground);
    if (!at)
        return;
    const auto [column, row] = *at;
    const int lowest = std::min(row + 60, int(picture.mHeight) - 4);
    for (int x = std::max(column - 24, 0); x <= std::min(column + 24, int(picture.mWidth) - 1); ++x) {
        int boot = -1;
        for (int y = std::max(row - 60, 0); y <= lowest; ++y)
            if (IsBoot(Pixel(picture, x, y)))
                boot = y;
        if (boot < 0)
            continue;
        ++measured.mBootColumns;
        const int under = boot + 2;
        if (Pixel(picture, x, under)[1] * 5 >= LitGreen(picture, x, under) * 4)
            ++measured.mLitUnderBoots;
    }
}

// The creature's middle green, lit or in shade (a wall in front of the eye would be brown or
// grey).
void MeasureCreature(const McTestPicture& picture, const GcCharacter& creature, MtTalkFrames& measured)
{
    McPoint3d middle = creature.mMoveInterpreter->mPosition;
    middle.mY += kCreatureMiddle;
    if (const auto at = PixelOf(picture, middle)) {
        const std::uint8_t* p = Pixel(picture, at->first, at->second);
        measured.mCreatureSeen = p[1] > p[0] + 5 && p[1] > p[2] + 5;
    }
}

void ExpectLikeReference(const McTestPicture& shot, const fs::path& folder, const std::string& name)
{
    MrExpectLikeReference(shot, std::string(QUARVINE_FIXTURES) + "/e2e/" + name + ".png",
                          (folder / (name + ".actual.png")).string());
}

} // namespace

TEST(SampleTalkShot, TheHeroStandsOnItsShadowAndTheCreatureIsSeenWhereverTheyTalk)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "needs an X server";
    const fs::path folder = fs::current_path() / "talk-shot";
    fs::remove_all(folder);
    fs::create_directories(folder);
    MrRunInChild([&] {
        setenv("QUARVINE_AUDIO", "null", 1);
        std::vector<MtTalkFrames> measured(std::size(kSpots));
        const int result = MrRunSampleHere(
            true,
            [&](unsigned long frames) {
                GcRuk* hero = GcGame::sRuk;
                GcCharacter* creature = Creature();
                if (frames < kSetUp || !hero || !hero->mMoveInterpreter || !creature || !gConversationEngine)
                    return;
                const unsigned long spot = (frames - kSetUp) / kSpotFrames,
                                    at = (frames - kSetUp) % kSpotFrames;
                if (spot >= std::size(kSpots)) {
                    GcGame::QuitGame();
                    return;
                }
                const MtTalkSpot& s = kSpots[spot];
                if (at == 0) {
                    hero->SetPosition(McPoint3d(s.mHeroX, kAreaY, s.mHeroZ));
                    creature->SetPosition(McPoint3d(s.mCreatureX, kAreaY, s.mCreatureZ));
                } else if (at == kTalk) {
                    gConversationEngine->ForceConversation(creature->mControllerID);
                } else if (at == kHeroLine || at == kCreatureLine) {
                    EXPECT_TRUE(gConversationEngine->mInConversation) << "no talk at spot " << spot;
                    McTestPicture shot;
                    EXPECT_TRUE(MrGrabWindowNamed("Quarvine", shot)) << "no window named Quarvine";
                    if (at == kHeroLine)
                        MeasureBoots(shot, *hero, measured[spot]);
                    else
                        MeasureCreature(shot, *creature, measured[spot]);
                    if (spot == 0)
                        ExpectLikeReference(shot, folder, at == kHeroLine ? "talk-hero" : "talk-creature");
                    // On to the creature's line, and after it the end.
                    gConversationEngine->ActionKeyPressed(nullptr);
                }
            },
            false, 640, 480);
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        for (std::size_t spot = 0; spot < measured.size(); ++spot) {
            EXPECT_GT(measured[spot].mBootColumns, 20) << "the boots not found at spot " << spot;
            EXPECT_EQ(measured[spot].mLitUnderBoots, 0)
                << "columns of lit ground under the boots at spot " << spot;
            EXPECT_TRUE(measured[spot].mCreatureSeen) << "the creature not seen on its line at spot " << spot;
        }
    });
}
