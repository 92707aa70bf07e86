// The HUD director: identifiers handed out from 0 and never reused, show (once, drawn over the
// rest, never processed), hide, remove and the clean-up; the movie player driven through a
// whole movie inside one call, and nothing played under "-nointro".
#include "Directors/GfHudDirector.h"

#include "cinema/GfPreRenderCinema.h"
#include "overlay/Hud/GfFilledRectangle.h"
#include "render/MfRenderObjectDirector.h"
#include "tests/Directors/DirectorsTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class HudDirectorTest : public McViewTestBase {
protected:
    void SetUp() override { GcHudDirector::Init(); }
    void TearDown() override
    {
        GrInitHudDirector(true);
        MrInitRenderObjectDirector(true);
    }

    static McIdentifier AddRectangle()
    {
        auto* rectangle = new GcFilledRectangle();
        rectangle->SetPosition(0, 0, 1, 1);
        return GcHudDirector::AddFilledRectangle(*rectangle);
    }
    static std::vector<McIdentifier> Shown()
    {
        std::vector<McIdentifier> ids;
        for (McRenderNode* child : *GcHudDirector::sMainHudNode)
            ids.push_back(child->mID);
        return ids;
    }
};

TEST_F(HudDirectorTest, ElementsAreShownOnceOverTheOthersAndNeverProcessed)
{
    EXPECT_TRUE(RunsAtPriority(GcHudDirector::sMainHudNode, 2));
    const McIdentifier a = AddRectangle(), b = AddRectangle();
    EXPECT_EQ(b.mIdentifier, a.mIdentifier + 1);
    GcHudDirector::Show(a);
    GcHudDirector::Show(b);
    GcHudDirector::Show(a);
    EXPECT_EQ(Shown(), (std::vector{a, b})) << "shown twice, hung once";
    GcHudDirector::Hide(a);
    GcHudDirector::Show(a);
    EXPECT_EQ(Shown(), (std::vector{b, a})) << "shown again, drawn over the rest";
    for (McRenderNode* child : *GcHudDirector::sMainHudNode)
        EXPECT_EQ(child->mStateStamp, kNeverProcess);

    GcHudDirector::Remove(a);
    EXPECT_EQ(Shown(), std::vector{b});
    EXPECT_EQ(GcHudDirector::GetElement(a), nullptr);
    const McIdentifier c = AddRectangle();
    EXPECT_EQ(c.mIdentifier, b.mIdentifier + 1) << "identifiers are not reused";

    for (const McIdentifier unknown : {a, McIdentifier(MrFourCC("none"))}) {
        GcHudDirector::Show(unknown);
        GcHudDirector::Hide(unknown);
        GcHudDirector::Remove(unknown);
    }
    EXPECT_EQ(Shown(), std::vector{b}) << "identifiers that name nothing change nothing";

    McRenderNode* shown = GcHudDirector::sMainHudNode->front();
    const McAutoRefPtr<McRenderNode> keep(shown);
    GrInitHudDirector(true);
    EXPECT_EQ(shown->mParent, nullptr) << "no link to the released group";
    EXPECT_EQ(GcHudDirector::GetElement(b), nullptr);
    GcHudDirector::Remove(b);
}

// Records the player's steps.
class McFakeCinema : public GcPreRenderCinema {
public:
    explicit McFakeCinema(std::string& log) : mLog(log) {}
    void Init() override { mLog += "init "; }
    bool LoadCinematic(const McFixedStringTemplate<255>& path, bool skippable) override
    {
        mLog += std::string("load ") + path.c_str() + (skippable ? " skippable " : " ");
        return true;
    }
    bool Process(double, double) override
    {
        mLog += "play ";
        return true;
    }
    void UnLoadCinematic() override { mLog += "unload "; }
    std::string& mLog;
};

TEST_F(HudDirectorTest, AMoviePlaysThroughInsideOneCallUnlessMoviesAreOff)
{
    std::string log;
    GcHudDirector::sMainCinema = new McFakeCinema(log);
    GcHudDirector::PlayCinematic(_McBaseString("Root/Data/Movies/intro.bik"), true);
    EXPECT_EQ(log, "init load Root/Data/Movies/intro.bik skippable play unload ");

    log.clear();
    GcHudDirector::sCanPlayCinematic = false;
    GcHudDirector::PlayCinematic(_McBaseString("Root/Data/Movies/intro.bik"), false);
    GcHudDirector::sCanPlayCinematic = true;
    EXPECT_EQ(log, "") << "-nointro turns every movie off";

    const std::string tooLong(256, 'm');
    EXPECT_NE(MrGuard([&] { GcHudDirector::PlayCinematic(_McBaseString(tooLong.c_str()), false); }).mError,
              _kNoException);
    EXPECT_EQ(log, "");
    GcHudDirector::KillCinematic();
    EXPECT_EQ(log, "unload ");
}

} // namespace
