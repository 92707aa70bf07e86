// The portal by are1's gate: the program runs inside the test (in a child process of its own),
// headless on the fixed step, and the hero is sent through the gates round the level's three
// areas and back to the first. The portal's two sprites, its light and its sparkles are there at
// the start and again on each return.
#include "Area/GfGame.h"
#include "Directors/GfAreaDirector.h"
#include "Directors/GfNoLightDirector.h"
#include "Directors/Lighting/GfLightDirector.h"
#include "overlay/Particles/GfEmitter.h"
#include "render/MfRenderNodeGroup.h"
#include "tests/e2e/MfGateRound.h"
#include "tests/e2e/MfSampleRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// The particle class of a portal's sparkles.
constexpr MtULong kPortalSparkles = 6;
constexpr int kPortalRounds = 2;

constexpr McIdentifier kPortal1{MrFourCC("prt1")}, kPortal2{MrFourCC("prt2")}, kPortalLight{MrFourCC("prtl")};

bool PortalSpriteShown(McIdentifier id)
{
    const McRenderNode* node = GcNoLightDirector::Get(id, kNoIdentifier);
    const McRenderNodeGroup* group = GcNoLightDirector::sNoLightNode;
    return node && group && std::find(group->begin(), group->end(), node) != group->end();
}

bool PortalLightShown()
{
    const auto& shown = GcLightDirector::sCurAreaLightIDs;
    return GcLightDirector::GetLight(kPortalLight) &&
           std::find(shown.begin(), shown.end(), kPortalLight) != shown.end();
}

int PortalSparkles()
{
    int count = 0;
    if (GcGame::sMainEmitterNode)
        for (const McRenderNode* node : *GcGame::sMainEmitterNode) {
            const auto* emitter =
                dynamic_cast<const GcEmitter*>(static_cast<McRenderObject*>(node->mRenderObject));
            count +=
                emitter && emitter->mID == kPortalSparkles && (emitter->mFlags & GcEmitter::kEmitterRunning);
        }
    return count;
}

// What of the portal the first area shows.
std::string PortalSeen()
{
    std::string seen;
    seen += PortalSpriteShown(kPortal1) ? "portal1 " : "";
    seen += PortalSpriteShown(kPortal2) ? "portal2 " : "";
    seen += PortalLightShown() ? "light " : "";
    seen += "sparkles " + std::to_string(PortalSparkles());
    return seen;
}

} // namespace

TEST(SamplePortal, IsThereByTheFirstGateAtTheStartAndOnEachReturn)
{
    MrRunInChild([] {
        const McIdentifier first(MrFourCC("are1"));
        McGateRound round(40);
        std::vector<std::string> seen;
        const int result = MrRunSampleHere(false, [&](unsigned long frames) {
            if (!round.Settled(frames))
                return;
            if (round.Switches() % McGateRound::kAreas == 0) {
                if (GcAreaDirector::sCurAreaID != first) {
                    ADD_FAILURE() << "not back in are1 after " << round.Switches() << " switches";
                    GcGame::QuitGame();
                    return;
                }
                seen.push_back(PortalSeen());
                if (seen.size() == kPortalRounds + 1) {
                    GcGame::QuitGame();
                    return;
                }
            }
            round.Switch(frames);
        });
        EXPECT_EQ(result, 0) << "the program did not end cleanly; see " << MrProgramLog();
        EXPECT_EQ(seen, std::vector<std::string>(kPortalRounds + 1, "portal1 portal2 light sparkles 1"))
            << "at the start, then on each return";
    });
}
